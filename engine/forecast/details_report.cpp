// HEAD, PRE, PRTS1T, PRTS2 and the field helpers of the report tables.
#include "engine/forecast/details_report.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/html_page.h"
#include "engine/forecast/report_state.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

DetailsFrameArea DFR;

namespace {

constexpr std::size_t kHeadWidth = 96;     // characters of the head line
constexpr std::size_t kHeadingWidth = 62;  // characters of a section heading
constexpr std::size_t kInputTextWidth = 64;

const std::string kBlankLine(REPORT_WIDTH, ' ');

// A field's columns and edit as a template row gives them.
struct TemplateField {
    int first = 0;
    int last = 0;
    std::string format;  // 20 characters
};

// The field of template line `line`, read again only when that line's text
// has changed: every model report reads the same few lines again.
const TemplateField& templateField(int line, const std::string& row) {
    struct Known {
        std::string row;
        TemplateField field;
        bool read = false;
    };
    static thread_local std::array<Known, TEMPLATE_LINES + 1> known;
    Known& entry = known[static_cast<std::size_t>(std::clamp(line, 0, TEMPLATE_LINES))];
    if (!entry.read || entry.row != row) {
        entry.row = row;
        entry.read = true;
        std::string format;
        fmt::read("(I2,1X,I2,1X,A)", row, {&entry.field.first, &entry.field.last, &format});
        entry.field.format = text::fixed(format, 20);
    }
    return entry.field;
}

// What a field keeps: its format and layout, and the texts of single
// numbers it gave lately, by the number's bits.
struct KeptText {
    int kind = 0;  // 0 none, 1 an integer, 2 a real
    std::uint64_t bits = 0;
    std::string text;
};
struct KnownField {
    std::string format;
    fmt::Layout layout;
    std::array<KeptText, 32> kept;
    std::string other;  // the text of anything else, made each time
};

// Kept out of line and handed its field: inlined, the field would be found
// in the thread's table again after every call out of it.
[[gnu::noinline]] const std::string& fieldText(KnownField& field, const std::string& format, fmt::Items values) {
    if (field.format != format) {
        field.format = format;
        field.layout = fmt::Layout(text::trimmed(field.format));
        for (KeptText& kept : field.kept) kept.kind = 0;
    }
    const fmt::Value* number = values.size() == 1 ? values.begin() : nullptr;
    if (!number || std::holds_alternative<std::string>(number->v)) {
        field.other = fmt::write(field.layout, values);
        return field.other;
    }
    const int kind = std::holds_alternative<double>(number->v) ? 2 : 1;
    const std::uint64_t bits = kind == 2 ? std::bit_cast<std::uint64_t>(std::get<double>(number->v))
                                         : static_cast<std::uint64_t>(std::get<long long>(number->v));
    KeptText& kept = field.kept[((bits + static_cast<std::uint64_t>(kind)) * 0x9E3779B97F4A7C15ULL) >> 59];
    if (kept.kind != kind || kept.bits != bits) {
        kept.text = fmt::write(field.layout, values);
        kept.kind = kind;
        kept.bits = bits;
    }
    return kept.text;
}

// Field k's text of the values: its layout looked up again only when its
// format has changed, and the texts of single numbers it gave lately kept
// by the number's bits. Report rows mostly repeat a count, a lag or an
// estimate printed before; the kept texts go with the format.
const std::string& fieldText(std::size_t k, fmt::Items values) {
    static thread_local std::array<KnownField, REPORT_FIELDS + 1> known;
    return fieldText(known[k], DFR.CFMTS(k), values);
}

void emptyLines(int n) {
    for (int i = 0; i < n; ++i) writeReportLine("");
}

// The run's input name for the head line: the first line of CURRENT.INP
// when that trigger is in force, else "Z"; under ROLLING.ZMT "ROLLING" cut
// or padded to the same length.
std::string inputText() {
    std::string textOut = "Z";
    if (TRG.ITRIGGER(TRIG_CURRENT_INP) == 1) {
        int unit = 0;
        FIOGTU(unit);
        if (unit != 0) {
            SESAME(unit, "CURRENT.INP");
            std::string first;
            if (IRETC == RC_OK && io::readLine(unit, first)) {
                const std::string fixed = text::fixed(first, kInputTextWidth);
                const int last = STREND(fixed, static_cast<int>(kInputTextWidth));
                if (last > 0) textOut = fixed.substr(0, static_cast<std::size_t>(last));
            }
            FILECL(unit, 0, 0);
        }
    }
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) textOut = text::fixed("ROLLING", textOut.size());
    return textOut;
}

