// The option store: every subsystem reads an option by its fixed index.
//
// The control file and the option defaults fill it (the control-file family:
// GETCONM, GETCONF, READZMT in control_file.h, STOCON, STORDAT2); the frame
// only resets the few words a pass must not inherit. The store is static and
// keeps its values from one call to the next.
#pragma once

#include <string>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int PW_NAMES = 150;     // pre-whitening file names, one per series slot
constexpr int SCRATCH_NAMES = 10; // entries of the scratch-name table

struct OptionStore {
    Array1<int, 146> OPTINT;     // integer options by word number (names in namespace opt)
    Array1<double, 42> OPTREAL;  // real options by word number
    Array1<int, 60> IPRSW;       // report switches
    int NGROUP = 0;              // number of observation groups for pooled estimation
    double CONFNEC = 0;          // confidence level (%) of the necessity test
    double CONFSS = 0;           // confidence level (%) of the sufficiency test, stochastic structure
    int STOREMF = 0;             // store the model form (1 yes)
    int OBJ1 = 0;                // objective code in force for the run (0 automatic modelling)
    int MODBUILT = 0;            // 1 when the model was built before the model stage
    int IFIRST = 0;              // first observation used for modelling
    std::string RUNEXT = "   ";  // extension of the run's scratch files ("123")
    Array1<std::string, PW_NAMES> PWNAME;      // pre-whitening file names PW001.123 ...
    Array1<std::string, SCRATCH_NAMES> SCRNAM; // scratch file names of the model stage, blank when unused

    OptionStore() {
        PWNAME.fill(std::string(12, ' '));
        SCRNAM.fill(std::string(12, ' '));
    }
};

extern OptionStore OPT;

// Word 30 while the model stage runs: the tournament's trials write scratch files only.
inline bool scratchMode() { return OPT.OPTINT(30) == 1; }
// Word 143: a sub-run (baseline passes, seasonality or tournament trials) is in progress.
inline bool subRun() { return OPT.OPTINT(143) == 1; }

// Option words that the control file and the defaults name.
namespace opt {
// OPTINT
constexpr int AUTOMATIC = 1;           // identify the model automatically
constexpr int ESTIMATION = 3;          // model estimation enabled
constexpr int ITERATIONS = 5;          // maximum number of estimation iterations
constexpr int LAMBDA_COUNT = 6;        // Box-Cox lambda values to evaluate
constexpr int NECESSITY = 7;           // necessity test enabled
constexpr int NECESSITY_DIFFERENCING = 8; // NECESSITY's second word: a unit root may become a difference
constexpr int SUFF_STOCHASTIC = 9;     // sufficiency test, stochastic structure
constexpr int SUFF_DETERMINISTIC = 10; // sufficiency test, deterministic structure (intervention search)
constexpr int MAX_OUTLIERS = 11;       // maximum number of outliers to identify
constexpr int PULSES = 12;             // include pulse variables
constexpr int STEPS = 13;              // include step (level-shift) variables
constexpr int SEASONAL_PULSES = 14;    // include seasonal pulse variables
constexpr int LOCAL_TRENDS = 15;       // include local trends
constexpr int FIXUP = 17;              // automatic fix-up of seasonal dummies
constexpr int VARIANCE_TEST = 18;      // discrete-change test for the variance
constexpr int TF_DIFFERENCING = 19;    // noise-model differencing used in the transfer function
constexpr int FORECASTING = 20;        // model forecasting enabled
constexpr int FORECAST_COUNT = 23;     // NF, the number of forecasts
constexpr int INTEGER_FORECASTS = 25;  // convert the forecasts to integers
constexpr int SIMULATION = 26;         // simulation enabled
constexpr int PULSE_TO_STEP = 28;      // a pulse at the last observation becomes a step
constexpr int IDENTIFICATION = 30;     // identification switch
constexpr int PULSE_TO_SEASONAL = 132; // a pulse becomes a seasonal pulse
constexpr int POSITIVE_FORECASTS = 133;// convert the forecasts to positive values
constexpr int POOL_RESIDUALS = 134;    // minimum number of residuals to pool
constexpr int GROUP_MIN = 136;         // minimum number of observations in a group
constexpr int TREND_GROUP_MIN = 137;   // derived from GROUP_MIN
constexpr int SIMULATED_LIMITS = 138; // forecast limits by simulation (ISIMCA)
constexpr int MAX_LEAD = 139;          // maximum lead for series named MOVE+
constexpr int CONSTANCY = 140;         // test for constancy of parameters
constexpr int CONSTANCY_LEVEL = 141;   // confidence level (%) of the constancy test
constexpr int INTERMITTENT = 144;      // evaluate an intermittent-demand model
constexpr int CONSTRAIN_CAUSAL = 146;  // constrain the causal coefficients
// OPTREAL
constexpr int LAMBDA_FIRST = 16;       // first Box-Cox lambda value (16-30)
constexpr int CRIT_FORECAST = 34;      // critical value of the forecast limits
constexpr int SSQ_CHANGE = 35;         // relative change of the error sum of squares that ends the iterations
constexpr int PARAM_CHANGE = 36;       // relative change of the parameters that ends the iterations
constexpr int LEVEL_DETERMINISTIC = 37;// confidence level (%), sufficiency test of the deterministic structure
constexpr int LEVEL_VARIANCE = 38;     // confidence level (%) of the variance test
constexpr int NOISE_VARIANCE = 39;     // variance of the noise series (simulation)
constexpr int SEED = 40;               // seed of the simulation
constexpr int LEVEL_FORECAST = 42;     // confidence level (%) of the forecast limits
// IPRSW
constexpr int REPORT_CONSTANCY = 57;   // mirrors CONSTANCY
constexpr int REPORT_EXCEPTIONS = 58;  // print the exception report
}  // namespace opt

// Entries of the scratch-name table that the defaults fill.
constexpr int SCR_DATA = 1;        // "FAST.DAT"
constexpr int SCR_RETAINED = 2;    // the retained-data file, blank when there is none
constexpr int SCR_FUTURE = 3;      // the future-values file, blank when there is none
constexpr int SCR_SIMULATION = 8;  // "VX50SIM." + RUNEXT
constexpr int SCR_MODEL = 9;       // "PASS2MOD.123"

// The default of every option for the data set in the series table.
// itag1 (one digit) and itag2 (two digits) tag the call site in the trace.
void GETCONM(int itag1, int itag2);

// Chooses the options of the coming modelling: the control file when it was
// present at the trigger scan, else the defaults; then the run-wide
// adjustments. IRETC carries a control-file failure.
void GETCONF(int itag1, int itag2);

// idir 1 saves the option store into its second slot; any other value
// restores it. itag tags the call site in the trace.
void STOCON(int idir, int itag);

// idir 1 saves the working data set into its second slot; any other value
// restores it.
void STORDAT2(int idir, int itag);

// The maximum number of outliers for n observations and m input series of
// periodicity nper (the default of OPTINT(11)).
int maxOutliers(int n, int m, int nper);

// NF, the run's number of forecasts, kept in OPTINT(23) as well.
void setForecastCount(int nf);

}  // namespace tamberly
