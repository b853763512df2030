/*
 * Reduces the inputs to a number in proportion to the observations; both entry points run the same
 * pass, screen, and differ in the ranking criterion. The pass pre-whitens the series, has IDTF
 * fill TFI.CCFTAB, ranks the series from that table, gives every input a one-coefficient model and
 * then deletes those ranked at or below a cut. Ranks, delays and the saved types are indexed by
 * series position before any deletion, so they must be used before the positions change. When
 * every input is of the supplied or leading type, nothing is ranked or removed.
 */
#include "engine/identify/input_screening.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/removed_inputs.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/future_values_file.h"
#include "engine/data/makefdat.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/transfer_identification.h"
#include "engine/model/delse.h"
#include "engine/model/model_file.h"
#include "engine/model/predoit.h"

namespace tamberly {

namespace {

constexpr int LU_REPORT = 14;
constexpr int TRIG_ELAST = 100;
constexpr int MAX_LARGEST_LAGS = 4;   // lags ranked by the largest correlation
constexpr int MAX_SUM_LAGS = 6;       // lags summed by the short-series variant
constexpr int SILENT_REPORTS[] = {17, 19, 20, 25, 27, 36, 37};
// Widened from single precision, so these are not exactly 0.1 and 0.7: the share is about
// 0.699999988, a little below its decimal value.
const double START_COEFFICIENT = static_cast<double>(0.1f);
const double KEEP_SHARE = static_cast<double>(0.7f);

enum class Criterion { Largest, Sum };

// The vectors have NSERIE + 1 entries and entry 0 is unused. A series left out of the ranking, as
// the output is under Sum, keeps rank 0.
struct Ranked {
    std::vector<double> criterion;  // by series, 1-based
    std::vector<int> delay;         // lag position (1 = lag 0) of the criterion
    std::vector<int> rank;          // 1 = weakest
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string pwName(int k) { return "PW" + fmt::write("(I3.3)", {k}) + ".123"; }

void report(std::string_view line) { io::writeLine(LU_REPORT, line); }

bool anyStochasticInput() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(at(i)) != TYPE_SUPPLIED && SER.ITYP(at(i)) != TYPE_LEADING) return true;
    return false;
}

// File k belongs to the series now at position k, so this has to run before inputs are deleted.
// The copy under the series' name is made before IRIDA is called on the numbered file.
void keepPrewhiteningModels(bool inputsOnly) {
    const int last = inputsOnly ? SER.NSERIE - 1 : SER.NSERIE;
    for (int k = 1; k <= last; ++k) {
        const std::string pw = pwName(k);
        if (!fileExists(pw)) continue;
        const std::string ari = files::plainStem(text::trimRight(SER.SERNAM(at(k)))) + ".ARI";
        COPY(pw, ari);
        IRIDA(pw);
    }
}

// The criterion of each ranked series over lags 1..nlags of CCFTAB.
Ranked rankSeries(Criterion kind, int nlags, int ranked) {
    // With correlations 0.2, -0.5 and 0.5, Largest gives criterion 0.5 and delay 2, since only a
    // strictly larger value replaces the first one found. Sum gives 1.2 and delay 3, the last
    // position whose correlation is not zero. A series with only zeros keeps criterion 0 and delay
    // 1, which is lag 0.
    Ranked r;
    r.criterion.assign(at(SER.NSERIE + 1), 0.0);
    r.delay.assign(at(SER.NSERIE + 1), 1);
    r.rank.assign(at(SER.NSERIE + 1), 0);
    for (int k = 1; k <= ranked; ++k) {
        std::vector<fmt::Value> row{k};
        double sum = 0.0;
        for (int lag = 1; lag <= nlags; ++lag) {
            const double c = TFI.CCFTAB(at(lag), at(k));
            row.emplace_back(c);
            if (kind == Criterion::Largest) {
                if (std::fabs(c) > r.criterion[at(k)]) {
                    r.criterion[at(k)] = std::fabs(c);
                    r.delay[at(k)] = lag;
                }
            } else if (std::fabs(c) > 0.0) {
                sum += std::fabs(c);
                r.criterion[at(k)] = sum;
                r.delay[at(k)] = lag;
                logLine(fmt::write("(3X,I5,I5,F12.5)", {k, lag, sum}));
            }
        }
        report(fmt::write(kind == Criterion::Largest ? "(I5,4F10.3)" : "(I5,6F10.3)", row));
    }
    // Ascending criteria; among equal ones the earlier series ranks higher.
    std::vector<int> order(at(ranked));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (r.criterion[at(a)] != r.criterion[at(b)]) return r.criterion[at(a)] < r.criterion[at(b)];
        return a > b;
    });
    for (std::size_t pos = 0; pos < order.size(); ++pos) r.rank[at(order[pos])] = static_cast<int>(pos) + 1;
    return r;
}

