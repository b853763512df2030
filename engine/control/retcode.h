// The engine's shared return code.
//
// One code per run, 0 while all is sound. A routine that fails sets IRETC and
// returns; its caller tests IRETC right after the call and unwinds. The texts
// of the codes stand in the return-code catalogue (catalogue.h).
#pragma once

namespace tamberly {

extern int IRETC;

// Named return codes; the numbers are part of the engine's interface.
enum ReturnCode : int {
    RC_OK = 0,
    RC_STAGE_STOP = 1,               // identification stops: no value left after differencing, or no weights
    RC_BJEST_STOP = 3,               // the transformed output's mean beyond 6000 in a power-search trial
    RC_BETA_SHAPE = 5,               // incomplete beta with a non-positive shape
    RC_EXPM1_LIMIT = 6,              // a factor reaches beyond the coefficient table of its series
    RC_INPUT_TRANSFORM = 9,          // an input's transform in the equation differs from its own model's
    RC_OBS_PLUS_FORECASTS = 16,      // observations plus forecasts above 10000
    RC_STOP_REQUESTED = 21,          // KILLFREE.ZMT found
    RC_PIVOT_NOT_NUMBER = 25,        // matrix inversion met a pivot that is not a number
    RC_HUGE_VALUE = 28,              // a value beyond 1.0E100 in a sum of squares
    RC_RESIDUAL_OVERFLOW = 29,       // a residual beyond 1.0E100 in the filter
    RC_RMPDIV_WEIGHT = 32,           // polynomial division: the weight being updated beyond 1.0E300
    RC_RMPDIV_LEADING = 36,          // polynomial division: the dividing weight beyond 1.0E300
    RC_RMPDIV_DIVISOR = 37,          // polynomial division: a denominator coefficient beyond 1.0E300, or none usable
    RC_WORK_SPACE_SMALL = 57,        // the work areas do not fit the real work space
    RC_MAXTNP = 66,                  // the parameter vector would exceed MAXTNP
    RC_MSFILT_COEFFICIENT = 67,      // an input polynomial coefficient beyond 1.0E100 in the filter
    RC_BACK_TRANSFORM = 81,          // the forecasts of a power-transformed output cannot be transformed back
    RC_FAST_ZERO_OBS = 1005,
    RC_FAST_ZERO_SERIES = 1006,
    RC_FAST_PERIODICITY = 1007,
    RC_FIRST_YEAR = 1008,
    RC_FIRST_PERIOD = 1009,          // first period out of range, or a dated series starting after today
    RC_TOO_MANY_OBS = 1010,
    RC_FAST_FEW_NAMES = 1014,
    RC_FAST_FEW_VALUES = 1015,
    RC_FAST_MISSING = 1036,
    RC_CAUSE_FILE_MISSING = 1055,    // the future values of the inputs are named but missing
    RC_CAUSE_FILE_EXPECTED = 1056,   // inputs with supplied futures and no future-values file
    RC_INPUT_CHECK_1 = 1058,         // the input check of the model stage left no series
    RC_INPUT_CHECK_2 = 1061,         // the same, on an output with variation
    RC_TOO_MANY_SERIES = 1051,
    RC_FAST_MALFORMED = 1070,        // a series type outside 0 to 3
    RC_DYN_TYPE = 1075,              // a DYN or M_DYN input of type 0
    RC_RETAINED_MISSING = 2102,
    RC_SPARSE_PROBLEM = 2162,        // sparse analysis problem: FAST.SPA missing
    RC_FAMILY_DATA = 2159,           // a special model family that needs one series (or SES/WMA a periodicity 2-12)
    RC_FAMILY_ANNUAL = 2163,         // FOURIER or TSF on annual data
    RC_FAMILY_NO_INPUT = 2164,       // OLS or OLSP without an input series
    RC_LIGHT_MODEL_REFUSED = 2973,   // a stored light model beyond its limits or the caller's arrays
    RC_POOLED_NEEDS_MODEL = 2103,
    RC_OBS_FOR_MODEL = 2105,         // too few observations for the special seasonal forms
    RC_SPARSE_INTERVAL = 2147,       // sparse data: mean interval below one period
    RC_SPARSE_RESTORE = 2148,        // sparse data: FAST.SPA missing after the direct forecast
    RC_SPARSE_FORECAST = 2149,       // sparse data: forecast made directly (not a failure)
    RC_DATAYOU_NEEDED = 2151,        // future values specified without DATAYOU.123
    RC_FAST_PROBLEM = 2157,          // the first record of FAST.DAT does not read
    RC_DATAYOU_SHORT = 2177,         // DATAYOU.123 ends or fails to read before the series export has its future values
    RC_ARRAY_HISTORY = 2180,
    RC_ARRAY_FUTURE = 2181,
    RC_ARRAY_RETAINED = 2182,
    RC_BAD_MODE = 2189,
    RC_MODEL_FILE = 2190,            // a model file whose series count differs from the data set's, or malformed
    RC_FUTURE_VALUES_NEEDED = 2191,
    RC_FUTURE_COUNTS = 2192,
    RC_AUTO_ARIMA_CAUSAL = 2195,
    RC_STOP_ESTIMATING = 2196,       // estimation stops and keeps the model
    RC_REUSE_WITH_RETAINED = 2199,   // a stored model to reuse with retained data (DATAIN.123)
    RC_ENGINE_GO = 2202,             // ENGINE.GO could not be copied whole into ENGINE.ZMT
    RC_DEGREES_OF_FREEDOM = 2210,    // fewer usable observations than parameters
    RC_SERIES_NAME = 2217,
    RC_DATAYOU_FUTURE = 2218,        // DATAYOU.123 lacks a future value of a typed input
    RC_OUTPUT_TYPE = 2219,
    RC_ARRAY_FUTURE_COUNT = 2220,
    RC_MAX_DIFFERENCING = 2221,      // the output series has more than three differencing factors
    RC_PURGE_FAILED = 2224,          // a series to remove is still in the table
    RC_MODEL_MISMATCH = 2226,        // the starting model names none of the data set's series
    RC_FILE_IO = 2229,               // a write or close of a file failed (a full disk)
    RC_RETAINED_MAX = 2232,
    RC_MAX_FORECASTS = 2238,
    RC_FIOGTU = 2239,
    RC_FORECAST_FILE = 2245,         // the interim forecast file VX50PRO.123 does not read
    RC_SESAME = 2300,
    RC_GROUP_SIZE = 2301,            // control file: no positive group size while the intervention search is on
    RC_ROLLING_DONE = 2350,
    RC_DAILY_FIRST_YEAR = 2355,
    RC_ID_KITCHEN_SINK = 2362,
    RC_WEEKLY_NO_FIT = 2364,         // weekly data whose model explains nothing
    RC_RERUN = 2366,                 // the tournament asks for a rerun with fewer checks
    RC_TYPED_NO_FORECAST = 2367,     // an input with supplied futures and no forecasts
    RC_EARLY_RETURN = 9800,          // not a failure: the call ends early
    // Codes of our own, beyond the catalogue's.
    RC_VALUE_NOT_NUMBER = 2991,      // a series value is NaN or infinite
    RC_BAD_PROPERTY = 2992,          // a count among the data properties is negative
    RC_RUN_FOLDER = 2993,            // the run folder could not be entered
    RC_RESIDUAL_COUNT = 2994,        // the final model has more usable residuals than observations
    RC_RESIDUALS_DISAGREE = 2995,    // the final residuals are not those of the final coefficients
    RC_FOLDER_IN_USE = 2996,         // another run holds the run folder
    RC_FOLDER_TOO_LONG = 2997,       // the run folder of SPATH.TXT does not fit argument 2
    RC_FOLDER_READ_ONLY = 2998,      // the run folder may not be written
};

}  // namespace tamberly
