// SIMCAST, BJSS, SIPSIM: forecast limits by simulation. NSIM future paths
// are simulated: every future period draws a shock for each path, and the
// value of a path at lead h is the point forecast plus the psi-weighted sum
// of its shocks up to h. A shock is a normal deviate mapped onto the
// residuals' distribution: normal at the residual standard deviation when
// the residuals' skewness and kurtosis allow it, otherwise the smoothed
// distribution of the residuals themselves; each path also draws its own
// error of the estimated parameters. The limits are each lead's order statistics
// corrected by the same order statistics of the normal twins of the paths
// (the same deviates at the residual standard deviation) against their
// exact quantiles, Student's t for the residuals' degrees of freedom: the
// Monte Carlo error of a normal model cancels, only the departures from it
// are simulated, and the limits carry the uncertainty of the estimated
// residual variance. With future pulses asked for (ZMT2SIP.ZMT's second
// value, 1 by default) a path's shock may also carry a pulse at the rate
// and of the sizes the data showed, and a path may shift its level from a
// future period on at the rate and of the sizes of the detected level
// shifts: a series that shifted before may shift again within the
// horizon. Each size comes with either sign as often, the forecast being
// the path without future events. A pulse or level shift detected at the
// last observation could as well be the other, which the data cannot tell
// apart there: the limits are the union of both readings' bands, each with
// its own error of the estimates (intervention_readings.h). SIPLIM.TXT
// keeps them per lead: lower, upper, median, forecast, minimum, maximum,
// then the same of the horizon sum.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/forecast/future_events.h"
#include "engine/forecast/parameter_error.h"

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
    // The last output was kept from the simulation by its power transform
    // with future events asked for: its psi-weight limits take the events.
    bool eventsWithoutPaths = false;
    double& simv(int i, int h) {
        return SIMV[static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(NSIM) + static_cast<std::size_t>(i - 1)];
    }
};

extern SimulationArea SIM;

// Ranks of the limits and the median among nsim sorted values for a
// confidence of c %: tail = (100 - c) x 0.5 x 0.01 (as single precision
// keeps 0.01), ILOW = int(nsim x tail + 1), IHIGH = nsim - ILOW, IMED = nsim / 2.
void simulationRanks(int nsim, double c, int& ilow, int& ihigh, int& imed);

// The critical value of limits at the confidence option for a residual
// variance estimated with `degrees` degrees of freedom: Student's t.
double limitCritical(int degrees);

// The residuals shocks are drawn from: res(first..last) but for the periods
// of detected pulses (pulse(t) not 0), which the pulses fit; centred, and
// scaled to the residual variance of the model: the sum of squares of
// every residual of first..last (about 0, the pulses' periods included)
// over c - m for the c residuals kept and the m parameters other than
// those pulses (as charged, search_degrees.h: a detected intervention may
// count for more than one). periods(k) is the period of values(k); sd their
// root mean square; degrees = c - m (at least 1), or, when the variance is that of
// the regime from period `regime` on, that regime's share of it; normal
// unless the Jarque-Bera test rejects normal residuals at 1 %. sorted holds
// the values in ascending order, for the quantiles of every lead.
struct ResidualPool {
    std::vector<double> values;
    std::vector<double> sorted;
    std::vector<int> periods;
    double sd = 0;
    int degrees = 1;
    bool normal = true;
};
ResidualPool residualPool(const double* res, int first, int last, const std::vector<double>& pulse, double parameters,
                          int regime = 1);

// The shocks of future period `lead`, one per replication, and the normal
// deviates they are mapped from (deviates has the size of shocks): the
// deviate times the pool's sd for a normal pool, else the pool's smoothed
// quantile of the deviate's probability (by day type always the quantile
// of that day type's residuals). With future pulses allowed (second value
// of ZMT2SIP.ZMT) a shock gains a pulse of the mixture `pulses`. Nothing is
// drawn in a sub-run; false when the pool is empty.
bool SIPSIM(double seed, std::vector<double>& shocks, std::vector<double>& deviates, const ResidualPool& pool,
            int daytype, int lead, const FuturePulses& pulses);

// SIPSIM, then the seed moves on by 759.
bool BJSS(double& seed, std::vector<double>& shocks, std::vector<double>& deviates, const ResidualPool& pool,
          int daytype, int lead, const FuturePulses& pulses);

// Whether the output of ns series is simulated: switches the simulated
// limits off (option word 138, SIPLIM.TXT deleted) with the reason on the
// report for a perfect fit, NOSIM.ZMT, an intermittent-demand data set, a
// power-transformed output, inputs of mixed kinds, no replications asked
// for, or a stochastic input with no simulated future of its own (or one
// for other counts). inputWeights(k-1) are input k's expanded weights.
// Sets the ranks of SIM and its inputs with their paths, and
// SIM.eventsWithoutPaths.
bool simulationEligible(int ns, int nf, const std::vector<std::vector<double>>& inputWeights);

// The simulation of leads 1..nf of the output forecast fc(1..nf) after
// observation nobs, from the residuals res(first..nobs) (scaled to the
// variance regime the forecasts are in, which begins at period `regime`),
// each path drawing an error of the estimates as well (and, with future
// pulses, level shifts like those of shift(t), the weight of a level-shift
// input starting at t, and shifts of one season's level like those of
// seasonalShift(t), a seasonal pulse's), and the output's
// psi weights psi(0..nf-1) (psi(0) = 1), shifted by the
// simulated futures of SIM's inputs: SIM, SIPLIM.TXT, the simulation files
// and the simulated extremes of the final model; flow, fupp receive the
// simulated limits. levelSpread(h), where given, multiplies the variance of
// lead h's shocks (level_spread.h): each path's shocks and future events are
// scaled by its square root, the estimates' error is not. IRETC from the
// file layer.
void SIMCAST(int nobs, int nf, const double* fc, const double* psi, const double* res, int first,
             const std::vector<double>& pulse, double* flow, double* fupp, int regime = 1,
             const ParameterError& error = {}, const std::vector<double>& shift = {},
             const std::vector<double>& seasonalShift = {}, const std::vector<double>& levelSpread = {});

}  // namespace tamberly
