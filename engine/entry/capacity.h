/* Capacities of the entry's argument arrays: the sizes a caller allocates and
 * the hand-back never writes past. */
#ifndef VELTRIX_CAPACITY_H
#define VELTRIX_CAPACITY_H

enum {
    VX_FOLDER_LEN = 64,           /* argument 2 */
    VX_OBJECTIVES = 3,            /* argument 3 */
    VX_DATA_PROPERTIES = 8,       /* argument 4 */
    VX_MAX_SERIES = 150,          /* arguments 5 and 6 */
    VX_NAME_LEN = 22,             /* characters of a series name */
    VX_MAX_OBSERVATIONS = 10000,  /* observations plus forecasts */
    VX_MAX_RETAINED = 52,
    VX_MAX_FORECASTS = 600,
    VX_FUTURE_VALUES = (VX_MAX_SERIES - 1) * VX_MAX_FORECASTS, /* argument 8: supplied values of the inputs */
    VX_RETAINED_VALUES = VX_MAX_SERIES * VX_MAX_RETAINED,      /* argument 9 */
    VX_COUNTS = 20,               /* argument 10 */
    VX_MODEL_LINES = 2250,        /* argument 11 */
    VX_MODEL_LINE_LEN = 60,
    VX_EQUATION_LINES = 400,      /* argument 12 */
    VX_EQUATION_LINE_LEN = 80,
    VX_FORECAST_VALUES = 1800,    /* argument 13: forecasts and two limit blocks */
    VX_FITTED_VALUES = VX_MAX_OBSERVATIONS + VX_MAX_RETAINED + VX_MAX_FORECASTS, /* arguments 14-16 */
    VX_INTERVENTION_VALUES = 745, /* argument 17 */
    VX_STATISTICS = 20            /* argument 18 */
};

/* Arrays sized by the problem set, from the observations and retained values
 * per series that the caller hands in (data properties 5 and 7). The
 * programs allocate at least this much; the engine never writes beyond it.
 * Negative counts count as 0. */
static inline long vx_sized_by_data(long observations, long retained, long spare, long limit) {
    long n = (observations > 0 ? observations : 0) + (retained > 0 ? retained : 0) + spare;
    return n < limit ? n : limit;
}
/* Argument 7: this many rows for each of VX_MAX_SERIES series, series after
 * series (the engine may hand back a longer history than it was given). */
static inline long vx_history_rows(long observations, long retained) {
    return vx_sized_by_data(observations, retained, VX_MAX_FORECASTS, VX_MAX_OBSERVATIONS + VX_MAX_FORECASTS);
}
static inline long vx_history_capacity(long observations, long retained) {
    return vx_history_rows(observations, retained) * VX_MAX_SERIES;
}
/* Arguments 14 and 15: fitted values and residuals. */
static inline long vx_fit_capacity(long observations, long retained) {
    return vx_sized_by_data(observations, retained, VX_MAX_FORECASTS, VX_MAX_OBSERVATIONS);
}
/* Argument 16: adjusted values, one per observation. */
static inline long vx_adjusted_capacity(long observations) {
    return vx_sized_by_data(observations, 0, 0, VX_MAX_OBSERVATIONS);
}

#endif
