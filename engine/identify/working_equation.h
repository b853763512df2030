// The working equation: a model table's factors multiplied out into one
// difference equation, and the filter that runs series through it.
//
// With delta_i the product of input i's left-side factors, omega_i of its
// right-side factors, phi and theta the products of the output's left-side
// and right-side factors, and D, D_i the differencing products:
//   EQLEFT         = phi D prod(delta_j)
//   column i       = omega_i D_i phi prod(j != i, delta_j)
//   noise column   = theta prod(delta_j)
//   EQLEFT(B) y(t) = c + sum_i column_i(B) x_i(t) + noise(B) a(t)
// with c the constant (not multiplied by any polynomial) and a(t) the
// residual. Residuals are conditional: terms before the first period are 0.
//
// Routines: EXPM1, MSEXPM, MSFILT, observationGroups.
#pragma once

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"

namespace tamberly {

struct WorkingEquation {
    Array1<double, MAXPOLY> EQLEFT;              // left-side polynomial, applied to the output; EQLEFT(1) = 1
    int NEQLFT = 0;                              // length of EQLEFT
    Array2<double, MAXPOLY, MAX_SERIES> EQPOLY;  // column i: polynomial of input i; column nser: the noise polynomial
    Array1<int, MAX_SERIES> NEQPOL;              // length of each EQPOLY column
    int NSTART = 0;                              // start-up observations lost to the lags
    Array1<double, MAXPOLY> factor;              // scratch of MSEXPM: the factor being expanded
    Array1<double, MAXPOLY> product;             // scratch of MSEXPM: a product before it replaces its operand
};

// The working equation that EFFIT builds and the estimation stages read.
extern WorkingEquation WEQ;

// Expands the next factor of one series into poly(1..npoly), npoly = its
// last lag + 1 (at most max).
// In/out: ifac (factor number, advanced by one), icoef (coefficients of the
// series used so far, advanced by the factor's count), ipar (running
// position in the parameter vector, advanced by one per coefficient).
// In: ncoef, lags, coef, secoef (the series' NCOF, LAGS, COEF and COEFSE
// columns; secoef may be null), mode, par, se, freeFirst (input numerator
// form: the first coefficient enters with a plus sign and there is no
// leading 1). Out: first (the factor's first coefficient), poly, npoly.
// mode 0 takes the values from coef; 1 from par; 2 copies coef into par
// first; 3 stores par into coef and se into secoef.
// IRETC 21 on a stop request (nothing expanded); 6 when the factor reaches
// beyond coefficient 51 of its series, beyond factor 4, or has a lag outside
// 0..max-1 (1..max-1 with a leading 1); 66 when modes 1-3 would pass
// parameter MAXTNP.
void EXPM1(int& ifac, double& first, int& icoef, const int* ncoef, const int* lags, double* poly, int& npoly,
           double* coef, double* secoef, int mode, int& ipar, double* par, const double* se, bool freeFirst, int max);

// Builds the working equation eq of series 1..nuse of a model table (nser
// series, the last the output) and counts its parameters np (1 for the
// constant when present, plus one per coefficient).
// kind 0: the output's right-side factors have the fixed leading 1; kind 1:
// a free first coefficient like an input numerator. mode as for EXPM1 (the
// constant is par(1) when present; mode 2 copies CONST there, mode 3 stores
// par(1) into CONST and se(1) into CONSTSE). NSTART = max(NEQLFT - 1,
// NEQPOL(i) - 1 over the inputs), except inputs named as numbered
// distributed lags (DYNnn in 6 characters, M_DYNnn in 8, nn a non-zero
// integer in characters 5-6 or 7-8). IRETC 21, 6 or 66 from EXPM1.
void MSEXPM(int kind, int mode, double* par, const double* se, int nser, int nuse, const ModelView& model, int& np,
            WorkingEquation& eq, int itag);

// Runs eq over periods first..last. series holds nser columns of ldseries
// rows (inputs first, the output column nser); resid holds the residuals
// a(1..last). Periods up to lastobs give a(t); later periods give
// forecasts y(t), written into the output column after its values
// lastobs+1..last are cleared. mode is the number of leading noise
// coefficients skipped (1 skips the fixed 1). With one observation group
// and mode 1, a(1..first) and a(lastobs+1..last) are set to 0 first.
// IRETC 67 for an input coefficient beyond 1.0E100 (the run ends); 29 for a
// residual beyond 1.0E100 in the noise sum (that period is not written).
// With clearUnwritten, the observed periods' residuals that are not written
// (those, and those of the periods the run does not reach) are set to 0.
void MSFILT(int mode, int nser, int first, int last, int lastobs, const WorkingEquation& eq, double c, double* series,
            int ldseries, double* resid, bool clearUnwritten = false);

// While one of these stands, the columns that MSFILT reads stay as they
// are, the output's observed values too: an estimation moves only its
// parameters between filter runs, so each input's zero stretch is looked
// for once, and the left side's sums are taken again only when the left
// side changes. Scopes nest.
class SteadyInputs {
public:
    SteadyInputs();
    ~SteadyInputs();
    SteadyInputs(const SteadyInputs&) = delete;
    SteadyInputs& operator=(const SteadyInputs&) = delete;
};

// Observation groups of pooled estimation: NGROUP, 0 read as 1.
int observationGroups();

}  // namespace tamberly
