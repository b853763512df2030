// SIMCAST, BJSS, SIPSIM: forecast limits by simulation. For each lead NSIM
// values are drawn around the point forecast from shocks resampled out of
// the model's own residuals, each scaled by the lead's inflation factor
// (FOREMUL.TXT, the psi-weight growth of the forecast error); the limits
// and the median are order statistics of the sorted values, on the model's
// scale. SIPLIM.TXT keeps them per lead: lower, upper, median, forecast,
// minimum, maximum, then the same of the horizon sum.
#pragma once

#include <cstddef>
#include <vector>

namespace tamberly {

constexpr int SIM_MAX_TRIALS = 1000;  // replications at most

// A causal input whose simulated futures shift the output's: its expanded
// weights (lag 0 first) and its paths, lead after lead, NSIM per lead.
struct SimulatedInput {
    int k = 0;
    std::vector<double> weights;
    std::vector<double> paths;
};

struct SimulationArea {
    int NSIM = 0;              // replications of the last simulated series
    int NF = 0;                // leads of the last simulated series
    int ILOW = 0, IHIGH = 0, IMED = 0;
    // SIMV(i, h), column-major: value of replication i at lead h, sorted per
    // lead; column NF+1 the sums of the leads' i-th values, sorted
    std::vector<double> SIMV;
    std::vector<SimulatedInput> INPUTS;  // the inputs with simulated futures
    double& simv(int i, int h) {
        return SIMV[static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(NSIM) + static_cast<std::size_t>(i - 1)];
    }
};

extern SimulationArea SIM;

// Ranks of the limits and the median among nsim sorted values for a
// confidence of c %: tail = (100 - c) x 0.5 x 0.01 (as single precision
// keeps 0.01), ILOW = int(nsim x tail + 1), IHIGH = nsim - ILOW, IMED = nsim / 2.
void simulationRanks(int nsim, double c, int& ilow, int& ihigh, int& imed);

// The shocks of one lead: nsim normal deviates from the seed, each mapped
// through the t distribution (as many degrees of freedom as residuals in
// the pool) onto a rank of the sorted pool, then centred. The pool is
// res(first..last); with future pulses allowed each detected pulse (input
// "I~P" + period in five digits, weight pulse(k)) is put back into its
// period's residual; by day type only that day type's residuals count.
// Nothing is drawn in a sub-run; false when the pool is empty.
bool SIPSIM(double seed, std::vector<double>& shocks, const double* res, int first, int last, int daytype,
            int lead, const std::vector<double>& pulse);

// SIPSIM, then the seed moves on by 759.
bool BJSS(double& seed, std::vector<double>& shocks, const double* res, int first, int last, int daytype, int lead,
          const std::vector<double>& pulse);

// Whether the output of ns series is simulated: switches the simulated
// limits off (option word 138, SIPLIM.TXT deleted) with the reason on the
// report for a perfect fit, NOSIM.ZMT, an intermittent-demand data set, a
// power-transformed output, inputs of mixed kinds, no replications asked
// for, or a stochastic input with no simulated future of its own (or one
// for other counts). inputWeights(k-1) are input k's expanded weights.
// Sets the ranks of SIM and its inputs with their paths.
bool simulationEligible(int ns, int nf, const std::vector<std::vector<double>>& inputWeights);

// The simulation of leads 1..nf of the output forecast fc(1..nf) after
// observation nobs, from the residuals res(first..nobs), shifted by the
// simulated futures of SIM's inputs: SIM, SIPLIM.TXT, the simulation files
// and the simulated extremes of the final model; flow, fupp receive the
// simulated limits. IRETC from the file layer.
void SIMCAST(int nobs, int nf, const double* fc, const double* res, int first, const std::vector<double>& pulse,
             double* flow, double* fupp);

}  // namespace tamberly
