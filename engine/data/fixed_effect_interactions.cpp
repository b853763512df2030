/*
 * Extends a table that already has seasonal dummies with products of two dummy groups.
 * addInteractions fits the table, ranks the first group by absolute t-value, multiplies the
 * strongest by the dummies of the last level, and hands the products to addGeneratedSeries before
 * fitting again. Series positions are 1-based with the output last, and IRETC carries failures
 * between the steps.
 */
#include "engine/data/fixed_effect_interactions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/data/generated_series.h"
#include "engine/data/series_table.h"
#include "engine/identify/estnls.h"
#include "engine/identify/moments.h"
#include "engine/identify/regressions.h"

namespace tamberly {

namespace {

constexpr int MONTHS = 11;
constexpr double START = 0.4321;
constexpr double SE_FLOOR = 1e-6;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// OLW with the report on the run log; the t-value of each input, 1-based.
std::vector<double> fitTValues() {
    // The report unit is redirected just for the fit and restored before IRETC is tested, so a
    // failed fit can't leave later reports going to the run log. On failure the zeros returned
    // mean nothing, and the caller must look at IRETC.
    const int unit = FSV.LUOUT;
    FSV.LUOUT = LU_RUNLOG;
    OLW();
    FSV.LUOUT = unit;
    std::vector<double> t(at(SER.NSERIE), 0.0);
    if (IRETC != RC_OK) return t;
    const StagePartitions p = stagePartitions();
    // The constant comes first in the parameter vector.
    for (int k = 1; k < SER.NSERIE; ++k)
        t[at(k)] = std::fabs(p.se[k]) < SE_FLOOR ? 0.0 : std::fabs(p.b[k] / p.se[k]);
    return t;
}

void logMoments(int from, int to) {
    for (int k = from; k <= to; ++k) {
        double mean = 0, ss = 0, var = 0;
        SSVAR(SER.XVAL.column(at(k)), 1, SER.NOB, SER.NOB, mean, ss, var);
        logLine(fmt::listWrite({k, mean, var}));
    }
}

}  // namespace

// With f = 2 and g = 3 the two-level name is FIXED_EFF_N40203, in the fixed columns that
// interactionComponents reads back.
std::string interactionName(int f, int g, bool monthFirst) {
    return std::string(monthFirst ? "FIXED_EFF_N5" : "FIXED_EFF_N4") + fmt::write("(I2.2,I2.2)", {f, g});
}

void addInteractions(int old, int s1, int s2, int monthEffects) {
    Routine r("INTERACT");
    const bool monthFirst = s2 == 0;
    // With s1 = 4 and s2 = 7 the first group is series old to old + 2, and the last level is the
    // six series from old + 3.
    const int firstSeries = monthFirst ? monthEffects : old;
    const int firstCount = monthFirst ? MONTHS : s1 - 1;
    const int lastSeries = monthFirst ? old : old + s1 - 1;
    const int lastCount = (monthFirst ? s1 : s2) - 1;
    const int most = monthFirst ? (MAX_SERIES - old) / MONTHS - 1 : (MAX_SERIES - old - (s2 - 1) - (s1 - 1)) / (s2 - 1) - 1;
    if (lastCount < 1) return;
    const std::vector<double> t = fitTValues();
    if (IRETC != RC_OK) return;

    // The first-group dummies from the largest t-value down, none of t 0.
    std::vector<std::pair<double, int>> ranked;
    for (int f = 1; f <= firstCount; ++f) ranked.emplace_back(t[at(firstSeries + f - 1)], f);
    // Sorted upward and read backwards, so among equal t-values the higher dummy number is taken
    // first.
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<int> taken;
    for (auto it = ranked.rbegin(); it != ranked.rend() && static_cast<int>(taken.size()) < most; ++it)
        if (it->first != 0.0) taken.push_back(it->second);
    if (taken.empty()) return;

    // Products cover the retained and forecast rows as well as the observations, so the new inputs
    // have values wherever their factors do.
    const int rows = generatedRows();
    std::vector<GeneratedSeries> products;
    for (int f : taken) {
        const double* a = SER.XVAL.column(at(firstSeries + f - 1));
        for (int g = 1; g <= lastCount; ++g) {
            const double* b = SER.XVAL.column(at(lastSeries + g - 1));
            GeneratedSeries s{interactionName(f, g, monthFirst), 1, std::vector<double>(at(rows)), START};
            for (int i = 0; i < rows; ++i) s.values[at(i)] = a[i] * b[i];
            products.push_back(std::move(s));
        }
    }
    // This is the output's position now, and the first product's once the output has moved behind
    // them.
    const int before = SER.NSERIE;
    addGeneratedSeries(products, 2121);
    if (IRETC != RC_OK) return;
    logMoments(before, SER.NSERIE - 1);
    restartOutputWithConstant();
    fitTValues();
}

}  // namespace tamberly
