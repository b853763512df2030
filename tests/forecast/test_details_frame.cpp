// The frame of DETAILS.HTM and the template table: the page index, the
// field layouts, the page printer, the field formats against
// gfortran, the head and the section headings.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "engine/forecast/details_report.h"
#include "engine/forecast/template_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::fixtureLines;
using vxtest::rawLines;

namespace {

constexpr int kReportUnit = 63;

class DetailsFrame : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MAKEBJ1A();
        dataSet({"SALES"}, 24, 12, 2023, 1);
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
    }
    Lines report() {
        io::close(kReportUnit);
        return rawLines("REPORT.TXT");
    }
    static const std::string& line(int n) { return RPT.TPLTAB(static_cast<std::size_t>(n)); }
};

TEST_F(DetailsFrame, IndexGivesEveryPagesFirstLine) {
    const int first[TEMPLATE_PAGES] = {20, 46, 89, 108, 150, 122, 0, 194, 0, 226, 255, 290, 318, 346, 0, 395, 0, 413, 434};
    for (int page = 1; page <= TEMPLATE_PAGES; ++page) EXPECT_EQ(templatePage(page), first[page - 1]) << page;
    EXPECT_EQ(line(7), std::string(TEMPLATE_WIDTH, ' '));
    EXPECT_EQ(templatePage(0), 0);
    EXPECT_EQ(templatePage(20), 0);
}

// Every field layout reads with "(I2,1X,I2,1X,A)" into a field of
// the 80-column line and a format the edit formats accept.
TEST_F(DetailsFrame, EveryFieldLayoutIsUsable) {
    const std::regex layout("^\\d\\d,\\d\\d,.*");
    int layouts = 0, texts = 0;
    for (int n = TEMPLATE_PAGES + 1; n <= TEMPLATE_LINES; ++n) {
        ASSERT_EQ(line(n).size(), static_cast<std::size_t>(TEMPLATE_WIDTH)) << n;
        if (line(n) == std::string(TEMPLATE_WIDTH, ' ')) continue;
        if (!std::regex_match(line(n), layout)) {
            ++texts;
            continue;
        }
        ++layouts;
        int first = 0, last = 0;
        std::string format;
        ASSERT_EQ(fmt::read("(I2,1X,I2,1X,A)", line(n), {&first, &last, &format}), fmt::ReadStatus::Ok) << n;
        EXPECT_TRUE(first >= 1 && first <= last && last <= 80) << n << ": " << first << "-" << last;
        EXPECT_TRUE(fmt::valid(text::trim(format))) << n << ": " << format;
    }
    EXPECT_EQ(layouts, 120);
    EXPECT_EQ(texts, 174);
    EXPECT_EQ(text::trimRight(line(26)), "52,56,(I5)");
    // The simulated series' seed, period and value fields end on the digits of their pattern lines.
    EXPECT_EQ(text::trimRight(line(395)), "36,43,(I8)");
    EXPECT_EQ(line(400)[42], '3');
    EXPECT_EQ(text::trimRight(line(397)), "39,52,(F14.4)");
    EXPECT_EQ(line(405).substr(40, 10), "4567890123");
    EXPECT_EQ(text::trimRight(line(172)), "17,18, (A)");
    EXPECT_EQ(text::trimRight(line(120)), "                             *                                    *");
    EXPECT_EQ(text::trimRight(line(352)), " TIME  DATE     LOWER 80%  UPPER 80%     FORECAST     ACTUAL     RESIDUAL    %");
}

