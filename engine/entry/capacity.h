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

#endif
