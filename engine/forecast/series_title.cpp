// S1HCOM, PRTS1H: the series title block of the report pages.
#include "engine/forecast/series_title.h"

#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/model/bjmain.h"

namespace tamberly {

namespace {

constexpr int kNameText = 26;  // name (21) and type word (5)

void writeRow() {
    const std::string_view row = std::string_view(FSV.TXTBUF).substr(0, REPORT_WIDTH);
    if (text::needsEscape(row)) writeReportLine(text::htmlEscape(row));
    else writeReportLine(row);
}

// The 10-character when-text of an intervention at observation index.
std::string interventionDate(int index) {
    if (DSN.IDAY0 >= 0) {
        int m = 0, d = 0, y = 0;
        FINDDATE(DSN.IDAY0 + MLP.IOBSBEG + index - 1, m, d, y);
        return text::fixed(fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {m, std::string("/"), d, std::string("/"), y - 2000}), 10);
    }
    if (SER.NPER == 52 || SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return std::string(10, ' ');
    int year = 0, period = 0;
    PRTS22(index, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    if (year > 9999 || period > 9999) return text::fixed(fmt::write("(I10)", {index}), 10);
    if (SER.NPER == 1) return text::fixed(fmt::write("(I4)", {year}), 10);
    return text::fixed(fmt::write("(I4,A1,I3)", {year, std::string("/"), period}), 10);
}

// Input k's row of the title block over the template row in TXTBUF.
void fillInputRow(int k, int iout) {
    S1HCOM(k, iout);
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    if (name.rfind("I~", 0) == 0) text::putAt(FSV.TXTBUF, 14, ":  NEWLY IDENTIFIED VARIABLE", 28);
    else if (name.rfind("FIXED_DAY", 0) == 0) text::putAt(FSV.TXTBUF, 14, ":  VERY SPECIAL DAY VARIABLE", 28);
}

// Input k's row as fillInputRow makes it, kept by what makes it: the
// template row, the two fields' layout, the input's number and name. Every
// estimation report of a wide model lists all its inputs again; an
// intervention's row, dated by the data in use, is made each time.
void writeInputRow(int k, int iout) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    if (!interventionWord(name).empty()) {
        fillInputRow(k, iout);
        writeRow();
        return;
    }
    struct Known {
        std::string pattern, name, format;  // what made the row
        int first = 0, last = 0, column = 0;
        std::string filled;  // TXTBUF with the row
        bool made = false;
    };
    static thread_local std::vector<Known> known;
    if (known.size() <= static_cast<std::size_t>(k)) known.resize(static_cast<std::size_t>(k) + 1);
    Known& row = known[static_cast<std::size_t>(k)];
    if (!row.made || row.pattern != FSV.TXTBUF || row.name != name || row.format != DFR.CFMTS(1) ||
        row.first != DFR.ICOLB(1) || row.last != DFR.ICOLE(1) || row.column != DFR.ICOLB(2)) {
        row.pattern = FSV.TXTBUF;
        row.name = name;
        row.format = DFR.CFMTS(1);
        row.first = DFR.ICOLB(1);
        row.last = DFR.ICOLE(1);
        row.column = DFR.ICOLB(2);
        fillInputRow(k, iout);
        row.filled = FSV.TXTBUF;
        row.made = true;
    } else {
        FSV.TXTBUF = row.filled;
    }
    writeRow();
}

}  // namespace

std::string interventionWord(const std::string& name) {
    if (name.rfind("I~", 0) != 0 || name.size() < 3) return {};
    switch (name[2]) {
        case 'P': return "PULSE";
        case 'D': return "DYN P";
        case 'L': return "LEVEL";
        case 'S': return "SEASP";
        case 'T': return "TIME ";
        default: return {};
    }
}

void S1HCOM(int iser, int iout) {
    const int k = iser == 0 ? iout : iser;
    const std::string label = iser == 0 ? "Y" : "X" + std::to_string(iser);
    putField(1, {text::fixed(label, 4)});
    // a label wider than its field ends where the field ends, never cut
    const int first = DFR.ICOLB(1), last = DFR.ICOLE(1);
    const int width = static_cast<int>(label.size());
    if (first >= 1 && width > last - first + 1 && last - width + 1 >= 1)
        text::putAt(FSV.TXTBUF, static_cast<std::size_t>(last - width + 1), label);
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    const std::string word = interventionWord(name);
    std::string nameText = text::fixed(name, 21);
    if (!word.empty()) {
        int index = 0;
        fmt::read("(BN,I5)", text::fixed(name, 8).substr(3, 5), {&index});
        nameText = text::fixed(name.substr(0, 8) + " " + interventionDate(index), 21);
    }
    const int column = DFR.ICOLB(2);
    if (column >= 1) text::putAt(FSV.TXTBUF, static_cast<std::size_t>(column), text::fixed(nameText + text::fixed(word, 5), kNameText));
}

void PRTS1H(int& iline, int iser, int iout) {
    Routine routine("PRTS1H");
    if (iser == iout) iser = 0;
    loadTemplateRow(iline);
    writeRow();
    loadTemplateRow(iline + 1);
    S1HCOM(iser, iout);
    writeRow();
    if (iser == 0 && iout > 1) {
        for (int k = 1; k < iout; ++k) {
            loadTemplateRow(iline + 2);
            if (k > 1 && DFR.ICOLB(1) > 1) text::putAt(FSV.TXTBUF, 1, std::string(static_cast<std::size_t>(DFR.ICOLB(1) - 1), ' '));
            writeInputRow(k, iout);
        }
    }
    loadTemplateRow(iline + 3);
    writeRow();
    iline += 4;
    writeReportLine("");
    writeReportLine("");
}

}  // namespace tamberly
