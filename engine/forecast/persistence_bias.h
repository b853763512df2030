// The persistence of a mean-reverting noise model in its limits. The
// least-squares estimate of a lag-1 autoregressive coefficient phi from n
// residuals is biased toward 0, by about (1 + 3 phi) / n about an estimated
// mean and (2 + 4 phi) / n about an estimated line (2 phi / n about a known
// mean): a short series' noise seems to forget its last value sooner than it
// does. Where the model is not differenced the width of the later leads is
// the noise's persistence itself; behind a difference the persistence of
// the differences sets how fast the width grows (the variance of a late
// lead about h sigma^2 / (1 - phi)^2). Either way the plug-in psi weights
// leave those limits too narrow. The limits take the psi weights with the
// coefficient corrected for that bias; the forecasts keep the estimate.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tamberly {

// phi corrected for its bias from n residuals, about an estimated mean
// and/or line; never beyond kMostPersistence, whatever the correction.
double unbiasedPersistence(double phi, int n, bool mean, bool line);

constexpr double kMostPersistence = 0.99;

// The output's lag-1 autoregressive coefficient phi as the current
// equation estimated it (the covariance of the estimates is the model
// table's), positive, from n residuals of the output or of its differences;
// the coefficient corrected for its bias, and phi's place in the parameter
// vector (parameter_covariance.h).
struct Persistence {
    double phi = 0, corrected = 0;
    std::size_t at = 0;
};
std::optional<Persistence> persistenceInLimits(int n);

// psi(0..nf-1) of a model with the factor (1 - phi B) taken again with
// (1 - corrected B): psi (1 - phi B) / (1 - corrected B).
void replacePersistence(double* psi, int nf, double phi, double corrected);

// While it lives, the output's psi weights psi(0..nf-1) carry the
// corrected coefficient of `persistence` (persistenceInLimits); they are
// left alone where it has none, and put back after.
class PersistenceInLimits {
public:
    PersistenceInLimits(double* psi, int nf, const std::optional<Persistence>& persistence);
    ~PersistenceInLimits();
    PersistenceInLimits(const PersistenceInLimits&) = delete;
    PersistenceInLimits& operator=(const PersistenceInLimits&) = delete;

private:
    double* psi_;
    std::vector<double> kept_;
};

}  // namespace tamberly
