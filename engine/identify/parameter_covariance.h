// The covariance of the estimates, carried from the estimation to the
// stages that forecast and report the model. The last estimation that gave
// a covariance keeps it with its estimates, in the parameter vector's
// order (model_table.h); a later stage takes it only while the model table
// still holds those estimates, so a model restored from a slot or edited
// since is never read with another model's covariance.
#pragma once

#include <vector>

namespace tamberly {

struct ParameterCovariance {
    std::vector<double> estimates;  // b(1..np)
    std::vector<double> matrix;     // np x np, column-major: the residual variance times the inverse normal matrix
    int residuals = 0;              // residuals the variance was taken over (their sum of squares / this count)
};

extern ParameterCovariance COV;

// Keeps the covariance cov (np x np) of the estimates b of np parameters
// from nres residuals.
void keepCovariance(const double* b, const double* cov, int np, int nres);

// The current equation's parameter vector as the model table holds it.
std::vector<double> modelParameters();

// The kept covariance when it belongs to the model table's estimates;
// empty otherwise.
std::vector<double> modelCovariance();

}  // namespace tamberly
