// One modelling pass of the series tournament, and the bound on the
// variables that model building may still add.
//
// Routines: GAMBIT, MAXNV. The trial number is the tournament's
// (NSH.NTRIAL, nash.h): 1, 2, ... for the trials, 0 for the final pass.
#pragma once

namespace tamberly {

struct ModellingPassArea {
    int LUPAS1 = 46;  // unit of the pass's data file (DATARET.123 or ZMTSCR.W1)
    int LUPAS2 = 47;  // unit of the pass's forecast file (VX50PRO.123 or ZMTSCR.W2)
    int IQUIET = 0;   // 1 while a trial runs without the routine trace
};

extern ModellingPassArea PAS;

// One complete modelling pass of the current data set: clears the current
// equation, opens the pass's report (<stem(<=5)><trial as 3 digits>.RRR for a
// trial, DETAILS.HTM for the final pass) on unit 14 and its two files, runs
// the model-building loop once and closes everything. res is handed on
// unchanged to the loop. A non-zero IRETC from the loop ends the pass at
// once, files left open for the caller's unwinding.
void GAMBIT(int& res);

// nvmax = the number of variables that may still be added: the smallest of
// 150 - NINP, 150 - p, NOB - p - 3, the option MAXIMUM NUM OF OUTLIERS and
// int(0.4 NOB), p the parameter count, not below 0; the option takes the
// value, and 0 switches detection, the four kinds of intervention and the
// stochastic sufficiency check off. itag labels the trace.
void MAXNV(int& nvmax, int itag);

}  // namespace tamberly