std::string stampLine(int mode) {
    NOW1(mode);
    std::string line = kBlankLine;
    text::putAt(line, 47, FSV.TSTAMP, 26);
    return line;
}

// The heading of a section: anchor SECTION and the stage digit, the digit
// again in column 32 and, for stages 2 to 7, the stage's title over it.
std::string sectionHeading(int stage) {
    static constexpr const char* kTitles[] = {
        "ITERATIVELY REVISING MODEL  ", "ITERATIVELY REVISING MODEL  ", "TESTING PARAMETERS          ",
        "VALIDATING ASSUMPTIONS      ", "ESTIMATING SUFFICIENT MODEL ", "FORECASTING WITH FINAL MODEL"};
    std::string heading(kHeadingWidth, ' ');
    text::putAt(heading, 1, "<h1><a name=\"SECTION \">");
    text::putAt(heading, 54, "</a></h1>");
    const std::string digit = fmt::write("(I1)", {stage});
    text::putAt(heading, 21, digit);
    text::putAt(heading, 32, digit);
    if (stage >= 2 && stage <= 7) text::putAt(heading, 24, kTitles[stage - 2]);
    return heading;
}

const std::string& templateLine(int iline) {
    static const std::string blank(TEMPLATE_WIDTH, ' ');
    if (iline < 1 || iline > TEMPLATE_LINES) return blank;
    return RPT.TPLTAB(static_cast<std::size_t>(iline));
}

bool validField(int k) {
    if (k < 1 || k > REPORT_FIELDS) return false;
    const int b = DFR.ICOLB(static_cast<std::size_t>(k));
    const int e = DFR.ICOLE(static_cast<std::size_t>(k));
    return b >= 1 && e >= b && e <= static_cast<int>(FSV.TXTBUF.size());
}

}  // namespace

void loadTemplateRow(int line) { copyPadded(FSV.TXTBUF, templateLine(line)); }

void copyPadded(std::string& buffer, std::string_view source) {
    // in place: the buffer keeps its width and needs no new storage
    const std::size_t n = std::min(source.size(), buffer.size());
    std::copy_n(source.data(), n, buffer.data());
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(), ' ');
}

void writeReportText(std::string_view line) {
    const std::string_view text = text::significant(line);
    if (text::needsEscape(text)) writeReportLine(text::htmlEscape(text));
    else writeReportLine(text);
}

void writeReportLine(std::string_view line) { io::writeLine(FSV.LUOUT, line); }

void writeTextLine() { writeReportLine(std::string_view(FSV.TXTBUF).substr(0, REPORT_WIDTH)); }

// HEAD: in NHEAD, the trigger flags of CURRENT.INP and ROLLING.ZMT, OUTSTM,
// IMODE0, ICTLFL, the version stamp and the clock; out NHEAD raised,
// NDSECT 1, the head lines on LUOUT ending inside an open pre block, the
// last of them the note of a call's run again without the weekly level.
void HEAD(int itag) {
    std::string name = text::fixed("HEAD", 12);
    text::putAt(name, 5, fmt::write("(I3.3)", {itag}), 3);
    Routine routine(name);
    ++DFR.NHEAD;
    TRC.LINE.assign(TRC.LINE.size(), ' ');
    RPT.NDSECT = 1;
    const std::string stem = SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)));
    writeReportLine("<html>");
    writeReportLine(pageHead("VELTRIX " + stem));
    for (const char* l : {"<body>", "<pre>"}) writeReportLine(l);

    std::string head = std::string(kHeadWidth, ' ');
    text::putAt(head, 2, text::fixed(RPT.VERTXT, 30));
    text::putAt(head, 50, stem + " " + inputText());
    text::putAt(head, 32, TRG.ICTLFL == 1 ? " USER RULES " : " ZMT RULES  ");
    text::putAt(head, 45, fmt::write("(I3.3)", {ENT.IMODE0 + 70}));
    writeReportLine(text::htmlEscape(head.substr(0, kHeadWidth)));
    emptyLines(6);

    writeReportLine(kBlankLine);
    writeReportLine(stampLine(1));
    writeReportLine(stampLine(2));
    writeReportLine("</pre>");
    emptyLines(2);
    std::string link = "<h2><a href=#section >Section               </a></h2>";
    text::putAt(link, 31, fmt::write("(I1)", {DFR.NHEAD}));
    for (int i = 0; i < std::max(itag, 1); ++i) writeReportLine(link);
    writeReportLine(kBlankLine);
    writeReportLine("<pre>");
    writeReportLine("</pre>");
    for (int i = 0; i < 4; ++i) writeReportLine(kBlankLine);
    emptyLines(6);
    // Where the section link above leads: the report text that follows.
    writeReportLine("<a name=\"section\"></a>");
    writeReportLine("<pre>");
    if (ENT.withoutWeeklyLevel) {
        writeReportLine(" THE WEEKLY FIT EXPLAINED NOTHING (2364): THIS IS THE RUN WITHOUT THE WEEKLY LEVEL,");
        writeReportLine(" AS THE TRIGGER FILE NOWEEKLY.ZMT WOULD MAKE IT.");
    }
}