// An index line rewritten between two look-ups gives its new first line,
// the old text its old one again.
TEST_F(DetailsFrame, PageIndexIsReadAsItStands) {
    const std::string kept = line(PAGE_ACF_TABLE);
    EXPECT_EQ(templatePage(PAGE_ACF_TABLE), 89);
    RPT.TPLTAB(static_cast<std::size_t>(PAGE_ACF_TABLE)) = text::fixed(" 120", TEMPLATE_WIDTH);
    EXPECT_EQ(templatePage(PAGE_ACF_TABLE), 120);
    RPT.TPLTAB(static_cast<std::size_t>(PAGE_ACF_TABLE)) = text::fixed("  x", TEMPLATE_WIDTH);
    EXPECT_EQ(templatePage(PAGE_ACF_TABLE), 0);
    RPT.TPLTAB(static_cast<std::size_t>(PAGE_ACF_TABLE)) = kept;
    EXPECT_EQ(templatePage(PAGE_ACF_TABLE), 89);
}

TEST_F(DetailsFrame, TableAfterTheHolidayScratchUseShowsItsHeadings) {
    RPT.TPLTAB.fill(std::string(TEMPLATE_WIDTH, '9'));
    MAKEBJ1A();
    EXPECT_EQ(templatePage(PAGE_ACF_TABLE), 89);
    EXPECT_EQ(text::trimRight(line(103)), "      LAG   ACF    STND.     T-    CHI-SQUARE &    PACF    STND.     T-");
}

TEST_F(DetailsFrame, PagePrinterLoadsFieldsPrintsHeadingsAndLeavesTheRowPattern) {
    int iline = templatePage(PAGE_ACF_BARS);
    PRTS1T(7, 3, 0, 2, iline);
    EXPECT_EQ(iline, 121);
    EXPECT_EQ(DFR.ICOLB(4), 30);
    EXPECT_EQ(DFR.ICOLE(4), 39);
    EXPECT_EQ(DFR.CFMTS(5), text::fixed("(F8.3)", 20));
    EXPECT_EQ(FSV.TXTBUF.substr(0, 81), line(120));

    // No headings: nothing printed; no field layouts: the fields stay.
    int again = 89;
    PRTS1T(0, 0, 0, 0, again);
    EXPECT_EQ(again, 89);
    EXPECT_EQ(DFR.ICOLB(4), 30);
    const Lines lines = report();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line(118).substr(0, 80));
    EXPECT_EQ(lines[1], std::string(80, ' '));
}

// A field is read from the row as it stands: a row rewritten between two
// pages gives its new columns and edit, the old text its old ones again.
TEST_F(DetailsFrame, PagePrinterReadsTheFieldOfTheRowAsItStands) {
    const int first = templatePage(PAGE_ACF_BARS);
    const std::string kept = line(first + 3);
    int iline = first;
    PRTS1T(7, 3, 0, 0, iline);
    EXPECT_EQ(DFR.ICOLB(4), 30);
    RPT.TPLTAB(static_cast<std::size_t>(first + 3)) = text::fixed("41,47,(F7.2)", TEMPLATE_WIDTH);
    iline = first;
    PRTS1T(7, 3, 0, 0, iline);
    EXPECT_EQ(DFR.ICOLB(4), 41);
    EXPECT_EQ(DFR.ICOLE(4), 47);
    EXPECT_EQ(DFR.CFMTS(4), text::fixed("(F7.2)", 20));
    RPT.TPLTAB(static_cast<std::size_t>(first + 3)) = kept;
    iline = first;
    PRTS1T(7, 3, 0, 0, iline);
    EXPECT_EQ(DFR.ICOLB(4), 30);
    EXPECT_EQ(DFR.ICOLE(4), 39);
}

// A field filled again and again: each text is the value's under the
// field's format as it stands, after the value, its type or the format
// changed (the same bits as an integer and as a real, minus zero, more
// values than are kept, a format changed between two equal values).
TEST_F(DetailsFrame, FieldTextFollowsTheValueAndTheFormat) {
    DFR.ICOLB(1) = 11;
    DFR.ICOLE(1) = 22;
    std::vector<fmt::Value> values = {0, 0.0, -0.0, 5, 5.0, 0.125, -0.125, 1e30, 7, 0.125};
    for (int i = 0; i < 80; ++i) values.emplace_back(0.001 * i);
    for (int i = 0; i < 80; ++i) values.emplace_back(0.001 * i);
    for (const char* format : {"(F12.4)", "(G12.5)", "(F12.4)", "(I12)"}) {
        DFR.CFMTS(1) = text::fixed(format, 20);
        for (const fmt::Value& v : values) {
            FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
            putField(1, {v});
            EXPECT_EQ(FSV.TXTBUF.substr(10, 12), text::fixed(fmt::write(format, {v}), 12)) << format;
        }
    }
}

