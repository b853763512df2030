// Set-up of the estimation tests: the reference series and R's estimates
// (tests/fixtures/estimation, make-estimation-references.R beside them),
// the airline and AR(2) models, and one call of the non-linear least squares.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vxest {

// A numeric column of a CSV fixture under tests/fixtures/estimation.
std::vector<double> column(const std::string& file, const std::string& name);

// R's estimates of a fixture "parameter,estimate,se": field "estimate" or "se" by parameter.
std::map<std::string, double> rEstimates(const std::string& file, const std::string& field);

// log(AirPassengers) under the airline model (1-B)(1-B^12) y = (1 - theta B)(1 - Theta B^12) a, no constant.
void airlineModel(double theta, double seasonalTheta);
// The simulated AR(2) under (1 - phi1 B - phi2 B^2) y = c + a.
void ar2Model(double phi1, double phi2, double constant);
// The values of every series also as read (ZRAW), as the data input leaves
// them, and no power transform on any series (POWER 1).
void commitValues();

// The engine's own starting values: moment estimates (ESTPSV) from the
// sample autocovariances of the series after its differencing.
std::vector<double> airlineStart();  // theta, Theta
std::vector<double> ar2Start();      // phi1, phi2 (the constant starts at the mean)

// One call of ESTNLS on the current equation from its table values, with
// the stage's partitions of RWS and the residual column.
struct NlsCall {
    int iretc = 0;
    int np = 0;
    int maxit = 0;
    int estimable = 1;
    double sse = 0;
    double var = 0;
};
NlsCall estimate(int final = 1, double crit1 = 0.0, double crit2 = static_cast<double>(0.001f));

// The parameter vector and the standard errors of the last call.
std::vector<double> parameters(int np);
std::vector<double> standardErrors(int np);

}  // namespace vxest
