// NOBZ, DETCHK, INTERP.
#include "engine/data/screening.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/data_units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/period_step.h"
#include "engine/identify/series_removal.h"
#include "engine/identify/moments.h"

namespace tamberly {

ScreeningArea SCN;

namespace {

constexpr double kLeadingZero = 1e-10;
constexpr double kZeroVariance = 1e-30;
constexpr double kBadValue = 1e-6;
constexpr double kDeadTail = 0.1;
constexpr int kZeroRepairEnd = 60;
constexpr int kNoteRemoval = 56;  // note lines 56-57: the model is simplified by deleting structure
constexpr int kNoteRemovalLines = 2;
constexpr int kRemovalTag = 1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Intervention series ("I~P..." and the like) and fixed effects are the
// engine's own and stay whatever their values.
bool exemptFromVarianceTest(const std::string& name) {
    return (name.size() >= 2 && name[1] == '~') || name.rfind("FIXED_EFF_", 0) == 0;
}

bool constantSeries(int k, int n) {
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(SCN.DETWRK.column(at(k)), 1, n, n - 1, mean, ss, var);
    return std::abs(var) <= kZeroVariance;
}

// The removal notes go to the run log, whatever report is being written.
void writeRemovalNotes() {
    const int report = FSV.LUOUT;
    FSV.LUOUT = TRC.LUTRC;
    PRTMSG(kNoteRemoval, kNoteRemovalLines, 2);
    FSV.LUOUT = report;
}

}  // namespace

// NOBZ: leading zeros of the output series removed from every series.
//   in:  the series table (ZRAW, NOB, NPER, IYEAR0, IPER0)
//   out: NLZERO, the table shortened, column 151 of XVAL cleared
void NOBZ(int itag) {
    Routine r(taggedName("NOBZ", itag));
    if (SER.NPER == 5 || SER.NPER == 7) return;
    const int oldNob = SER.NOB;
    const int nserie = SER.NSERIE;
    if (nserie < 1 || nserie > MAX_SERIES || oldNob < 1 || oldNob > MAX_OBS) return;

    const std::size_t output = at((nserie - 1) * oldNob);
    int first = 0;
    for (int t = 1; t <= oldNob && first == 0; ++t)
        if (std::abs(SER.ZRAW(output + at(t))) > kLeadingZero) first = t;
    if (first <= 1) {
        SER.NLZERO = 0;
        return;
    }

    SER.NLZERO = first - 1;
    int year = 0, period = 0;
    PRTS22(first, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    const int nob = oldNob - SER.NLZERO;
    SER.NOB = nob;
    // The blocks close up to the new stride; every value moves to a lower place.
    for (int k = 1; k <= nserie; ++k) {
        for (int t = 1; t <= nob; ++t) {
            const double v = SER.ZRAW(at((k - 1) * oldNob + SER.NLZERO + t));
            SER.ZRAW(at((k - 1) * nob + t)) = v;
            SER.XVAL(at(t), at(k)) = v;
        }
    }
    for (int t = 1; t <= nob; ++t) SER.XVAL(at(t), at(MAX_SERIES + 1)) = 0.0;
    SCN.NLZCPY = SER.NLZERO;
}

namespace {

// The test and the removals of DETCHK; false when a removal failed.
bool testAndRemove(int n, std::span<int, MAX_SERIES> flags, int& anydel) {
    const int nserie = SER.NSERIE;
    const int nob = SER.NOB;
    for (int k = 1; k <= nserie; ++k)
        for (int t = 1; t <= nob; ++t) SCN.DETWRK(at(t), at(k)) = SER.ZRAW(at((k - 1) * nob + t));
    const bool retained = WDS.ISNU != 0;

    if (nserie == 1) {
        if (constantSeries(1, n) && !retained) {
            writeRemovalNotes();
            flags[0] = 1;
            anydel = 1;
        }
        return true;
    }

    bool anyFlagged = false;
    for (int c = 1; c < nserie; ++c) {
        const std::string name = text::trimRight(SER.SERNAM(at(c)));
        if (exemptFromVarianceTest(name) || n <= 1) continue;
        if (!constantSeries(c, n) || retained) continue;
        writeRemovalNotes();
        logLine(" DELETING A SERIES DUE TO INTRINSIC STRUCTURE (VARIANCE=0.0) : " + name);
        flags[at(c - 1)] = 1;
        anydel = 1;
        anyFlagged = true;
    }
    if (!anyFlagged) return true;

    // From the last input to the first, so that the positions still to visit do not move.
    for (int c = nserie - 1; c >= 1; --c) {
        if (SER.ITYP(at(c)) != TYPE_PROJECTED) {
            flags[at(c - 1)] = 0;  // its future values are supplied: it stays
            continue;
        }
        if (flags[at(c - 1)] != 1) continue;
        const std::string name = text::trimRight(SER.SERNAM(at(c)));
        logLine(" DELETING 3 .ARI " + name);
        const int before = SER.NSERIE;
        DEZ(c, nullptr, NAME_LENGTH, kRemovalTag);
        if (SER.NSERIE == before) return false;
        IRIDA(files::plainStem(name) + ".ARI");
    }
    return true;
}

}  // namespace

// DETCHK: inputs that do not vary.
//   in:  n, the leading values of each series to test; the series table,
//        ISNU, the rows after NOB of the work copy (GETWU9)
//   out: flags, anydel; constant inputs of type 0 removed; IRETC
void DETCHK(int n, std::span<int, MAX_SERIES> flags, int& anydel) {
    Routine r("DETCHK");
    IRETC = RC_OK;
    std::fill(flags.begin(), flags.end(), 0);
    if (SER.NSERIE < 1 || SER.NSERIE > MAX_SERIES || SER.NOB < 0 || SER.NOB > MAX_OBS) return;
    const bool removed = testAndRemove(std::clamp(n, 0, MAX_OBS), flags, anydel);
    IRETC = removed ? RC_OK : RC_PURGE_FAILED;
}

// INTERP: zero runs of a single series filled on straight lines.
//   in:  hist, dataprop (1 series, 2 periodicity, 5 observations), INTERP.ZMT
//   out: hist, changed; NSERIE, NINP, NPER, NOB from dataprop
void INTERP(std::span<double> hist, std::span<const std::int16_t, 8> dataprop, int& changed) {
    Routine r("INTERP");
    changed = 0;
    if (TRG.ITRIGGER(TRIG_INTERP) == 0 || SER.NSERIE > 1 || dataprop[0] != 1) return;
    TRG.ITRIGGER(TRIG_INTERP) = 0;
    SER.NPER = dataprop[1];
    SER.NSERIE = dataprop[0];
    SER.NINP = SER.NSERIE - 1;
    SER.NOB = dataprop[4];
    const int nob = std::min<int>(SER.NOB, static_cast<int>(hist.size()));
    if (nob < 1) return;

    auto x = [&](int t) -> double& { return hist[at(t - 1)]; };
    auto bad = [&](int t) { return std::abs(x(t)) <= kBadValue; };
    int firstBad = 0, lastBad = 0;
    for (int t = 1; t <= nob; ++t) {
        if (!bad(t)) continue;
        if (firstBad == 0) firstBad = t;
        lastBad = t;
    }
    if (firstBad == 0) return;
    logLine(fmt::write("(A,2I6)", {" FIRST AND LAST BAD OBSERVATION", firstBad, lastBad}));

    for (int i = firstBad; i <= nob; ++i) {
        if (!bad(i)) continue;
        int g = i + 1;
        while (g <= nob && bad(g)) ++g;
        if (g > nob) break;  // no good value after the run: the tail stays
        // A run at the very start has no value before it; the leading-zero
        // step drops such zeros of the output series later.
        if (i > 1) {
            const double from = x(i - 1);
            const double step = (x(g) - from) / (g - i + 1);
            for (int w = 1; w <= g - i; ++w) x(i - 1 + w) = from + w * step;
            changed = 1;
            logLine(" RANGE OF BAD TO GOOD " + fmt::write("(2I6,1X,G15.7)", {i, g - 1, step}));
            double tail = 0.0;
            for (int t = g + 1; t <= nob; ++t) tail += x(t);
            if (tail <= kDeadTail) break;
        }
        i = g;
    }

    for (int t = 2; t <= std::min(kZeroRepairEnd, nob); ++t)
        if (x(t) == 0.0) x(t) = x(t - 1);
}

}  // namespace tamberly
