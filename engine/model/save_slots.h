// The save slots of the model table: second copies of the current equation
// that let a trial be undone.
//
// Slot A (STOEQUA) and slot B (STOEQUB) keep the equation and the series'
// types and transforms (slot A also the names); the safe slot (SAFE1) keeps
// the equation with the series' names and observations, the parameter count
// and the fitted span, so that a trimmed or changed data set can be put back.
// Only the used part of each table (by its counts) is copied; a second save
// into a slot replaces the first, and a restore leaves the slot as it is.
//
// Routines: STOEQUA, STOEQUB, SAFE1.
#pragma once

#include <string>
#include <vector>

#include "engine/identify/model_table.h"

namespace tamberly {

// One series' entries of the current equation as a slot holds them.
struct SeriesEntryCopy {
    std::string name;             // SERNAM (slot A and the safe slot)
    int type = 0;                 // ITYP (slots A and B)
    double power = 1.0;           // XLAM (slots A and B)
    double powerz = 1.0;          // XLAMC (slots A and B)
    int lead = 0;                 // FIN.ISHIFT, the series' lead
    int nfac[2] = {0, 0};         // NFAC rows 1 and 2
    int ndif = 0;                 // NDIF
    std::vector<int> ldif;        // the used differencing lags
    std::vector<int> ncoef;       // the used factor orders
    std::vector<int> lags;        // the used lags
    std::vector<double> coef;     // the used coefficients
    std::vector<double> secoef;   // their standard errors
    std::vector<double> values;   // observations 1..NOB (the safe slot)
};

// The contents of one slot.
struct EquationSlot {
    bool filled = false;                  // a save has been made into the slot
    int nserie = 0;                       // NSERIE
    int kconst = 0;                       // ICONST
    double constv = 0;                    // CONST
    double secons = 0;                    // CONSTSE (the safe slot)
    int npmod = 0;                        // NPMOD (the safe slot)
    int nob = 0;                          // NOB (the safe slot)
    int nfirst = 0;                       // EST.NFIRST, first observation of the fitted span (the safe slot)
    std::vector<int> polynomialLengths;   // WEQ.NEQPOL of every series, kept with the fitted span (the safe slot)
    std::vector<SeriesEntryCopy> series;  // series 1..nserie
};

struct SaveSlotArea {
    EquationSlot slotA;  // STOEQUA's copy
    EquationSlot slotB;  // STOEQUB's copy
    EquationSlot safe;   // SAFE1's copy
};

extern SaveSlotArea SVS;

// idir 1 saves the current equation into slot A, any other value restores
// it (NSERIE restored, NINP left as it is).
void STOEQUA(int idir);

// Slot B: as slot A without the series names. itag labels the trace
// ("EQ1-" + tag for a save, "EQ2-" + tag for a restore).
void STOEQUB(int idir, int itag);

// idir 1 saves into the safe slot, any other value restores: NSERIE, NINP =
// NSERIE - 1, NPMOD, NOB, the equation, the names, the leads, the fitted
// span, and the observations into both ZRAW and rows 1..NOB of XVAL.
// A restore from a slot never saved changes nothing.
void SAFE1(int idir, int itag);

}  // namespace tamberly