// Rows of the ACF table and of the fitted-values table filled field by
// field, against the same rows written by gfortran's internal writes.
TEST_F(DetailsFrame, FieldFormatsMatchFortran) {
    const Lines expected = fixtureLines("details_rows.txt");
    const double se = 1 / std::sqrt(50.0);

    int iline = templatePage(PAGE_ACF_TABLE);
    PRTS1T(10, 3, 0, 0, iline);
    FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
    putField(1, {3});
    putField(3, {0.4523});
    putField(4, {0.1234});
    putField(5, {0.4523 / 0.1234});
    putField(6, {15.678});
    putField(7, {0.0013});
    putField(8, {-0.2345});
    putField(9, {se});
    putField(10, {-0.2345 * std::sqrt(50.0)});
    EXPECT_EQ(FSV.TXTBUF.substr(0, 80), expected[0]);

    FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
    putField(1, {2});
    putField(3, {-0.05});
    putField(4, {0.0});
    putNotAvailable(5);
    putField(6, {1.25});
    putField(8, {0.1});
    putField(9, {se});
    putField(10, {0.1 * std::sqrt(50.0)});
    FSV.TXTBUF.replace(42, 7, "  NA   ");
    EXPECT_EQ(FSV.TXTBUF.substr(0, 80), expected[1]);

    iline = templatePage(PAGE_FITTED);
    PRTS1T(7, 0, 0, 0, iline);
    FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
    putField(1, {25});
    putField(2, {2024, "/", 1});
    putField(3, {1.0});
    putField(4, {120.0});
    putField(5, {112.875});
    putField(6, {7.125});
    putField(7, {5.9375});
    EXPECT_EQ(FSV.TXTBUF.substr(0, 80), expected[3]);
}

