/*
 * Builds fixed-column records in the caller's buffer and writes them to a unit that is already
 * open. The header takes its date and time from the shared SVC.TSTAMP, which NOW1 refills, so each
 * stamp is copied out before the next call. The rows then reuse the same buffer, which ends up
 * holding the last row.
 */
#include "lite/listing.h"

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "lite/services.h"

namespace vxlite {

namespace fmt = tamberly::fmt;
namespace text = tamberly::text;

namespace {

// Year and period of observation iobs; annual data keep the period they have.
void periodOf(int iobs, int nper, int year0, int period0, int& year, int& period) {
    PRTS22(iobs, year, period, nper, year0, period0);
    if (nper <= 1) period = period0;
}

}  // namespace

void LITEPRT(const double* forecasts, const double* lower, const double* upper, int iunit, std::string& line,
             int NOB, int NF, int nper, int& year, int& period, std::string_view name) {
    if (line.size() < 120) line.resize(120, ' ');
    int mode = 2;
    NOW1(mode);
    text::putAt(line, 1, SVC.TSTAMP.substr(15, 10));
    mode = 1;
    NOW1(mode);
    text::putAt(line, 12, SVC.TSTAMP.substr(15, 10));
    text::putAt(line, 38, text::fixed(" velxlite      FORECAST VALUES & L/U LIMITS", 43));
    // Goes in after the title, whose text would overwrite it: columns 48-51 fall in the title's
    // blanks between columns 47 and 52.
    text::putAt(line, 48, fmt::write("(I4)", {NF}));
    tamberly::io::writeLine(iunit, line.substr(0, 80));

    // The start is copied because the next call overwrites year and period; each row still counts
    // from the first observation, at NOB + j.
    const int year0 = year, period0 = period;
    periodOf(NOB + 1, nper, year0, period0, year, period);
    for (int j = 1; j <= NF; ++j) {
        int y = 0, p = 0;
        periodOf(NOB + j, nper, year0, period0, y, p);
        line.assign(120, ' ');
        text::putAt(line, 1, nper == 1 ? fmt::write("(I4)", {y}) : fmt::write("(I4,'/',I3)", {y, p}));
        text::putAt(line, 10, fmt::write("(F25.10)", {forecasts[j - 1]}));
        text::putAt(line, 35, fmt::write("(F25.10)", {lower[j - 1]}));
        text::putAt(line, 60, fmt::write("(F25.10)", {upper[j - 1]}));
        text::putAt(line, 86, text::fixed(name, 22));
        tamberly::io::writeLine(iunit, line.substr(0, 120));
    }
}

}  // namespace vxlite
