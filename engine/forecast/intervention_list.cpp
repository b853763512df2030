// INTEV: INTRVENT.HTM, <series>.OUT and the per-series lists.
#include "engine/forecast/intervention_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/html_page.h"
#include "engine/forecast/observation_dates.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

constexpr int LU_LIST = 95;
constexpr int LU_PULSES = 1;
constexpr int LINE_WIDTH = 144;
constexpr int OUT_WIDTH = 80;
constexpr double OTHER_KIND = -9999.0;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
// rfind with position 0 can match only at the start of the name, so this is a prefix test and not
// a search.
bool isListed(const std::string& name) { return name.rfind("I~", 0) == 0; }

// The longest labels take 21 characters, so a label put at column 42 ends by column 62 and leaves
// the comma at 63 in place.
const char* label(char kind) {
    switch (kind) {
        case 'P': return "<B>   PULSE     </B> ";
        case 'S': return "<B>SEASONAL PULSE</B>";
        case 'L': return "<B>   LEVEL     </B>";
        case 'T': return "<B> TIME TREND</B> ";
        default: return "";
    }
}

// Small whole numbers are exact in a double, which lets writePulseList pick out the pulses with ==
// 1.
double kindCode(char kind) {
    switch (kind) {
        case 'P': return 1;
        case 'L': return 2;
        case 'S': return 3;
        case 'T': return 4;
        default: return OTHER_KIND;
    }
}

// The list line of input k, its name as the series table holds it.
std::string listLine(int k) {
    const std::string& name = SER.SERNAM(at(k));
    int year = 0, period = 0;
    dateOfObservationInUse(interventionObservation(name), year, period);
    // Columns count from 1 on a blank line. readBack takes the values from these same columns, so
    // a field moved here must be moved there too.
    std::string line(LINE_WIDTH, ' ');
    text::putAt(line, 1, text::fixed(name, NAME_LENGTH));
    text::putAt(line, 24, ",");
    // annual data have no period of the year: the year alone
    text::putAt(line, 25, period == 0 ? fmt::write("(I4)", {year})
                                      : fmt::write("(I4,A1,I3)", {year, std::string("/"), period}));
    // A name of two characters has no kind letter. The blank used instead gets an empty label here
    // and OTHER_KIND from kindCode.
    const char kind = name.size() > 2 ? name[2] : ' ';
    text::putAt(line, 34, std::string(1, kind) + ",");
    text::putAt(line, 41, ",");
    text::putAt(line, 42, label(kind));
    text::putAt(line, 63, ",");
    // The field fills columns 66 to 83 and rounds to four significant digits: 123.456 is listed as
    // 123.5, and readBack returns that rounded value.
    text::putAt(line, 66, fmt::write("(G18.4)", {MODTAB.COEF(1, at(k))}));
    text::putAt(line, 141, "<BR>");
    return line;
}

// The line as the page shows it: the name's characters as entities, the
// columns after it where they were while the name fits its field.
std::string pageLine(const std::string& line) {
    // Trailing blanks go before escaping and are put back after it, so they count towards the
    // field width. A name that is longer once escaped is not cut but pushes the later columns
    // right, so values have to be read from the line before it comes here.
    std::string name = text::htmlEscape(text::trimRight(line.substr(0, NAME_LENGTH)));
    if (name.size() < NAME_LENGTH) name.resize(NAME_LENGTH, ' ');
    return name + line.substr(NAME_LENGTH);
}

// col counts from 1. A blank field gives 0, as does text that does not start with a number; strtod
// stops at the first character that cannot belong to the number.
double number(const std::string& line, std::size_t col, std::size_t width) {
    const std::string field = text::trim(line.substr(col - 1, width));
    return field.empty() ? 0.0 : std::strtod(field.c_str(), nullptr);
}

// The values of a list line, read by its columns.
InterventionValues readBack(const std::string& line) {
    InterventionValues v;
    // The name starts in column 1, so its third letter is the kind and columns 4 to 8 are its
    // digits: I~P00012 dated 1987/  4 gives kind 1, period 12, year 1987 and yearPeriod 4. For
    // annual data columns 30 to 32 are blank and yearPeriod is 0.
    v.kind = kindCode(line[2]);
    v.period = number(line, 4, 5);
    v.year = number(line, 25, 4);
    v.yearPeriod = number(line, 30, 3);
    v.coef = number(line, 66, 18);
    return v;
}

