// PRTCON.
#include "engine/forecast/constancy_report.h"

#include <algorithm>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"

namespace tamberly {

namespace {

constexpr int kBreakField = 1, kDateField = 2, kFField = 3, kPField = 4;
constexpr int kMarkColumn = 67;
constexpr double kNoF = 1.0e-5;

struct BreakRecord {
    int point = 0;
    double f = 0, p = 0;
};

// False at the end of the file and also for a record that does not parse, so an unreadable record
// ends the caller's loop there.
bool readRecord(int unit, BreakRecord& r) {
    std::string record;
    if (!io::readLine(unit, record)) return false;
    return fmt::read("(I10,2F20.10)", record, {&r.point, &r.f, &r.p}) == fmt::ReadStatus::Ok;
}

void bothUnits(const std::string& line) {
    io::writeLine(LU_DETAILS, line);
    logLine(line);
}

}  // namespace

double constancyCritical(int iunit) {
    // The level holds for the search as a whole: each of the break points
    // tested is held to its share of it (Bonferroni), else the most
    // significant of several splits of a steady series passes far more
    // often than the level says.
    BreakRecord rec;
    int tested = 0;
    while (readRecord(iunit, rec)) ++tested;
    // PRTCON reads the same unit from its first record straight after this call.
    REW(iunit, 0);
    // At level 95 with 10 records the critical value is 0.05 / 10 = 0.005; an empty file divides
    // by 1.
    return (1.0 - OPT.OPTINT(opt::CONSTANCY_LEVEL) / 100.0) / std::max(tested, 1);
}

void PRTCON(int iunit, int& ibreak, double& crit, int latest) {
    Routine r("PRTCON");
    for (int k = 0; k < 2; ++k) bothUnits("");
    const int level = OPT.OPTINT(opt::CONSTANCY_LEVEL);
    BreakRecord rec;
    crit = constancyCritical(iunit);
    ibreak = 0;
    // The last qualifying record in file order wins, so "most recent" relies on the records
    // standing in rising order of break point.
    while (readRecord(iunit, rec))
        if (rec.f > kNoF && rec.p < crit && rec.point <= latest) ibreak = rec.point;
    REW(iunit, 0);

    // The template and row writers print to LUOUT, so it is pointed at the details report for the
    // table and given back at the end.
    const int kept = FSV.LUOUT;
    FSV.LUOUT = LU_DETAILS;
    int line = templatePage(PAGE_CONSTANCY);
    PRTS1T(4, 1, 0, 4, line);  // the row pattern is left in TXTBUF
    const std::string pattern = FSV.TXTBUF;
    while (readRecord(iunit, rec)) {
        // Each row starts from the clean pattern; otherwise the star or an "NA" of one row would
        // carry over into the next.
        FSV.TXTBUF = pattern;
        putField(kBreakField, {rec.point});
        int year = 0, period = 0;
        PRTS2(rec.point, year, period);
        // Period 0 prints the year alone, in eight columns from the date field's first, without
        // the field's own format.
        if (period == 0) text::putAt(FSV.TXTBUF, DFR.ICOLB(kDateField), fmt::write("(I8)", {year}));
        else putField(kDateField, {year, std::string("/"), period});
        // An F of exactly 0 shows as NA, while a tiny one up to kNoF is printed but can't be
        // chosen as the break.
        if (rec.f != 0.0) {
            putField(kFField, {rec.f});
            putField(kPField, {rec.p});
            if (rec.point == ibreak) text::putAt(FSV.TXTBUF, kMarkColumn, "*");
        } else {
            putNotAvailable(kFField);
            text::putAt(FSV.TXTBUF, 58, "NA");
        }
        writeTextLine();
    }
    for (int k = 0; k < 2; ++k) bothUnits("");
    std::string summary;
    if (ibreak != 0) {
        summary = "* INDICATES THE MOST RECENT SIGNIFICANT  BREAK POINT:     % SIGNIFICANCE LEVEL.";
        // Level 95 prints as 5 in columns 55 to 58, the blanks before the percent sign. This is
        // the level of the whole search, not each point's share.
        text::putAt(summary, 55, fmt::write("(I4)", {100 - level}));
    } else {
        summary = "          NO SIGNIFICANT BREAK POINTS AT THE:     % SIGNIFICANCE LEVEL.";
        text::putAt(summary, 47, fmt::write("(I4)", {100 - level}));
    }
    bothUnits(summary);
    for (int k = 0; k < 4; ++k) bothUnits("");
    FSV.LUOUT = kept;
}

}  // namespace tamberly