void writeSummary(Criterion kind, const Ranked& r, int ranked) {
    if (kind == Criterion::Largest) {
        report("     SERIES                 CCF RANK DELAY");
        report("");
        for (int k = 1; k <= ranked; ++k) {
            report(fmt::write("(3I5,F6.3)", {k, r.rank[at(k)], r.delay[at(k)] - 1, r.criterion[at(k)]}));
            report(text::fixed(SER.SERNAM(at(k)), NAME_LENGTH));
        }
    } else {
        report(" SUM OF SQUARES OF CROSS CORRELATIONS");
        for (int k = 1; k <= ranked; ++k) {
            std::string line(71, ' ');
            text::putAt(line, 1, fmt::write("(I8)", {k}), 8);
            text::putAt(line, 11, text::fixed(SER.SERNAM(at(k)), NAME_LENGTH), NAME_LENGTH);
            text::putAt(line, 40, fmt::write("(F12.5)", {r.criterion[at(k)]}), 12);
            report(line);
        }
    }
    report("");
}

// The survivors' starting model: the output's mean as constant, each input
// one coefficient at the lag of its strongest correlation.
void startingModel(const Ranked& r) {
    // Works by original position, so it runs before the deletions and also fills the models of
    // inputs about to go. Delay positions count from 1, hence the 1 taken off to get the lag.
    const int out = SER.NSERIE;
    MODTAB.NFAC(1, at(out)) = MODTAB.NFAC(2, at(out)) = 0;
    MODTAB.NDIF(at(out)) = 0;
    MODTAB.ICONST = 1;
    SSMEAN(SER.XVAL.column(at(out)), SER.NOB, MODTAB.CONST);
    for (int i = 1; i < out; ++i) {
        MODTAB.NFAC(1, at(i)) = 0;
        MODTAB.NFAC(2, at(i)) = 1;
        MODTAB.NCOF(1, at(i)) = 1;
        MODTAB.LAGS(1, at(i)) = r.delay[at(i)] - 1;
        MODTAB.COEF(1, at(i)) = START_COEFFICIENT;
        MODTAB.NDIF(at(i)) = 0;
    }
}

// The highest rank that is still removed. Largest with 50 series and 40 observations: 50 - 28
// gives 22. Sum with 30 series and 40 observations: 900 / 40 gives 22 in whole numbers; with 20
// observations it gives 45, which is brought down to the 29 inputs. With many observations the
// result is 0 or negative and no input goes.
int cutCount(Criterion kind) {
    int t = kind == Criterion::Largest ? static_cast<int>(SER.NSERIE - KEEP_SHARE * SER.NOB)
                                       : SER.NSERIE * SER.NSERIE / std::max(1, SER.NOB);
    if (t > SER.NSERIE - 1) t = SER.NINP;
    return t;
}

