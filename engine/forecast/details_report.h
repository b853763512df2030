// HEAD, PRE, PRTS1T, PRTS2: the frame of the details report DETAILS.HTM.
//
// The report is an HTML page of pre-formatted text: the page head (HEAD),
// then sections, each opened by a level-1 heading whose anchor is SECTION
// and the stage digit (PRE). Report routines build their lines by column in
// the shared line FSV.TXTBUF and write them to the current report unit
// FSV.LUOUT. A table starts by loading its page of the template table
// (PRTS1T): the field layout into ICOLB/ICOLE/CFMTS and the heading lines
// onto the report; each row is then filled field by field (putField,
// putNotAvailable) and written (writeTextLine).
//
// The section counter is RPT.NDSECT, the stage digit of the next heading
// MBS.ISTAGE, the version stamp RPT.VERTXT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array1.h"
#include "engine/core/format.h"

namespace tamberly {

constexpr int REPORT_FIELDS = 35;     // value fields of a template page at most
constexpr int REPORT_WIDTH = 80;      // characters of a report line
constexpr int LU_DETAILS = 14;        // unit of DETAILS.HTM

struct DetailsFrameArea {
    int NHEAD = 0;                            // head counter: model building clears it before a series' first head, HEAD raises it
    Array1<int, REPORT_FIELDS> ICOLB;         // first column of each value field of the loaded template page
    Array1<int, REPORT_FIELDS> ICOLE;         // last column of each value field
    Array1<std::string, REPORT_FIELDS> CFMTS; // run-time format of each field, 20 characters

    DetailsFrameArea() { CFMTS.fill(std::string(20, ' ')); }
};

extern DetailsFrameArea DFR;

// Writes the page head to LUOUT: itag 0 for DETAILS.HTM, 1 for STAT.HTM
// and ROBUST.TXT (the section link is then written itag times).
void HEAD(int itag);

// imode 1 closes the previous section and opens the next one, headed by
// the stage MBS.ISTAGE; any other imode writes nothing. In quiet mode (IMODE
// 1 or MUTE.ZMT) every call writes a one-blank line instead.
void PRE(int imode);

// Loads nspec field layouts from template line iline on, skips
// nskip lines, writes nhead fixed lines to LUOUT and leaves the next
// template line (the row pattern) in TXTBUF; iline moves past every line
// consumed. With nhead 0 nothing is written and TXTBUF keeps the last line
// read. ialt is the caller's choice of title, kept for the trace only.
void PRTS1T(int nspec, int nskip, int ialt, int nhead, int& iline);

// Year and period of observation iobs of the working data set.
void PRTS2(int iobs, int& iyear, int& iper);

// Field k: the values written with its format into its columns of TXTBUF,
// cut to the field; or "NA" in the field's first two columns, the rest of
// it blank.
void putField(int k, fmt::Items values);
void putNotAvailable(int k);

// Template line `line` into TXTBUF (a blank line outside the table).
void loadTemplateRow(int line);
// `source` over `buffer`, cut to its width or padded with blanks.
void copyPadded(std::string& buffer, std::string_view source);

// A line to the report unit as it stands; the first 80 characters of TXTBUF.
void writeReportLine(std::string_view line);
void writeTextLine();
// A line to the report unit without its trailing blanks, as page text.
void writeReportText(std::string_view line);

}  // namespace tamberly
