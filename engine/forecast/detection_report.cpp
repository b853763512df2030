// PRTAID.
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/detection_report.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/local_trend.h"

namespace tamberly {

namespace {

// Prints one detection result list as a section of the details report, unless its sole entry
// repeats an intervention input the model already holds. The entry point turns LUOUT to the
// details unit, then either vetoes and returns or prints the headings, a row for each entry and
// the closing text. Fixed wording comes from the report template by line number. A row is a
// template line copied into the shared buffer TXTBUF, with its fields then written over it. LUOUT
// must be put back on both ways out.
constexpr int kReportSwitch = 43;
constexpr int kCritField = 1, kCycleField = 1, kTimeField = 2, kDateField = 3, kWeightField = 4, kProbField = 5;
constexpr int kHeadingFirst = 300, kHeadingLines = 4;
constexpr int kKindRowFirst = 304;  // Pulse, Level, SeasPulse, Trend rows
constexpr int kNoOutliers = 308, kBlank = 309, kFixupFirst = 310, kFixupLines = 8;

void templateLines(int first, int count) {
    for (int k = first; k < first + count; ++k)
        writeReportLine(text::fixed(RPT.TPLTAB(static_cast<std::size_t>(k)), REPORT_WIDTH));
}

void loadRow(int line) { FSV.TXTBUF = text::fixed(RPT.TPLTAB(static_cast<std::size_t>(line)), FSV.TXTBUF.size()); }

bool alreadyInModel(const FoundList& list, int nser) {
    static constexpr char letters[4] = {'P', 'L', 'S', 'T'};
    // Looks at entry 1 alone, which is enough because the caller asks only about a list of one.
    // Kinds 1 to 4 pick P, L, S and T from letters; another kind matches nothing.
    const int kind = list.kind(1);
    if (kind < 1 || kind > 4) return false;
    for (int i = 1; i < nser; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        if (interventionKindLetter(name) == letters[kind - 1] && interventionObservation(name) == list.position(1))
            return true;
    }
    return false;
}

void row(const FoundList& list, int j) {
    const auto k = static_cast<std::size_t>(j);
    const int kind = list.kind(k);
    // The clamp keeps the template line within 304 to 307: kind 3 loads 306, and a kind of 0 would
    // load 304. The load has to come before the fields, since it replaces the whole of TXTBUF.
    loadRow(kKindRowFirst + std::min(std::max(kind, 1), 4) - 1);
    if (kind == INT_SEASONAL_PULSE) putField(kCycleField, {list.period(k)});
    // Position 20 with 12 dropped observations is shown as time 32.
    const int t = list.position(k) + observationsDropped();
    putField(kTimeField, {t});
    int year = 0, period = 0;
    PRTS2(t, year, period);
    if (period == 0) text::putAt(FSV.TXTBUF, DFR.ICOLB(kDateField), fmt::write("(I8)", {year}));
    else putField(kDateField, {year, std::string("/"), period});
    putField(kWeightField, {list.coef(k)});
    putField(kProbField, {list.prob(k)});
    writeTextLine();
}

}  // namespace

void PRTAID(int tag, double crit, const FoundList& list, int ifix, int nser, int armax, int& veto) {
    Routine r("PRTAID");
    veto = 0;
    if (TRG.ISNOOP == 1) logLine(" PRTAID TAG " + std::to_string(tag));
    const int kept = FSV.LUOUT;
    FSV.LUOUT = LU_DETAILS;
    // Settled before the report switch is set or a report line is written, so a vetoed call leaves
    // the section out entirely.
    if (list.count == 1 && nser >= 2 && alreadyInModel(list, nser)) {
        veto = 1;
        FSV.LUOUT = kept;
        return;
    }
    OPT.IPRSW(kReportSwitch) = 1;
    writeReportLine(" DIAGNOSTIC CHECK #3: THE TIAO TEST FOR CONSTANCY OF THE MEAN OF THE RESIDUALS");
    writeReportLine("");
    writeReportLine("");
    writeReportLine(armax == 1 ? "   (ASSUMING THAT THE ORIGINAL SERIES FOLLOWS AN ARMAX PROCESS)"
                               : "   (ASSUMING THAT THE ORIGINAL SERIES FOLLOWS A WHITE NOISE PROCESS)  ");
    writeReportLine("");
    writeReportLine("");

    int line = templatePage(PAGE_TITLE);
    PRTS1T(2, 0, 0, 0, line);
    line = templatePage(PAGE_OUTLIERS);
    PRTS1T(1, 0, 0, 2, line);  // the critical value line is left in TXTBUF
    putField(kCritField, {crit});
    writeTextLine();
    writeReportLine("  ");
    PRTS1T(5, 0, 0, 1, line);

    if (list.count == 0) {
        // The second line is the blank one, 309, which the other branch prints by itself after its
        // rows.
        templateLines(kNoOutliers, 2);
    } else {
        templateLines(kHeadingFirst, kHeadingLines);
        for (int j = 1; j <= list.count; ++j) row(list, j);
        templateLines(kBlank, 1);
        if (ifix != 0) templateLines(kFixupFirst, kFixupLines);
    }
    writeReportLine("");
    writeReportLine("");
    FSV.LUOUT = kept;
}

}  // namespace tamberly
