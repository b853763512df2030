/* The light forecaster's one entry: re-forecasts the output series of the
 * last engine run from its light model (the final equation with its lag
 * terms, the recent history and future values of the input series) in one
 * pass of arithmetic. Texts are blank-padded char arrays without a
 * terminator; a text array is its elements one after the other. */
#ifndef VELXLITE_ENTRY_H
#define VELXLITE_ENTRY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes of the caller's arrays that the entry relies on. */
enum {
    VELXLITE_PATH_LENGTH = 255,       /* characters of the run folder */
    VELXLITE_LINE_LENGTH = 60,        /* characters of one model line */
    VELXLITE_MODEL_LINES = 1500,      /* lines the model array holds */
    VELXLITE_HISTORY_VALUES = 1500000,/* values the history array holds at most */
    VELXLITE_FUTURE_VALUES = 90000,   /* values the future array holds at most */
    VELXLITE_FORECASTS = 1800         /* values the forecasts array holds */
};

/* Status codes. */
enum {
    VELXLITE_OK = 0,
    VELXLITE_HUGE_VALUE = 28,         /* a forecast beyond the largest double: the engine's code for data to scale */
    VELXLITE_NO_FOLDER = 2184,        /* the run folder cannot be made current */
    VELXLITE_NO_MODEL = 2185,         /* no light model: no model file, no lines, or an empty header */
    VELXLITE_BAD_MODEL = 2187,        /* the model's lines or values are missing, unreadable or disagree */
    VELXLITE_MODEL_TOO_LARGE = 2188   /* the model's counts are beyond what the tables or arrays hold */
};

void velxlite(int16_t mode,       /* 1: 0 loads the model from VELXLITE.VXL/.HIS/.FUT, any other value from 4-6 */
              char* runFolder,    /* 2: 255 characters; comes back as the folder used */
              int16_t* modelProps,/* 3: 20 properties; in: 9 the number of lines in 4; out: 1 and 8 the forecasts made */
              char* modelLines,   /* 4: 60 characters per line; mode 0: receives the model file's lines */
              double* history,    /* 5: history values, series after series; the output's on its own scale */
              double* future,     /* 6: future values of the input series, series after series */
              double* forecasts,  /* 7: in: the forecasts in use, then their lower and upper limits; out: the
                                     forecasts, and the limits moved with them where they bracketed them */
              int16_t* status);   /* 8: out: one of the status codes */

#ifdef __cplusplus
}
#endif

#endif
