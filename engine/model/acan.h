// The deletion candidate of the necessity stage: the least significant term
// of the current equation, by a fixed order of preference.
//
// Routine: ACAN.
#pragma once

namespace tamberly {

// What ACAN chose. iser -1 when nothing is to be deleted.
struct DeletionCandidate {
    int iser = -1;   // series of the candidate (NSERIE for the noise model)
    int ifac = 0;    // its factor within the series, left-side factors first
    int ipar = 0;    // its position within that factor, from 1
    int icdel = 0;   // 1 when ACAN itself dropped the constant of a differenced output
    double t = 0.0;  // its absolute t-ratio
};

// Chooses the next deletion, in this order: the constant of a differenced
// output whose |t| is at most tcrit (dropped here: ICONST 0, icdel 1); an
// input's one-coefficient denominator beyond +-0.95; with MINSTEP.ZMT, a
// level shift ("I~L") smaller than the file's value; then the noise model's
// coefficient of smallest |t| below tcrit; then the input coefficient of
// smallest |t| below tcrit. |t| is |COEF/COEFSE|, 9999.99 when the error is
// at most 1e-6; series named "INTERVAL..." and, with icstr 1, inputs read
// from the data (ISERNO not 0) count 99.99. Intervention series ("I~",
// local trends too) are the winners of a search over every position: their
// |t| counts in units of interventionCritical() (aid.h), scaled by tcrit
// over it when it is the larger, so that they go below that value; so does
// the time trend ("TIME") of an undifferenced output beside a level shift
// that moves the same way, whose movement the searched shift shares. ichk: 1 for a denominator or level-shift candidate, 0 when
// the equation has no coefficient to look at, else unchanged.
// itag labels the trace.
void ACAN(int itag, double tcrit, int& ichk, int icstr, DeletionCandidate& candidate);

// |coef / se|, or 9999.99 when |se| is at most 1e-6.
double tRatio(double coef, double se);

// The constant's tRatio, its error read in the output's small unit: the
// constant of a series in small units is estimated too.
double constantT();

}  // namespace tamberly