void screen(const char* name, Criterion kind, int ictl) {
    Routine routine(name);
    STOCON(1, 601);
    if (SER.NSERIE > 1 && anyStochasticInput()) {
        TRG.ITRIGGER(TRIG_ELAST) = 0;
        SER.NINP = SER.NSERIE - 1;
        std::vector<int> types(at(SER.NSERIE + 1), 0);
        // Supplied inputs pass as projected ones during the pre-whitening and identification;
        // types holds the real ones until the ranking is done.
        for (int i = 1; i <= SER.NSERIE; ++i) {
            types[at(i)] = SER.ITYP(at(i));
            if (SER.ITYP(at(i)) == TYPE_SUPPLIED) SER.ITYP(at(i)) = TYPE_PROJECTED;
        }
        GETCONM(1, 14);
        for (int k : SILENT_REPORTS) OPT.IPRSW(at(k)) = 0;
        const int nf = OPT.OPTINT(opt::FORECAST_COUNT);
        OPT.OPTINT(opt::SIMULATED_LIMITS) = 0;
        PREDOIT(14, ictl);
        // The count read before PREDOIT is set again ahead of the IRETC test, so it comes back
        // after a failed pass as well.
        setForecastCount(nf);
        if (IRETC != RC_OK) return;
        COPY("PREFILT.TXT", "PREFILT.000");

        // Output goes to the report file from here on; both ways out below close it and put the
        // former unit back.
        const int savedLuout = FSV.LUOUT;
        ZMTOPEN(LU_REPORT, "KITCSNK2.TXT");
        FSV.LUOUT = LU_REPORT;
        report("   COMPUTING PRE-WHITENED CROSS-CORRELATIONS");
        report("");
        if (kind == Criterion::Largest) report(" IN KITCHSNK " + fmt::write("(I4)", {12}));
        else logLine(" IN KITCHSNK " + fmt::write("(I4)", {12}));
        // The identification works on the series as types 0 (the 1s now are).
        OPT.OPTINT(opt::AUTOMATIC) = 1;
        int nlags = 0;
        IDTF(nlags);
        if (IRETC != RC_OK) {
            ZMTCLOSE(LU_REPORT, 0);
            FSV.LUOUT = savedLuout;
            return;
        }
        report(fmt::write("(2I5)", {12, nlags}));
        // Positions start at lag 0, so Largest looks at lags 0 to 3 at most. Sum takes one season
        // and one more: NPER 4 gives five positions, while NPER 12 is held to six. The row formats
        // in rankSeries have room for just these numbers.
        nlags = std::min(nlags, kind == Criterion::Largest ? MAX_LARGEST_LAGS : std::min(SER.NPER + 1, MAX_SUM_LAGS));
        keepPrewhiteningModels(kind == Criterion::Sum);
        report("                  CROSS-CORRELATIONS");
        if (kind == Criterion::Sum) report("             LAG 0     LAG 1     ");
        report("");
        const int ranked = kind == Criterion::Largest ? SER.NSERIE : SER.NSERIE - 1;
        const Ranked r = rankSeries(kind, nlags, ranked);
        const int cut = cutCount(kind);
        writeSummary(kind, r, ranked);
        for (int i = 1; i <= SER.NSERIE; ++i) SER.ITYP(at(i)) = types[at(i)];
        startingModel(r);

        const int before = SER.NSERIE;
        const bool constrained = TRG.ITRIGGER(TRIG_CONSTRAN) == 1;
        noteUserInputs();
        // Runs from the last input down, so that the positions still to be visited keep matching
        // their ranks. The output is not visited, whatever its rank.
        for (int i = before - 1; i >= 1; --i) {
            if (r.rank[at(i)] > cut) continue;
            // An input listed in the constraints stays even with a rank inside the cut, so fewer
            // inputs than the cut may go.
            if (constrained && listedInConstran(SER.SERNAM(at(i)))) continue;
            // A copy, because the table entry may hold another series once DELSE has run.
            const std::string name = SER.SERNAM(at(i));
            const int count = SER.NSERIE;
            DELSE(i, nullptr, 0, 111);
            if (SER.NSERIE < count) noteRemovedInput(name, "INPUT SCREENING", "MORE INPUTS THAN THE DATA CAN CARRY");
        }
        // Collected after the deletions, and trimmed because the names are compared whole with
        // those of the future value blocks.
        std::vector<std::string> kept;
        for (int i = 1; i < SER.NSERIE; ++i) kept.push_back(text::trimRight(SER.SERNAM(at(i))));
        keepFutureValueBlocks([&](std::string_view n) { return std::find(kept.begin(), kept.end(), n) != kept.end(); });
        writeModelFile("STARTMOD.123", "", 2, 0);
        ZMTCLOSE(LU_REPORT, 0);
        FSV.LUOUT = savedLuout;
        STOCON(2, 602);
        OPT.OPTINT(opt::AUTOMATIC) = 0;
        copyValuesToRaw();
        MAKEFDAT(3000);
        if (IRETC != RC_OK) return;
        RDATA2(111);
        if (IRETC != RC_OK) return;
    }
    // Goes over every possible position, since NSERIE may have shrunk and under Sum the output's
    // file was not handled above. This also runs when the screening was skipped.
    for (int k = 1; k <= MAX_SERIES; ++k) IRIDA(pwName(k));
    STOCON(2, 603);
}

}  // namespace

void KITCHSNK(int ictl) { screen("KITCHSNK", Criterion::Largest, ictl); }

void KITCH(int ictl) { screen("KITCH", Criterion::Sum, ictl); }

}  // namespace tamberly
