// IDTFS.
#include "engine/identify/prewhitening.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/identify/correlations.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

PrewhiteningArea PWH;

namespace {

const double kFallbackWeight = static_cast<double>(0.1f);
const double kEmptyFactorCoefficient = static_cast<double>(0.333f);
const double kVanishingCorrelation = 1e-30;
const double kZeroCorrelation = static_cast<double>(0.1f);

// The filter of the output built from input j's factors: column 1 of a
// scratch table, read through a one-series view.
InputModelTable outputFilter;
WorkingEquation inputEquation;
WorkingEquation outputEquation;

ModelView scratchView(InputModelTable& m) {
    ModelView v;
    v.ICONST = &m.IPWCON(1);
    v.CONST = &m.PWCON(1);
    v.NFAC = &m.NPWFAC;
    v.NCOF = &m.NPWCOF;
    v.LAGS = &m.LPWLAG;
    v.COEF = &m.PWCOEF;
    v.NDIF = &m.NPWDIF;
    v.LDIF = &m.LPWDIF;
    v.first = 1;
    return v;
}

}  // namespace

InputModelTable& outputFilterOf(int j) {
    const auto js = static_cast<std::size_t>(j);
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    InputModelTable& f = outputFilter;
    f.NPWFAC(1, 1) = INPMOD.NPWFAC(1, js);
    f.NPWFAC(2, 1) = INPMOD.NPWFAC(2, js);
    for (std::size_t k = 1; k <= MAXFAC; ++k) f.NPWCOF(k, 1) = INPMOD.NPWCOF(k, js);
    for (std::size_t k = 1; k <= MAXCOEF; ++k) {
        f.LPWLAG(k, 1) = INPMOD.LPWLAG(k, js);
        f.PWCOEF(k, 1) = INPMOD.PWCOEF(k, js);
    }
    f.NPWDIF(1) = INPMOD.NPWDIF(out);
    for (std::size_t k = 1; k <= MAXDIF; ++k) f.LPWDIF(k, 1) = INPMOD.LPWDIF(k, out);
    f.IPWCON(1) = INPMOD.IPWCON(out);
    f.PWCON(1) = INPMOD.PWCON(out);
    return f;
}

namespace {

// The forward transform of x(1..NOB) by the model's power; a refused
// transform leaves the values, sets the power to 1 and prints the note.
void transform(double* x, double& power, double& companion) {
    int mode = 1;
    MSDATR(x, SER.NOB, power, companion, mode);
    if (mode != -1) return;
    power = 1.0;
    PRTMSG(1, 3, 1);
}

// x(1..NOB) through eq into resid; false (IRETC cleared) when the filter fails.
bool filter(const WorkingEquation& eq, double c, double* x, double* resid) {
    MSFILT(1, 1, eq.NSTART + 1, SER.NOB, SER.NOB, eq, c, x, SER.NOB, resid);
    if (IRETC == RC_OK) return true;
    IRETC = RC_OK;
    return false;
}

// The input keeps a plain one-coefficient transfer function.
void fallbackWeight(int j) {
    const auto js = static_cast<std::size_t>(j);
    MODTAB.NFAC(1, js) = 0;
    MODTAB.NFAC(2, js) = 1;
    MODTAB.NCOF(1, js) = 1;
    MODTAB.LAGS(1, js) = 0;
    MODTAB.COEF(1, js) = kFallbackWeight;
}

double asRead(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * SER.NOB + t)); }

// Mean and centred variance (divisor n) of x(1..n).
void moments(const double* x, int n, double& mean, double& var) {
    double ss = 0;
    SSVAR(x, 1, n, n, mean, ss, var);
}

