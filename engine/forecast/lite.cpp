/*
 * Exports the final forecasting equation as a small model that can be re-run when the dynamic
 * inputs change. LITE marks those inputs in LMA.IDYN, copies the series table to LMA.XCOPY, lays
 * out terms and histories from that copy, and lets MSFILF replace the output's forecast rows in it
 * by the baseline. The copy must therefore be filled before layOut and MSFILF read it, and the
 * baseline is taken from it only after the recursion. Residuals that MSFILF writes into the series
 * table are put back afterwards, and a model that fails a check leaves no files.
 */
#include "engine/forecast/lite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/light_model_files.h"
#include "engine/core/text.h"
#include "engine/data/period_step.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/model/save_slots.h"

namespace tamberly {

LightModelArea LMA;

namespace {

// The names of the saved model state (SAFE1's slot), searched up to the
// first blank one.
bool keptWithSavedModel(const std::string& name) {
    const std::string wanted = text::trimRight(name);
    // The scan ends at the first blank slot, tested before the match, so a blank name is never
    // reported as kept.
    for (std::size_t i = 0; i < SVS.safe.series.size() && i < static_cast<std::size_t>(MAX_SERIES); ++i) {
        const std::string kept = text::trimRight(SVS.safe.series[i].name);
        if (kept.empty()) return false;
        if (kept == wanted) return true;
    }
    return false;
}

constexpr double kHuge = 1e100;
constexpr double kSmall = lightmodel::NEGLIGIBLE;
constexpr const char* kStem = "VELXLITE";

// Generated variables: a 14-character name of the list, or a prefix.
const char* const kGeneratedNames[] = {
    "M_CHRISTMAS", "M_CINCODEMAYO", "M_COLUMBUS", "M_GOODFRIDAY", "M_FATHERSDAY", "M_HALLOWEEN", "M_JULY4TH",
    "M_LABORDAY", "M_MARDIGRAS", "M_MARTINLKING", "M_MEMORIALDAY", "M_MOTHERSDAY", "M_PRESIDENTS", "M_STPATRICKS",
    "M_STVALENTINES", "M_THANKSGIVI", "M_VETERANSDAY", "FRIDAY-BEFORE", "MONDAY_AFTER", "LONGWEEKEND",
    // the names the data layout generates for three of them, cut to 14
    "M_COLUMBUSDAY", "M_PRESIDENTSDA", "M_THANKSGIVING"};
const char* const kGeneratedPrefixes[] = {"I~",      "MONTH_EFF", "FIXED",   "G_WOMEN",   "M_XMAS",  "M_NEWYE",
                                          "M_EASTE", "G_HERIT",   "G_RECON", "G_NEWYE",   "G_EASTE", "G_FREED",
                                          "G_WORKE", "G_YOUTH",   "G_XMAS",  "FIXED_EFF", "TIME",    "FIXDAY"};

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

}  // namespace

bool dynamicCandidate(std::string_view name) {
    // The listed names must match the whole 14-character head: M_CHRISTMAS is excluded, but a
    // longer name that merely begins with it is not.
    const std::string head = text::fixed(std::string(name.substr(0, std::min<std::size_t>(name.size(), 14))), 14);
    for (const char* g : kGeneratedNames)
        if (head == text::fixed(g, 14)) return false;
    // These match by beginning only, so a name of any length starting with TIME or I~ is excluded.
    for (const char* p : kGeneratedPrefixes)
        if (startsWith(name, p)) return false;
    return true;
}

// Light-model recursion: residuals of the observed periods, forecasts split
// into the baseline and the part the light model recomputes.
void MSFILF(int& istart, int ns, int ifirst, int nlast, int nobs, const double* piw, int npw, const double* tfw,
            const int* ntf, int ldtf, double cnst, double* x, int ldx, double* res, const int* idyn) {
    Routine r("MSFILF");
    // The noise sum below starts at istart + 1 = 2: weight 1 belongs to the current period's own
    // shock, which is what the recursion solves for.
    istart = 1;
    // Both accessors take 1-based row and column over column-major storage, so ldx and ldtf must
    // be the allocated column lengths, not the number of rows in use.
    auto at = [&](int t, int j) -> double& { return x[static_cast<std::ptrdiff_t>(j - 1) * ldx + (t - 1)]; };
    auto weight = [&](int k, int j) { return tfw[static_cast<std::ptrdiff_t>(j - 1) * ldtf + (k - 1)]; };
    for (int t = nobs + 1; t <= nlast; ++t) {
        // Clearing the output makes the k = 1 term of the left-side sum vanish in forecast
        // periods, and a zero residual stands for a future shock.
        at(t, ns) = 0.0;
        res[t - 1] = 0.0;
    }
    std::vector<double> baseline(static_cast<std::size_t>(std::max(nlast - nobs, 0)), 0.0);
    // Residuals before ifirst are not computed here; the noise sum reads whatever res already
    // holds for them.
    for (int t = std::max(ifirst, 1); t <= nlast; ++t) {
        double a = 0.0;
        // Limiting k to t drops the terms that would reach before period 1.
        for (int k = 1; k <= std::min(npw, t); ++k) {
            const double v = at(t - k + 1, ns);
            if (std::fabs(piw[k - 1]) > kSmall && std::fabs(v) > kSmall) a += piw[k - 1] * v;
        }
        double udyn = 0.0, uoth = 0.0;
        for (int j = 1; j < ns; ++j)
            for (int k = 1; k <= ntf[j - 1]; ++k) {
                const double w = weight(k, j);
                // The weight is tested before the lag is found to be in range, so a huge weight
                // stops the recursion even where its term would be skipped. The return leaves the
                // output's forecast rows partly developed, without the baseline.
                if (std::fabs(w) > kHuge) {
                    IRETC = RC_MSFILT_COEFFICIENT;
                    return;
                }
                if (t - k + 1 < 1) continue;
                const double v = at(t - k + 1, j);
                // The two sums are kept apart because only the dynamic part is taken out of the
                // baseline; the other inputs stay in it.
                if (std::fabs(w) > kSmall && std::fabs(v) > kSmall) (idyn[j - 1] == 1 ? udyn : uoth) += w * v;
            }
        double rsum = 0.0;
        bool failed = false;
        for (int k = istart + 1; k <= std::min(ntf[ns - 1], t); ++k) {
            const double e = res[t - k];
            if (std::fabs(e) > kHuge) {
                IRETC = RC_RESIDUAL_OVERFLOW;
                failed = true;
                break;
            }
            rsum += weight(k, ns) * e;
        }
        // A skipped period keeps its earlier residual, or, in the forecast span, a zero forecast
        // and a zero baseline, while the loop goes on to later periods.
        if (failed) continue;
        if (t > nobs) {
            // The full forecast goes into x first, because later leads read it as past output.
            // With cnst 2, a -3, udyn 4, uoth 1 and rsum 0 it is 10, and the baseline is 10 - 4 -
            // 3 = 3, that is cnst + uoth + rsum.
            at(t, ns) = cnst - a + udyn + uoth + rsum;
            baseline[static_cast<std::size_t>(t - nobs - 1)] = at(t, ns) - udyn + a;
        } else {
            res[t - 1] = a - cnst - udyn - uoth - rsum;
        }
    }
    // Done only after the last lead: storing a baseline earlier would feed it to the following
    // leads in place of the forecast.
    std::copy(baseline.begin(), baseline.end(), &at(nobs + 1, ns));
}

namespace {

double copied(int t, int j) {
    return LMA.XCOPY[static_cast<std::size_t>(j - 1) * XVAL_ROWS + static_cast<std::size_t>(t - 1)];
}

// Fills the first rows of each series' column in XCOPY, the output's included; rows beyond that
// keep what they held.
void copyValues(int rows) {
    for (int j = 1; j <= SER.NSERIE; ++j)
        std::copy(&SER.XVAL(1, static_cast<std::size_t>(j)), &SER.XVAL(1, static_cast<std::size_t>(j)) + rows,
                  LMA.XCOPY.begin() + static_cast<std::ptrdiff_t>(j - 1) * XVAL_ROWS);
}

// The three files belong together, so all are removed when no model can be exported, rather than
// leaving a set from another run to be read as current.
void removeFiles() {
    for (const char* ext : {".VXL", ".HIS", ".FUT"}) files::remove(std::string(kStem) + ext);
}

// The header, the dynamic inputs' records, sections and values, and the
// output's section and history.
lightmodel::Model layOut() {
    const int nob = SER.NOB, nf = ENT.NF, n = SER.NSERIE;
    lightmodel::Model m;
    m.NOB = nob;
    m.NF = nf;
    m.NPER = SER.NPER;
    m.IYEAR0 = SER.IYEAR0;
    m.IPER0 = SER.IPER0;
    PRTS22(nob, m.lastYear, m.lastPeriod, SER.NPER, SER.IYEAR0, SER.IPER0);
    m.LAMBDA = MODTAB.XLAM(static_cast<std::size_t>(n));
    m.integerForecasts = forecastsRounded();
    for (int j = 1; j < n; ++j) {
        // Other inputs get no section of their own; their effect is already inside the baseline.
        if (LMA.IDYN(static_cast<std::size_t>(j)) != 1) continue;
        const int ntf = FWT.NTFW(static_cast<std::size_t>(j));
        const int lead = FIN.ISHIFT(static_cast<std::size_t>(j));
        lightmodel::Series s;
        s.name = text::trimRight(SER.SERNAM(static_cast<std::size_t>(j)));
        s.lead = lead;
        s.futureCount = nf + lead;
        for (int k = ntf; k >= 1; --k)
            if (std::fabs(FWT.tfwt(k, j)) > kSmall) s.terms.push_back({k - 1, FWT.tfwt(k, j)});
        // The history has to reach back to the oldest lag of the first forecast. With 5 weights,
        // lead 1 and 100 observations, h is 3: periods 97 to 99 are history and the future starts
        // at 100, while lag 4 from period 101 lands on 97.
        const int h = std::max(0, ntf - lead - 1);
        s.historyCount = s.terms.empty() ? 0 : h;
        // Memory before the first observation has no values; LITE refuses such a model below.
        for (int t = std::max(1, nob - lead - s.historyCount + 1); t <= nob - lead; ++t)
            s.history.push_back(copied(t, j));
        // Gives NF + lead values, matching futureCount: lead 2, 100 observations and 12 forecasts
        // take periods 99 to 112.
        for (int t = nob - lead + 1; t <= nob + nf; ++t) s.future.push_back(copied(t, j));
        m.inputs.push_back(std::move(s));
    }
    lightmodel::Series& out = m.output;
    out.name = text::trimRight(SER.SERNAM(static_cast<std::size_t>(n)));
    out.historyCount = FWT.NPIW - 1;
    // The weights stand on the output's side of the equation, so they change sign on moving to the
    // right: a second weight of -0.5 becomes a term of +0.5 at lag 1.
    for (int k = FWT.NPIW; k >= 2; --k)
        if (std::fabs(FWT.PIWT[static_cast<std::size_t>(k - 1)]) > kSmall)
            out.terms.push_back({k - 1, -FWT.PIWT[static_cast<std::size_t>(k - 1)]});
    out.terms.push_back({0, 0.0});
    // Three weights and 100 observations give periods 99 and 100, the two values historyCount
    // announces.
    for (int t = std::max(1, nob - FWT.NPIW + 2); t <= nob; ++t) out.history.push_back(copied(t, n));
    return m;
}

}  // namespace

// Exports the final equation as the light model.
void LITE(const double* var) {
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    Routine r("LITE");
    const int n = SER.NSERIE, nob = SER.NOB, nf = ENT.NF;
    for (int i = 1; i <= n; ++i) {
        const auto is = static_cast<std::size_t>(i);
        // This change stays in the series table, and it is made even when there are no forecasts
        // and nothing is exported.
        if ((ENT.IMODE == 3 || ENT.IMODE == 4) && i < n && SER.ITYP(is) == TYPE_PROJECTED) SER.ITYP(is) = TYPE_LAGGED;
        LMA.IDYN(is) = 0;
    }
    if (nf <= 0) return;

    // With a dynamic-input list only the series kept with the saved model
    // state can be dynamic; without their names, none is.
    const bool listed = files::exists(std::string(kStem) + ".DYN");
    for (int j = 1; j < n; ++j) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(j));
        LMA.IDYN(static_cast<std::size_t>(j)) = dynamicCandidate(name) && (!listed || keptWithSavedModel(name)) ? 1 : 0;
    }

    // The recursion starts where every weight has its memory, but never after
    // the first forecast period, so that every lead is developed.
    int ifirst = FWT.NPIW;
    for (int j = 1; j < n; ++j) ifirst = std::max(ifirst, FWT.NTFW(static_cast<std::size_t>(j)));
    // With 120 weights and 100 observations the start is 101: no residual is recomputed and only
    // the forecasts are developed.
    ifirst = std::min(ifirst, nob + 1);

    const std::vector<double> kept(&SER.XVAL(static_cast<std::size_t>(nob + 1), static_cast<std::size_t>(n)),
                                   &SER.XVAL(static_cast<std::size_t>(nob + 1), static_cast<std::size_t>(n)) + nf);
    // Column MAX_SERIES + 1 of XVAL holds the residuals, and MSFILF writes straight into it; this
    // copy brings them back whether or not the recursion succeeds.
    const std::vector<double> residuals(&SER.XVAL(1, MAX_SERIES + 1), &SER.XVAL(1, MAX_SERIES + 1) + nob + nf);
    copyValues(nob + nf);
    lightmodel::Model m = layOut();
    const double cnst = MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0;
    int istart = 0;
    MSFILF(istart, n, ifirst, nob + nf, nob, FWT.PIWT.data(), FWT.NPIW, FWT.TFWT.data(), &FWT.NTFW(1), MAXPOLY, cnst,
           LMA.XCOPY.data(), XVAL_ROWS, &SER.XVAL(1, MAX_SERIES + 1), &LMA.IDYN(1));
    std::copy(residuals.begin(), residuals.end(), &SER.XVAL(1, MAX_SERIES + 1));
    if (IRETC != 0) {
        removeFiles();
        return;
    }
    // Memory reaching before the first observation cannot be carried by the
    // history file: no light model rather than one its readers refuse.
    bool carried = m.output.historyCount <= nob;
    // An input's history ends at NOB - lead, so the lead counts against the room: with 20
    // observations and lead 2, 18 values fit and 19 do not.
    for (const lightmodel::Series& s : m.inputs) carried = carried && s.historyCount + s.lead <= nob;
    if (!carried) {
        logLine(" LITE: THE MODEL'S MEMORY REACHES BEFORE THE FIRST OBSERVATION; NO LIGHT MODEL");
        removeFiles();
        return;
    }
    for (int h = 1; h <= nf; ++h) {
        m.baseline.push_back(copied(nob + h, n));
        // A negative variance is taken as zero so that the square root stays defined.
        m.stdError.push_back(std::sqrt(std::max(var[h - 1], 0.0)));
    }
    lightmodel::FileUnits units;
    FIOGTU(units.model);
    FIOGTU(units.history);
    FIOGTU(units.future);
    std::string why;
    // A failed write is only logged; IRETC is not set from it, and the units are closed below in
    // either case.
    if (lightmodel::writeFiles(kStem, units, m, why) != lightmodel::Status::Ok) logLine(" LITE: " + why);
    for (int u : {units.model, units.history, units.future}) FILECL(u, 0, 0);
    std::copy(kept.begin(), kept.end(), &SER.XVAL(static_cast<std::size_t>(nob + 1), static_cast<std::size_t>(n)));
}

}  // namespace tamberly
