// The persistence of a mean-reverting noise model in its limits. The
// least-squares estimate of a lag-1 autoregressive coefficient phi from n
// residuals is biased toward 0, by about (1 + 3 phi) / n about an estimated
// mean and (2 + 4 phi) / n about an estimated line (2 phi / n about a known
// mean): a short series' noise seems to forget its last value sooner than it
// does. Those of an AR(2) about an estimated mean (of the output or of its
// differences) fall short by about (1 + phi1 + phi2) / n and
// (2 + 4 phi2) / n (Shaman and Stine, 1988), so its persistence
// phi1 + phi2 and a cycle's damping sqrt(-phi2) are both too small. Where
// the model is not differenced the width of the later leads is the noise's
// persistence itself; behind a difference the persistence of the
// differences sets how fast the width grows (the variance of a late lead
// about h sigma^2 / (1 - phi)^2). Either way the plug-in psi weights leave
// those limits too narrow. The limits take the psi weights with the
// coefficients corrected for that bias; the forecasts keep the estimates.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tamberly {

// phi corrected for its bias from n residuals, about an estimated mean
// and/or line; never beyond kMostPersistence, whatever the correction.
double unbiasedPersistence(double phi, int n, bool mean, bool line);

constexpr double kMostPersistence = 0.99;

// The stationary AR(2) (phi1, phi2) about an estimated mean corrected for its
// bias from n residuals; the correction is cut back where it would take the
// factor's largest root beyond kMostPersistence (or beyond the estimate's).
std::vector<double> unbiasedCycle(double phi1, double phi2, int n);

// The modulus of the largest root of 1 - phi1 B - .. - phip B^p (p <= 2)
// as a root of z^p - phi1 z^(p-1) - .. - phip.
double largestRoot(const std::vector<double>& phi);

// The output's autoregressive factor of lags 1..p (p <= 2) as the current
// equation estimated it (the covariance of the estimates is the model
// table's), persistent, from n residuals of the output or of its
// differences; the coefficients corrected for their bias, and phi1's place
// in the parameter vector (parameter_covariance.h), the others after it.
struct Persistence {
    std::vector<double> phi, corrected;
    std::size_t at = 0;
};
std::optional<Persistence> persistenceInLimits(int n);

// psi(0..nf-1) of a model with the factor 1 - phi1 B - .. taken again with
// 1 - corrected1 B - ..: psi phi(B) / corrected(B).
void replacePersistence(double* psi, int nf, const std::vector<double>& phi, const std::vector<double>& corrected);

// While it lives, the output's psi weights psi(0..nf-1) carry the
// corrected coefficients of `persistence` (persistenceInLimits); they are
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