TEST_F(DetailsFrame, HeadOfTheDetailsReport) {
    ENT.IMODE0 = 2;
    DFR.NHEAD = 0;
    HEAD(0);
    const Lines lines = report();
    std::string headLine = std::string(1, ' ') + "     VERSION: 06/24/2017 09:25" + " ZMT RULES  " + " 072" +
                           std::string(2, ' ') + "SALES Z";
    headLine.resize(96, ' ');
    const std::string blank80(80, ' ');
    std::string time = blank80, date = blank80;
    time.replace(46, 26, "          Time=10:30:20   ");
    date.replace(46, 26, "          Date=03/07/2026 ");
    // The head names the character set and the page; the section link
    // leads to the anchor before the report text.
    const Lines expected = {"<html>",
                            "<head><meta charset=\"windows-1252\"><title>VELTRIX SALES</title></head>",
                            "<body>", "<pre>", headLine, "", "", "", "", "", "", blank80, time, date,
                            "</pre>", "", "", "<h2><a href=#section >Section 1             </a></h2>", blank80, "<pre>",
                            "</pre>", blank80, blank80, blank80, blank80, "", "", "", "", "", "",
                            "<a name=\"section\"></a>", "<pre>"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(DFR.NHEAD, 1);
    EXPECT_EQ(RPT.NDSECT, 1);
}

// The end of the head line: the rules label, the mode code, the stem and
// the input name from CURRENT.INP, "ROLLING" in its place under ROLLING.ZMT.
TEST_F(DetailsFrame, HeadLineNamesRulesModeAndInput) {
    struct Case {
        int ctl, mode;
        const char* input;  // first line of CURRENT.INP, nullptr for none
        bool rolling;
        const char* tail;   // columns 32 on, trailing blanks removed
    };
    const Case cases[] = {
        {0, 2, nullptr, false, " ZMT RULES   072  SALES Z"},
        {1, 99, nullptr, false, " USER RULES  169  SALES Z"},
        {0, 4, nullptr, true, " ZMT RULES   074  SALES R"},
        {0, 4, "MYDATA.ASC", false, " ZMT RULES   074  SALES MYDATA.ASC"},
        {0, 4, "MYDATA.ASC", true, " ZMT RULES   074  SALES ROLLING"},
        {0, 4, "ABC", true, " ZMT RULES   074  SALES ROL"},
        {0, 4, "", false, " ZMT RULES   074  SALES Z"},
    };
    for (const Case& c : cases) {
        TRG = TriggerArea{};
        TRG.ICTLFL = c.ctl;
        ENT.IMODE0 = c.mode;
        if (c.input) {
            vxtest::writeFile("CURRENT.INP", std::string(c.input) + "\n");
            TRG.ITRIGGER(TRIG_CURRENT_INP) = 1;
        }
        TRG.ITRIGGER(TRIG_ROLLING) = c.rolling ? 1 : 0;
        io::open(kReportUnit, "REPORT.TXT");
        HEAD(0);
        EXPECT_EQ(text::trimRight(report()[4].substr(31)), c.tail);
        std::remove("REPORT.TXT");
    }
}

TEST_F(DetailsFrame, HeadOfTheSummaryRepeatsTheSectionLink) {
    DFR.NHEAD = 9;
    HEAD(2);
    const Lines lines = report();
    EXPECT_EQ(lines[17], "<h2><a href=#section >Section *             </a></h2>");
    EXPECT_EQ(lines[18], lines[17]);
    EXPECT_EQ(lines[19], std::string(80, ' '));
}

TEST_F(DetailsFrame, SectionsOpenWithTheirStageHeadings) {
    RPT.NDSECT = 1;
    MBS.ISTAGE = 4;
    PRE(1);
    PRE(2);
    MBS.ISTAGE = 7;
    PRE(1);
    MBS.ISTAGE = 1;
    PRE(1);
    const std::string blank62(62, ' ');
    // The first section closes the block the head left open.
    const Lines expected = {
        text::fixed("</pre>", 62), "<h1><a name=\"SECTION4\">TESTING PARAMETERS            </a></h1>", "<pre>", blank62,
        text::fixed("</pre>", 62), "<h1><a name=\"SECTION7\">FORECASTING WITH FINAL MODEL  </a></h1>", "<pre>", blank62,
        text::fixed("</pre>", 62), "<h1><a name=\"SECTION1\">        1                     </a></h1>", "<pre>", blank62};
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(RPT.NDSECT, 4);
}

TEST_F(DetailsFrame, QuietModeWritesOneBlankPerSectionCall) {
    for (int mode : {1, 2}) {
        ENT.IMODE = mode;
        TRG.ITRIGGER(TRIG_MUTE) = mode == 2 ? 1 : 0;
        io::open(kReportUnit, "REPORT.TXT");
        PRE(1);
        PRE(2);
        EXPECT_EQ(report(), (Lines{" ", " "})) << mode;
        std::remove("REPORT.TXT");
    }
    EXPECT_EQ(RPT.NDSECT, 1);
}

TEST_F(DetailsFrame, ObservationDates) {
    SER.NPER = 12;
    SER.IYEAR0 = 2000;
    SER.IPER0 = 11;
    int year = 0, period = 0;
    PRTS2(1, year, period);
    EXPECT_EQ(year * 100 + period, 200011);
    PRTS2(3, year, period);
    EXPECT_EQ(year * 100 + period, 200101);
    SER.NPER = 1;
    PRTS2(5, year, period);
    EXPECT_EQ(year * 100 + period, 200400);
}

}  // namespace
