// The series table: the series of a pass, the output series last.
//
// Every stage works on this one table. Its observations are committed to and
// reloaded from FAST.DAT (makefdat.h, rdata.h), so that ZRAW and rows 1..NOB
// of XVAL hold the same values after every read.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int MAX_SERIES = 150;                  // series in the table, the output series included
constexpr int MAX_OBS = 10000;                   // observations per series; NOB + NF stays within it
constexpr int MAX_FORECASTS = 600;               // forecast periods after the observations
constexpr int XVAL_ROWS = MAX_OBS + MAX_FORECASTS;  // rows of an XVAL column
constexpr int XVAL_COLS = MAX_SERIES + 2;        // the series columns, then the working columns 151 and 152
constexpr int ZRAW_SIZE = MAX_SERIES * MAX_OBS;  // values of ZRAW
constexpr int NAME_LENGTH = 22;                  // characters of a series name

// Series types: how an input's future values are found and which effects it may have.
enum SeriesType : int {
    TYPE_PROJECTED = 0,  // future values projected by the engine; the output series is of this type
    TYPE_SUPPLIED = 1,   // supplied future values, contemporaneous effect only
    TYPE_LAGGED = 2,     // supplied future values, contemporaneous and lagged effects
    TYPE_LEADING = 3,    // supplied future values, contemporaneous, lagged and lead effects
};

struct SeriesTable {
    int NSERIE = 0;                        // number of series in the table, the output series last
    int NINP = 0;                          // number of input series, kept equal to NSERIE - 1 by every routine entry
    int NOB = 0;                           // observations of every series, 1 to MAX_OBS
    int NPER = 0;                          // periodicity: observations per year, 1 to 200
    int IYEAR0 = 0;                        // year of the first observation
    int IPER0 = 0;                         // period of the first observation, 0 to NPER (0 for annual data)
    int NSERIN = 0;                        // series as the data file was read, before series were generated or removed
    Array1<int, MAX_SERIES> ITYP;              // type of each series (SeriesType); the output series is type 0
    Array1<int, MAX_SERIES> ISERNO;            // position of the series in the data as read; 0 for a generated series
    Array1<std::string, MAX_SERIES> SERNAM;    // series names, NAME_LENGTH characters, blank-padded
    Array2<double, XVAL_ROWS, XVAL_COLS> XVAL;  // column k: series k's NOB observations, then its retained/forecast rows
    Array1<double, ZRAW_SIZE> ZRAW;  // observations series after series, series k from (k-1)*NOB+1
    int NLZERO = 0;                        // leading near-zero observations removed by the leading-zero step
    std::string OUTSTM = std::string(NAME_LENGTH, ' ');  // file stem of the output series, blank-padded
    int LOUTST = 0;                        // significant characters of OUTSTM
    std::string OUTNAM = std::string(NAME_LENGTH, ' ');  // output series' name as the array file gave it, kept for the entry
    Vec1<double> WRKVEC = Vec1<double>(XVAL_ROWS);  // shared scratch values between the data routines and their callers

    SeriesTable() { SERNAM.fill(std::string(NAME_LENGTH, ' ')); }
};

extern SeriesTable SER;

// Sets OUTSTM and LOUTST from a name: its significant characters, made a
// plain file stem that cannot leave the run folder (an empty name gives an
// empty stem).
void setOutputStem(std::string_view name);

// The first step of a commit: rows 1..NOB of every XVAL column copied into
// ZRAW, series after series.
void copyValuesToRaw();

// Whether every observation of the output series lies within 0.000001 of a
// whole number (the forecasts are then made whole numbers too); values that
// all lie within it of 0 count only when they are 0.
bool outputIsWholeNumbers();

}  // namespace tamberly