// The pulses by coefficient, smallest first, with their own observation numbers.
void writePulseList(const std::vector<InterventionValues>& list) {
    std::vector<InterventionValues> pulses;
    for (const InterventionValues& v : list)
        if (v.kind == 1) pulses.push_back(v);
    // This comes before the open, so without pulses, or with the NOAUX trigger, the .OUT file is
    // not touched.
    if (pulses.empty() || TRG.ITRIGGER(TRIG_NOAUX) == 1) return;
    // The order is by signed value, so -5 comes before 2. Coefficients were rounded by the list
    // line and may tie; the stable sort then keeps data-set order.
    std::stable_sort(pulses.begin(), pulses.end(),
                     [](const InterventionValues& a, const InterventionValues& b) { return a.coef < b.coef; });
    // A negative LOUTST would become a huge length once cast and take in the whole of OUTSTM,
    // hence the floor of 0.
    const std::string stem = text::trimRight(SER.OUTSTM.substr(0, at(std::max(SER.LOUTST, 0))));
    if (!io::open(LU_PULSES, stem + ".OUT")) return;
    std::string head(OUT_WIDTH, ' ');
    text::putAt(head, 1, "\"          PULSE OUTLIER \",\" TYPE \",\"TIME \",\"        SERIES NAME");
    text::putAt(head, 76, "\"");
    io::writeLine(LU_PULSES, head);
    // The output is the last series, at NSERIE; the inputs are 1 to NSERIE - 1, which is why the
    // loops in INTEV stop short of it.
    const std::string output = text::trimRight(SER.SERNAM(at(SER.NSERIE)));
    // TIME counts from the start of the series and not from the kept data: with IOBSBEG 13, a
    // pulse at period 5 is written as 13 + 5 - 1 = 17.
    for (const InterventionValues& v : pulses) {
        std::string line(OUT_WIDTH, ' ');
        text::putAt(line, 1, "\"" + numberField(v.coef, 19, 10));
        text::putAt(line, 26, "\",\"");
        text::putAt(line, 30, "1");
        text::putAt(line, 35, "\",\"");
        // the whole TIME field: observation numbers up to 99999 fit
        text::putAt(line, 38, fmt::write("(I5)", {MLP.IOBSBEG + static_cast<int>(v.period) - 1}));
        text::putAt(line, 43, "\",\"");
        // Cut to 21 characters, the name ends at column 75 at the latest, just before the closing
        // quote.
        text::putAt(line, 55, output.substr(0, 21));
        text::putAt(line, 76, "\"");
        io::writeLine(LU_PULSES, line);
    }
    io::close(LU_PULSES);
}

// Mode 2 has one fixed name for the run; the other modes name the file after the series, and a
// mode other than 2 to 5 falls through to .006.
std::string listFile(int imode) {
    if (imode == 2) return "INTRVENT.HTM";
    const std::string stem = text::trimRight(SER.OUTSTM.substr(0, at(std::max(SER.LOUTST, 0))));
    const char* ext = imode == 3 ? ".003" : imode == 4 ? ".004" : imode == 5 ? ".005" : ".006";
    return stem + ext;
}

}  // namespace

// Goes over the inputs twice: the first pass counts, since the count has to stand at the head of
// the file and the file is opened only if something is listed; the second writes the lines.
std::vector<InterventionValues> INTEV(int imode) {
    std::vector<InterventionValues> list;
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return list;
    Routine routine(fmt::write("(A5,I2)", {"INTEV", imode}));
    int listed = 0, newPulses = 0, newLevels = 0, newSeasonal = 0;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        if (!isListed(name)) continue;
        ++listed;
        if (SER.ISERNO(at(k)) != 0) continue;  // came with the data, not added in this run
        const char kind = name.size() > 2 ? name[2] : ' ';
        newPulses += kind == 'P';
        newLevels += kind == 'L';
        newSeasonal += kind == 'S';
    }
    if (listed == 0) return list;
    // When the file cannot be opened the result is empty in mode 2 as well, and the pulse list is
    // not written either.
    if (!io::open(LU_LIST, listFile(imode))) return list;
    if (imode != 2) {
        // The count covers only series added in this run, while the loop below writes by kind
        // alone, so it need not equal the number of lines that follow.
        io::writeList(LU_LIST, {imode == 3 ? newPulses : imode == 4 ? newLevels : newSeasonal});
    } else {
        // The run's page is a whole page around its lines.
        io::writeLine(LU_LIST, "<html>");
        io::writeLine(LU_LIST, pageHead("INTERVENTIONS"));
        io::writeLine(LU_LIST, "<body>");
    }
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        if (!isListed(name)) continue;
        const char kind = name.size() > 2 ? name[2] : ' ';
        // Modes 3 and 4 pass on this coefficient directly, without the four-digit rounding of the
        // list line.
        const double coef = MODTAB.COEF(1, at(k));
        const int period = interventionObservation(name);
        if (imode == 3) {
            if (kind == 'P') io::writeList(LU_LIST, {coef, period});
        } else if (imode == 4) {
            if (kind == 'L' || kind == 'S') io::writeList(LU_LIST, {coef, period});
        } else if (imode != 5) {
            // Mode 5 gets no lines: its file holds the count and nothing more.
            const std::string line = listLine(k);
            // Read from the plain line, before pageLine can shift its columns, so the caller gets
            // the numbers the page shows.
            if (imode == 2) list.push_back(readBack(line));
            io::writeLine(LU_LIST, pageLine(line));
        }
    }
    if (imode == 2) {
        io::writeLine(LU_LIST, "</body>");
        io::writeLine(LU_LIST, "</html>");
    }
    io::close(LU_LIST);
    if (imode == 2) writePulseList(list);
    return list;
}

}  // namespace tamberly