// Input j filtered: its pre-whitened values in its work column and, with
// filtery, the output filtered by its factors in WSER. False when the input
// is skipped (too short, or its filter failed).
bool prewhiten(int j, int filtery, int nlags, int& enough) {
    const auto js = static_cast<std::size_t>(j);
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    // An empty moving-average factor gets a small coefficient; lag 1, since
    // a factor with its fixed leading 1 holds no lag 0.
    if (INPMOD.NPWFAC(1, js) == 0 && INPMOD.NPWFAC(2, js) == 1 && INPMOD.NPWCOF(1, js) == 0) {
        INPMOD.NPWCOF(1, js) = 1;
        INPMOD.LPWLAG(1, js) = 1;
        INPMOD.PWCOEF(1, js) = kEmptyFactorCoefficient;
    }
    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, 1, 1, inputModel(j), np, inputEquation, 601);
    if (IRETC != RC_OK) {
        IRETC = RC_OK;
        fallbackWeight(j);
        return false;
    }
    int s = inputEquation.NEQLFT;
    if (INPMOD.NPWDIF(out) > 0) s += INPMOD.LPWDIF(static_cast<std::size_t>(INPMOD.NPWDIF(out)), out);
    if (SER.NOB < nlags + s) {
        enough = 0;
        return false;
    }
    std::vector<double> x(static_cast<std::size_t>(SER.NOB));
    for (int t = 1; t <= SER.NOB; ++t) x[static_cast<std::size_t>(t - 1)] = asRead(j, t);
    transform(x.data(), INPMOD.PWLAM(js), INPMOD.PWLAMC(js));
    const double cx = INPMOD.IPWCON(js) == 1 ? INPMOD.PWCON(js) : 0.0;
    if (!filter(inputEquation, cx, x.data(), PWH.WORK.column(js))) {
        fallbackWeight(j);
        return false;
    }
    PWH.NSTART(js) = inputEquation.NSTART;
    if (filtery != 1) return true;

    outputFilterOf(j);
    MSEXPM(0, 0, nullptr, nullptr, 1, 1, scratchView(outputFilter), np, outputEquation, 602);
    if (IRETC != RC_OK) {
        IRETC = RC_OK;
        fallbackWeight(j);
        return false;
    }
    double* y = SER.XVAL.column(out);
    for (int t = 1; t <= SER.NOB; ++t) y[t - 1] = asRead(SER.NSERIE, t);
    transform(y, INPMOD.PWLAM(out), INPMOD.PWLAMC(out));
    if (!filter(outputEquation, outputFilter.IPWCON(1) == 1 ? outputFilter.PWCON(1) : 0.0, y, WKS.WSER.data())) {
        fallbackWeight(j);
        return false;
    }
    // The filtered output has its own start-up; no pair may reach into it.
    PWH.NSTART(js) = std::max(inputEquation.NSTART, outputEquation.NSTART);
    return true;
}

// A lag-0 correlation that vanishes is replaced, as the search needs a weight to start from.
void replaceVanishing(double* r, int nlags) {
    const bool vanishing = nlags == 1 ? std::fabs(r[0]) < kVanishingCorrelation
                                      : std::fabs(r[0]) < kVanishingCorrelation || std::fabs(r[1]) < kVanishingCorrelation;
    if (vanishing) r[0] = kZeroCorrelation;
}

// Cross correlations of a (leading) and b over n values, lag 0 first. The
// variances go in with divisor n - 1, as the correlation routine's sums.
void crossCorrelations(const double* a, double ma, double va, const double* b, double mb, double vb, int n, int nlags,
                       double* r, double* se) {
    const double scale = n > 1 ? static_cast<double>(n) / (n - 1) : 1.0;
    SSCCOR(CORR_CROSS, a, b, n, nlags, ma, va * scale, mb, vb * scale, r, se);
}

void statistics(int j, int f, int wantccf, int nlags, const PrewhiteningTables& t) {
    const auto js = static_cast<std::size_t>(j);
    const int n = SER.NOB - f;
    if (n <= 0) return;
    const double* y = WKS.WSER.data() + f;
    const double* x = PWH.WORK.column(js) + f;
    moments(y, n, t.meany[j - 1], t.vary[j - 1]);
    if (IRETC != RC_OK) return;
    moments(x, n, t.meanx[j - 1], t.varx[j - 1]);
    if (IRETC != RC_OK) return;
    const int type = SER.ITYP(js);
    if (wantccf != 1 || type == 1 || type == 3) return;
    const std::size_t at = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nlags);
    crossCorrelations(x, t.meanx[j - 1], t.varx[j - 1], y, t.meany[j - 1], t.vary[j - 1], n, nlags, t.ccf + at,
                      t.se + at);
    replaceVanishing(t.ccf + at, nlags);
    if (fileExists("KITCSNK2.TXT")) return;
    crossCorrelations(y, t.meany[j - 1], t.vary[j - 1], x, t.meanx[j - 1], t.varx[j - 1], n, nlags, t.rccf + at,
                      t.rse + at);
}

void shiftLeft(double* x, int by, int n) { std::copy(x + by, x + by + n, x); }

}  // namespace

void IDTFS(int itag, int align, int filtery, int wantccf, int nlags, int start, int& len,
           const PrewhiteningTables& t, int& enough) {
    Routine routine("IDTFS" + fmt::write("(I3.3)", {itag}));
    const int ninp = SER.NSERIE - 1;
    for (int j = 1; j <= ninp; ++j) {
        const auto js = static_cast<std::size_t>(j);
        const int type = SER.ITYP(js);
        PWH.NSTART(js) = 0;
        if (type != 1 && type != 3 && !prewhiten(j, filtery, nlags, enough)) continue;
        if (type == 1) continue;
        statistics(j, std::max(start, PWH.NSTART(js)), wantccf, nlags, t);
        if (IRETC != RC_OK) return;
    }
    if (align != 1) return;
    int f = start;
    for (int j = 1; j <= ninp; ++j) f = std::max(f, PWH.NSTART(static_cast<std::size_t>(j)));
    len = std::max(SER.NOB - f, 0);
    PWH.SHIFT = f;
    if (f <= 0) return;
    for (int j = 1; j <= ninp; ++j) shiftLeft(PWH.WORK.column(static_cast<std::size_t>(j)), f, len);
    shiftLeft(WKS.WSER.data(), f, len);
}

}  // namespace tamberly