// PRE: in IMODE, the MUTE.ZMT flag, NDSECT, ISTAGE; out NDSECT raised when
// a section opens, TXTBUF's first 62 characters cleared or holding the
// heading.
void PRE(int imode) {
    Routine routine("PRE");
    if (ENT.IMODE == 1 || TRG.ITRIGGER(TRIG_MUTE) == 1) {
        writeReportLine(" ");
        return;
    }
    text::putAt(FSV.TXTBUF, 1, std::string(kHeadingWidth, ' '));
    if (imode != 1) return;
    // The head leaves its text block open (NDSECT 1): the first section
    // closes it as every later one closes its predecessor's.
    if (RPT.NDSECT >= 1) writeReportLine(text::fixed("</pre>", kHeadingWidth));
    ++RPT.NDSECT;
    const std::string heading = sectionHeading(MBS.ISTAGE);
    FSV.TXTBUF.replace(0, heading.size(), heading);
    writeReportLine(heading);
    writeReportLine("<pre>");
    writeReportLine(std::string(kHeadingWidth, ' '));
}

// PRTS1T: in the template table; out ICOLB/ICOLE/CFMTS(1..nspec), the
// heading lines on LUOUT, TXTBUF, iline.
void PRTS1T(int nspec, int nskip, int /*ialt*/, int nhead, int& iline) {
    Routine routine("PRTS1T");
    for (int k = 1; k <= nspec; ++k, ++iline) {
        loadTemplateRow(iline);
        if (k > REPORT_FIELDS) continue;
        const TemplateField& field = templateField(iline, FSV.TXTBUF);
        DFR.ICOLB(static_cast<std::size_t>(k)) = field.first;
        DFR.ICOLE(static_cast<std::size_t>(k)) = field.last;
        DFR.CFMTS(static_cast<std::size_t>(k)) = field.format;
    }
    iline += nskip;
    if (nhead <= 0) return;
    for (int i = 0; i < nhead; ++i, ++iline) writeReportLine(templateLine(iline).substr(0, REPORT_WIDTH));
    loadTemplateRow(iline);
    ++iline;
}

void PRTS2(int iobs, int& iyear, int& iper) {
    Routine routine("PRTS2");
    PRTS22(iobs, iyear, iper, SER.NPER, SER.IYEAR0, SER.IPER0);
}

void putField(int k, fmt::Items values) {
    if (!validField(k)) return;
    const auto at = static_cast<std::size_t>(k);
    const std::size_t width = static_cast<std::size_t>(DFR.ICOLE(at) - DFR.ICOLB(at) + 1);
    const std::string& written = fieldText(at, values);
    // the text over the field's columns, cut to them or padded with blanks
    char* field = FSV.TXTBUF.data() + (DFR.ICOLB(at) - 1);
    const std::size_t n = std::min(written.size(), width);
    std::copy_n(written.data(), n, field);
    std::fill(field + n, field + width, ' ');
}

void putNotAvailable(int k) {
    if (!validField(k)) return;
    const auto at = static_cast<std::size_t>(k);
    const std::size_t width = static_cast<std::size_t>(DFR.ICOLE(at) - DFR.ICOLB(at) + 1);
    FSV.TXTBUF.replace(static_cast<std::size_t>(DFR.ICOLB(at) - 1), width, text::fixed("NA", width));
}

}  // namespace tamberly
