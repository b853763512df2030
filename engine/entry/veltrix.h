/* The engine library's one entry: runs the whole modelling and forecasting
 * cycle for one problem set. Texts are blank-padded char arrays without a
 * terminator; a text array is its elements one after the other. */
#ifndef VELTRIX_ENTRY_H
#define VELTRIX_ENTRY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void veltrix(int16_t mode,              /* 1: mode 0-6 or 99 */
             char* runFolder,           /* 2: 64 characters */
             int16_t* objectives,       /* 3: 3 codes */
             int16_t* dataProperties,   /* 4: 8 properties */
             char* seriesNames,         /* 5: 22 characters per series, output last */
             int16_t* dataTypes,        /* 6: one per series */
             double* historical,        /* 7: observations x series */
             double* future,            /* 8: future values x series */
             double* retained,          /* 9: retained values x series */
             int16_t* counts,           /* 10: 20 counts of what is returned */
             char* messageLines,        /* 11: 60 characters per line */
             char* textLines,           /* 12: 80 characters per line */
             double* forecasts,         /* 13: 600 values */
             double* results14,         /* 14 */
             double* results15,         /* 15 */
             double* results16,         /* 16 */
             double* results17,         /* 17 */
             double* modelValues,       /* 18: 20 values */
             int16_t* status);          /* 19 */

#ifdef __cplusplus
}
#endif

#endif
