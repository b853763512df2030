// The model table: every model of a pass held as operator polynomials.
//
// MODTAB holds the current equation (the transfer-function model of the
// output series, with standard errors) and INPMOD the univariate ARIMA models
// of the input series. Series are numbered as in the series table: inputs
// 1..NSERIE-1, the output series NSERIE.
//
// Operator forms, B the backshift operator, coefficients c1..cn at lags
// l1 < ... < ln:
//   left-side factor (NFAC row 1: an input's denominator, the output's
//   autoregressive factor) and every right-side factor of the output (its
//   moving-average factor):       1 - c1 B^l1 - ... - cn B^ln
//   right-side factor of an input (its numerator; lag 0 allowed, a delay
//   shows as the first lag):      c1 B^l1 - c2 B^l2 - ... - cn B^ln
//   differencing factor of lag d: 1 - B^d
// In an input model both rows are of the fixed-leading-1 form.
//
// Parameter vector of the current equation: the constant first when ICONST
// is 1, then for series 1..NSERIE in turn its coefficients in COEF order
// (left-side factors, then right-side factors, each in lag order). Standard
// errors use the same order.
//
// Routines: NPAZ, NPAY, parameterPosition, installResetModel,
// currentEquation, inputModel.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

constexpr int MAXFAC = 4;       // factors per series, left-side and right-side together
constexpr int MAXCOEF = 51;     // coefficients per series, all its factors together
constexpr int MAXDIF = 3;       // differencing factors per series
constexpr int MAXPOLY = 10000;  // terms of any expanded polynomial
constexpr int MAXTNP = 150;     // parameters of the current equation

// The current equation, with the shared parameter count and stability bound.
struct ModelTable {
    Array2<double, MAXCOEF, MAX_SERIES> COEF;    // coefficients of each series, factor after factor, left-side first
    Array2<double, MAXCOEF, MAX_SERIES> COEFSE;  // standard error of each coefficient, same positions
    double CONST = 0;                            // the constant
    double CONSTSE = 0;                          // standard error of the constant
    Array1<double, MAX_SERIES> XLAM;             // power transform of each series: 1 none, 0 natural log, else that power
    Array1<double, MAX_SERIES> XLAMC;            // companion value of the transform; every transform sets it to 0
    Array2<int, 2, MAX_SERIES> NFAC;             // left-side (row 1) and right-side (row 2) factor counts
    Array2<int, MAXFAC, MAX_SERIES> NCOF;        // coefficients of each factor, left-side factors first
    Array2<int, MAXCOEF, MAX_SERIES> LAGS;       // lag of each coefficient, same positions as COEF, increasing within a factor
    Array1<int, MAX_SERIES> NDIF;                // differencing factors of each series
    Array2<int, MAXDIF, MAX_SERIES> LDIF;        // differencing lags
    int ICONST = 0;                              // 1 when the equation has a constant
    int NPMOD = 0;                               // parameter count of the current model, kept by its callers (NPAZ)
    double STABND = 0.98;                        // bound of the stationarity and invertibility test; callers set it
};

// The univariate models of the inputs (the same operator fields, no standard errors).
struct InputModelTable {
    Array2<double, MAXCOEF, MAX_SERIES> PWCOEF;  // coefficients of each input's model, factor after factor
    Array1<double, MAX_SERIES> PWCON;            // constant of each model
    Array1<double, MAX_SERIES> PWLAM;            // power transform of each input, as XLAM
    Array1<double, MAX_SERIES> PWLAMC;           // companion value of the transform, as XLAMC
    Array2<int, 2, MAX_SERIES> NPWFAC;           // autoregressive (row 1) and moving-average (row 2) factor counts
    Array2<int, MAXFAC, MAX_SERIES> NPWCOF;      // coefficients of each factor
    Array2<int, MAXCOEF, MAX_SERIES> LPWLAG;     // lag of each coefficient
    Array1<int, MAX_SERIES> NPWDIF;              // differencing factors of each model
    Array2<int, MAXDIF, MAX_SERIES> LPWDIF;      // differencing lags
    Array1<int, MAX_SERIES> IPWCON;              // 1 when the model has its constant PWCON
};

extern ModelTable MODTAB;
extern InputModelTable INPMOD;

// The operator fields of one model table as the working-equation routines
// read and write them: series i of the view is column first + i - 1 of the
// table. CONSTSE and COEFSE are null for an input model.
struct ModelView {
    int* ICONST = nullptr;                                  // 1 when the model has a constant
    double* CONST = nullptr;                                // the constant
    double* CONSTSE = nullptr;                              // its standard error; null for an input model
    Array2<int, 2, MAX_SERIES>* NFAC = nullptr;             // factor counts (row 1 left side, row 2 right side)
    Array2<int, MAXFAC, MAX_SERIES>* NCOF = nullptr;        // coefficients per factor
    Array2<int, MAXCOEF, MAX_SERIES>* LAGS = nullptr;       // lag of each coefficient
    Array2<double, MAXCOEF, MAX_SERIES>* COEF = nullptr;    // coefficient values
    Array2<double, MAXCOEF, MAX_SERIES>* COEFSE = nullptr;  // their standard errors; null for an input model
    Array1<int, MAX_SERIES>* NDIF = nullptr;                // differencing factors per series
    Array2<int, MAXDIF, MAX_SERIES>* LDIF = nullptr;        // differencing lags
    int first = 1;                                          // table column of the view's series 1

    int column(int i) const { return first + i - 1; }
    int nfac(int row, int i) const { return (*NFAC)(row, column(i)); }
    int ndif(int i) const { return (*NDIF)(column(i)); }
    int ldif(int k, int i) const { return (*LDIF)(k, column(i)); }
    int* ncoefOf(int i) const { return NCOF->column(column(i)); }
    int* lagsOf(int i) const { return LAGS->column(column(i)); }
    double* coefOf(int i) const { return COEF->column(column(i)); }
    double* secoefOf(int i) const { return COEFSE ? COEFSE->column(column(i)) : nullptr; }
};

// The current equation of MODTAB, series 1..NSERIE.
ModelView currentEquation();
// Input i's model in INPMOD as a one-series model (its series 1 is column i).
ModelView inputModel(int i);

// Copies series from's entries of the current equation (factor counts and
// orders, lags, coefficients and their errors, transforms, differencing)
// over series to's, as when a series moves to another place.
void moveEquationEntries(int from, int to);

// Coefficients of series i's factors in the current equation (for the
// output, the parameters of its noise model).
int seriesCoefficients(int i);

// Parameter count of the current equation: ICONST plus, for series
// 1..NSERIE, the coefficients of its first NFAC(1,i) + NFAC(2,i) factors.
// itag (three digits) goes into characters 6-8 of the routine name for the trace.
void NPAZ(int& npar, int itag);
// NPAZ with every step (series, factor counts, running total) and a closing
// line 9999 written to the run log.
void NPAY(int& npar, int itag);

// Position in the parameter vector of coefficient k (1-based in COEF order)
// of series i.
int parameterPosition(int i, int k);

// The model the least-squares regressions start from: constant 0.77, for
// every input one numerator coefficient 0.1 at lag 0 and no left-side
// factor, no transform of the inputs and of the output, standard errors 0.
void installResetModel();

}  // namespace tamberly
