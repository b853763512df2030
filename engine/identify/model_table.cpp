// MODTAB, INPMOD, NPAZ, NPAY, parameterPosition, installResetModel.
#include "engine/identify/model_table.h"

#include <algorithm>
#include <string>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace tamberly {

ModelTable MODTAB;
InputModelTable INPMOD;

namespace {

// The routine name with the caller's tag in characters 6-8.
std::string taggedRoutine(std::string_view name, int itag) {
    std::string s = text::fixed(name, 12);
    s.replace(5, 3, fmt::write("(I3)", {itag}));
    return s;
}

int countParameters(bool traced) {
    int npar = MODTAB.ICONST;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        npar += seriesCoefficients(i);
        if (traced) logLine(fmt::listWrite({i, MODTAB.NFAC(1, i), MODTAB.NFAC(2, i), npar}));
    }
    if (traced) logLine(fmt::listWrite({9999}));
    return npar;
}

}  // namespace

int seriesCoefficients(int i) {
    const int nfac = std::min(MODTAB.NFAC(1, i) + MODTAB.NFAC(2, i), MAXFAC);
    int n = 0;
    for (int k = 1; k <= nfac; ++k) n += MODTAB.NCOF(k, i);
    return n;
}

ModelView currentEquation() {
    ModelView v;
    v.ICONST = &MODTAB.ICONST;
    v.CONST = &MODTAB.CONST;
    v.CONSTSE = &MODTAB.CONSTSE;
    v.NFAC = &MODTAB.NFAC;
    v.NCOF = &MODTAB.NCOF;
    v.LAGS = &MODTAB.LAGS;
    v.COEF = &MODTAB.COEF;
    v.COEFSE = &MODTAB.COEFSE;
    v.NDIF = &MODTAB.NDIF;
    v.LDIF = &MODTAB.LDIF;
    return v;
}

ModelView inputModel(int i) {
    ModelView v;
    v.ICONST = &INPMOD.IPWCON(i);
    v.CONST = &INPMOD.PWCON(i);
    v.NFAC = &INPMOD.NPWFAC;
    v.NCOF = &INPMOD.NPWCOF;
    v.LAGS = &INPMOD.LPWLAG;
    v.COEF = &INPMOD.PWCOEF;
    v.NDIF = &INPMOD.NPWDIF;
    v.LDIF = &INPMOD.LPWDIF;
    v.first = i;
    return v;
}

// Counts the current equation's parameters.
// In: the current equation, NSERIE; itag labels the trace. Out: npar.
void moveEquationEntries(int from, int to) {
    ModelTable& e = MODTAB;
    moveColumn(e.NFAC, from, to);
    moveColumn(e.NCOF, from, to);
    moveColumn(e.LAGS, from, to);
    moveColumn(e.COEF, from, to);
    moveColumn(e.COEFSE, from, to);
    moveEntry(e.XLAM, from, to);
    moveEntry(e.XLAMC, from, to);
    moveEntry(e.NDIF, from, to);
    moveColumn(e.LDIF, from, to);
}

void NPAZ(int& npar, int itag) {
    Routine r(taggedRoutine("NPAZ", itag));
    npar = countParameters(false);
}

// NPAZ that also writes each step to the run log.
void NPAY(int& npar, int itag) {
    Routine r(taggedRoutine("NPAY", itag));
    npar = countParameters(true);
}

int parameterPosition(int i, int k) {
    int position = MODTAB.ICONST;
    for (int j = 1; j < i; ++j) position += seriesCoefficients(j);
    return position + k;
}

// Installs the reset model of the regressions into the current equation.
// In: NSERIE. Out: ICONST, CONST, the inputs' factors, XLAM, XLAMC and
// the standard errors.
void installResetModel() {
    MODTAB.ICONST = 1;
    MODTAB.CONST = static_cast<double>(0.77f);
    MODTAB.CONSTSE = 0.0;
    for (int i = 1; i <= SER.NSERIE; ++i)
        for (int k = 1; k <= MAXCOEF; ++k) MODTAB.COEFSE(k, i) = 0.0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        MODTAB.NFAC(1, i) = 0;
        MODTAB.NFAC(2, i) = 1;
        MODTAB.NCOF(1, i) = 1;
        MODTAB.LAGS(1, i) = 0;
        MODTAB.COEF(1, i) = static_cast<double>(0.1f);
        MODTAB.XLAM(i) = 1.0;
        MODTAB.XLAMC(i) = 0.0;
    }
    if (SER.NSERIE >= 1) MODTAB.XLAM(SER.NSERIE) = 1.0;
}

}  // namespace tamberly
