// The result summaries of a final model with a pulse and a level shift:
// EQUATION.CSV (PRTMOZ), INTRVENT.HTM and its values (INTEV), VERBAL.TXT
// (MAKEMGTA) against golden files; the gain; the intervention maps of two
// series (THREECSV); SUMMAPE.CSV and the early-signal files over several
// series of one folder.
//
// The golden files' P values are R's: df <- 44; t <- c(2.5, 2, 10, -1.5);
// sprintf("%7.4f", 2 * pt(-abs(t), df)) gives 0.0162, 0.0517, 0.0000, 0.1408.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/forecast/early_signals.h"
#include "engine/forecast/equation_table.h"
#include "engine/forecast/equation_text.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/intervention_list.h"
#include "engine/forecast/intervention_maps.h"
#include "engine/forecast/management_summary.h"
#include "engine/forecast/mape_summary.h"
#include "engine/forecast/model_report.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/final_stage.h"
#include "engine/model/variance_change.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::rawLines;

namespace {

// The model table, the triggers and the string offsets take unsigned indexes while the tests count
// in int. The conversion is spelled out here once.
std::size_t at(int k) { return static_cast<std::size_t>(k); }

// Series k: one factor of one coefficient per entry of kind (1 left side, 2 right side).
void oneCoefficient(int k, int side, int lag, double coef, double se) {
    // The coefficient goes into slot 1 of series k whichever side is chosen. One call per series
    // is therefore the limit: a second call for the same k would overwrite the first coefficient
    // while both sides still counted a factor.
    MODTAB.NFAC(at(side), at(k)) = 1;
    MODTAB.NCOF(1, at(k)) = 1;
    MODTAB.LAGS(1, at(k)) = lag;
    MODTAB.COEF(1, at(k)) = coef;
    MODTAB.COEFSE(1, at(k)) = se;
}

// Fixture for the writers that take a final model from shared tables and turn it into files. A
// test fills the tables by hand, calls a writer and compares the file it leaves in the folder.
// Several of these files grow from call to call, so the order of the calls is part of what is
// tested.
class ResultSummaries : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        // The writers read these areas directly and the tests fill in just the fields they need.
        // Starting from blank areas keeps an earlier test's factors, trim or variance change out
        // of this one's files.
        MODTAB = ModelTable{};
        PST = ParameterStatistics{};
        resetModelLoop();
        VCH = VarianceChangeArea{};
        resetFinalStage();
        FIT = FitMeasures{};
        MAKEBJ1A();
    }

    // SALES, monthly from 1998/6, 48 observations 1..48: an AR(1) with a
    // constant, a pulse at period 12 and a level shift from period 30.
    static void twoInterventions() {
        dataSet({"I~P00012SALES", "I~L00030SALES", "SALES"}, 48, 12, 1998, 6);
        // A lambda of 1 leaves the series untransformed. Zero stands for logs, as the management
        // summary's cases show.
        MODTAB.XLAM.fill(1.0);
        // Coefficient over standard error gives the T values behind the golden files' P values: 50
        // / 5 = 10 for the pulse, -30 / 20 = -1.5 for the level shift, 0.5 / 0.25 = 2 for the AR
        // term and 10 / 4 = 2.5 for the constant. Changing a number here means changing those
        // files.
        oneCoefficient(1, 2, 0, 50.0, 5.0);
        oneCoefficient(2, 2, 0, -30.0, 20.0);
        oneCoefficient(3, 1, 1, 0.5, 0.25);
        MODTAB.ICONST = 1;
        MODTAB.CONST = 10.0;
        MODTAB.CONSTSE = 4.0;
        // The two interventions, the AR coefficient and the constant. Taken from 48 observations
        // they leave the 44 degrees of freedom used for the P values.
        MODTAB.NPMOD = 4;
        SER.ISERNO(1) = SER.ISERNO(2) = 0;  // added by detection
        SER.ISERNO(3) = 1;
        FIN.RSQEQ = 0.875;
        FIT.resvar = 2.5;
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    }

    // Compares a written file with its golden copy line by line, trailing blanks included. The
    // size check comes first so that the loop cannot index past the end of a short file. A failed
    // ASSERT here leaves this helper but not the test that called it, so later checks still run.
    static void expectGolden(const std::string& file, const std::string& golden) {
        const Lines got = rawLines(file), want = vxtest::fixtureLines(golden);
        ASSERT_EQ(got.size(), want.size()) << file;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << file << " line " << i + 1;
    }
};

// ---------------------------------------------------------------- PRTMOZ

TEST_F(ResultSummaries, EquationTableOfTwoInterventionsMatchesItsGoldenFile) {
    twoInterventions();
    PRTMOZ(101);
    expectGolden("EQUATION.CSV", "equation_two_interventions.csv");
}

// The report leaves the model table as it found it, a zero standard error
// included (the table shows the placeholder 0.1), and writes nothing when
// switched off.
TEST_F(ResultSummaries, EquationTableLeavesTheModelTableAndObeysItsSwitches) {
    twoInterventions();
    // A zero standard error would leave the T value without a divisor. The table prints 0.100 in
    // its place and 50 / 0.1 = 500.00 as T, while the stored zero must still be there after the
    // call.
    MODTAB.COEFSE(1, 1) = 0.0;
    PRTMOZ(101);
    EXPECT_EQ(MODTAB.COEFSE(1, 1), 0.0);
    const Lines lines = rawLines("EQUATION.CSV");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[7].substr(48, 10), " 0.100    ") << lines[7];
    EXPECT_EQ(lines[7].substr(66, 9), "   500.00");
    // One trigger is on at a time and is cleared at the end of its pass, so that each is shown to
    // stop the file by itself.
    for (int trigger : {TRIG_NOCSV, TRIG_MUTE, TRIG_NOAUX}) {
        // The file from the earlier call has to go first, or its presence would say nothing about
        // this call.
        std::remove("EQUATION.CSV");
        TRG.ITRIGGER(at(trigger)) = 1;
        // A marker value that the model would not give. If it is still there after the call, the
        // switched-off report has also left the stored gain alone.
        PST.CFSCAL = 7.0;
        PRTMOZ(101);
        EXPECT_FALSE(vxtest::present("EQUATION.CSV")) << trigger;
        EXPECT_EQ(PST.CFSCAL, 7.0) << "the gain keeps its earlier value";
        TRG.ITRIGGER(at(trigger)) = 0;
    }
}

TEST_F(ResultSummaries, GainDividesByEveryDenominatorItCan) {
    struct Case {
        const char* what;
        double ar;       // output AR(1), 0 for none
        int ndif;        // output differencing
        double delta;    // input denominator coefficient, 0 for none
        double gain;
    };
    // The gain is one over the product of the denominators at B = 1. AR 0.5 gives 1 / 0.5 = 2, and
    // with a delta of 0.75 it is 1 / (0.5 * 0.25) = 8. At the unit root the two differ: the
    // output's AR factor is held at 0.1, giving 10, while the input's factor is skipped, leaving
    // 2.
    const Case cases[] = {
        {"no factors", 0.0, 0, 0.0, 1.0},
        {"AR 0.5", 0.5, 0, 0.0, 2.0},
        {"AR 0.5, input delta 0.75", 0.5, 0, 0.75, 8.0},
        {"differenced output: AR still divides (D(B)Y = K + .. + A/PHI(B))", 0.5, 1, 0.75, 8.0},
        {"AR at the unit root: floored at 0.1", 1.0, 0, 0.0, 10.0},
        {"input delta at the unit root: left out", 0.5, 0, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        // The table starts blank for each case. Otherwise the AR or delta coefficient of the case
        // before would still divide the gain of one that sets none.
        MODTAB = ModelTable{};
        dataSet({"PRICE", "SALES"}, 24, 12, 2000, 1);
        if (c.ar != 0) oneCoefficient(2, 1, 1, c.ar, 0.1);
        MODTAB.NDIF(2) = c.ndif;
        // The lag is filled in for every case, but NDIF decides whether a difference is in force.
        MODTAB.LDIF(1, 2) = 1;
        if (c.delta != 0) oneCoefficient(1, 1, 1, c.delta, 0.1);
        const double gain = modelGain();
        EXPECT_TRUE(std::isfinite(gain)) << c.what;
        EXPECT_NEAR(gain, c.gain, 1e-12) << c.what;
    }
}

// ---------------------------------------------------------------- INTEV

TEST_F(ResultSummaries, InterventionListMatchesItsGoldenFileAndItsValues) {
    twoInterventions();
    const std::vector<InterventionValues> list = INTEV(2);
    expectGolden("INTRVENT.HTM", "intrvent_two_interventions.htm");
    expectGolden("SALES.OUT", "sales_two_interventions.out");
    // observation 12 from 1998/6 is 1999/5; observation 30 is 2000/11
    ASSERT_EQ(list.size(), 2u);
    // The columns are kind, period, year, period of the year and coefficient. Kind 1 is the pulse
    // and kind 2 the level shift, in the order of their series.
    const double want[2][5] = {{1, 12, 1999, 5, 50}, {2, 30, 2000, 11, -30}};
    for (std::size_t i = 0; i < 2; ++i) {
        const double got[5] = {list[i].kind, list[i].period, list[i].year, list[i].yearPeriod, list[i].coef};
        for (int j = 0; j < 5; ++j) EXPECT_EQ(got[j], want[i][j]) << i << "," << j;
    }
}

// A weighted model is listed as any other; names are escaped for the page;
// the per-series modes leave the values alone; no "I~" series, no file.
TEST_F(ResultSummaries, InterventionListEdges) {
    twoInterventions();
    VCH.IGLS = 1;
    EXPECT_EQ(INTEV(2).size(), 2u);

    // The raw name fills 14 characters. Escaping its three special characters makes it 24 long,
    // and the fields after it in the line move right by the ten added.
    SER.SERNAM(1) = text::fixed("I~P00012S&P<1>", NAME_LENGTH);
    INTEV(2);
    const Lines page = rawLines("INTRVENT.HTM");
    ASSERT_EQ(page.size(), 7u) << "a whole page: html, head, body, the two lines, and their closing tags";
    EXPECT_EQ(page[1], "<head><meta charset=\"windows-1252\"><title>INTERVENTIONS</title></head>");
    EXPECT_EQ(page[6], "</html>");
    EXPECT_EQ(page[3].substr(0, 26), "I~P00012S&amp;P&lt;1&gt; ,") << "a longer name pushes the line on";

    // Modes 3 and 4 return an empty list and write a file named after the output, with the mode as
    // its extension. For the one pulse, SALES.003 holds a first line of 1 and one line more.
    EXPECT_TRUE(INTEV(3).empty());
    const Lines pulses = rawLines("SALES.003");
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(text::trim(pulses[0]), "1");
    EXPECT_TRUE(INTEV(4).empty());
    EXPECT_EQ(rawLines("SALES.004").size(), 2u);

    // The page of the earlier calls is deleted and both interventions get ordinary input names. A
    // page found afterwards could then come just from the last call.
    std::remove("INTRVENT.HTM");
    SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("RATE", NAME_LENGTH);
    EXPECT_TRUE(INTEV(2).empty());
    EXPECT_FALSE(vxtest::present("INTRVENT.HTM"));
}

// Observation numbers past 999 keep the TIME field of the pulse list.
TEST_F(ResultSummaries, PulseListFitsWideObservationNumbers) {
    // The period is read from the digits of the name, so a series of 1300 observations is needed
    // to hold a pulse at 1234.
    dataSet({"I~P01234SALES", "SALES"}, 1300, 12, 1900, 1);
    MODTAB.XLAM.fill(1.0);
    oneCoefficient(1, 2, 0, 5.0, 1.0);
    INTEV(2);
    const Lines lines = rawLines("SALES.OUT");
    ASSERT_EQ(lines.size(), 2u);
    // The number is set right in a field of five, so four digits still leave one blank and the
    // quotes around it stay in their columns.
    EXPECT_EQ(lines[1].substr(34, 11), "\",\" 1234\",\"");
}

// ---------------------------------------------------------------- MAKEMGTA

TEST_F(ResultSummaries, ManagementSummaryOfTwoInterventionsMatchesItsGoldenFile) {
    twoInterventions();
    // With no forecasts asked for, the text is limited to what the model itself says.
    ENT.NF = 0;
    MAKEMGTA();
    expectGolden("VERBAL.TXT", "verbal_two_interventions.txt");
}

// After a constancy trim the summary dates the pulse as the list does.
TEST_F(ResultSummaries, ManagementSummaryAndListAgreeOnDatesAfterATrim) {
    twoInterventions();
    MLP.IOBSBEG = 7;  // the model's period 12 is observation 18: 1999/11
    MAKEMGTA();
    const std::vector<InterventionValues> list = INTEV(2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].year, 1999);
    EXPECT_EQ(list[0].yearPeriod, 11);
    // The date is checked inside the loop, and a summary without the sentence would pass those
    // checks unseen. The flag makes the missing sentence a failure.
    bool found = false;
    for (const std::string& l : rawLines("VERBAL.TXT"))
        if (l.rfind(" An unusually high value", 0) == 0) {
            EXPECT_EQ(l.substr(58, 9), "1999/11  ") << l;
            found = true;
        }
    EXPECT_TRUE(found);
}

// After three leading zeros were dropped and the constancy trim kept the
// data from the model's observation 7, the table's start is the first
// observation in use (1999/3) while the problem set began in 1998/6: every
// writer dates the pulse of the model's period 12 at observation 21 of the
// series as handed in, 2000/2, and the equation text numbers it 21.
TEST_F(ResultSummaries, EveryWriterDatesFromTheStartAsHandedInAfterADropAndATrim) {
    twoInterventions();
    ENT.NPER0 = 12;
    ENT.IYEARB = 1998;
    ENT.IPERB = 6;
    // Period 12 of the model is 12 + 6 trimmed + 3 dropped = observation 21, and twenty months
    // after 1998/6 is 2000/2.
    FIN.NDROP = 3;
    MLP.IOBSBEG = 7;
    // The table's start already stands 3 + 6 = 9 months after 1998/6, so counting period 12 from
    // it also gives 2000/2. A writer that added the six trimmed observations to this start once
    // more would arrive at 2000/8.
    SER.IYEAR0 = 1999;
    SER.IPER0 = 3;
    ENT.NF = 0;

    const std::vector<InterventionValues> list = INTEV(2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].year, 2000);
    EXPECT_EQ(list[0].yearPeriod, 2);
    const Lines page = rawLines("INTRVENT.HTM");
    // The entry is looked up by its prefix, as the page's opening tags come before it.
    const auto entry = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.rfind("I~", 0) == 0; });
    ASSERT_NE(entry, page.end());
    EXPECT_EQ(entry->substr(24, 8), "2000/  2");

    MAKEMGTA();
    bool dated = false;
    for (const std::string& l : rawLines("VERBAL.TXT"))
        if (l.rfind(" An unusually high value", 0) == 0) dated = l.substr(58, 9) == "2000/ 2  ";
    EXPECT_TRUE(dated);

    int maxlen = 0;
    EQUATE(100, 1, 1.0, 1, maxlen);
    // EQUATE reports through the shared return code, so it is checked before the file is read.
    ASSERT_EQ(IRETC, 0);
    bool labelled = false;
    for (const std::string& l : rawLines("EQUATION.TXT"))
        if (l.find(":PULSE") != std::string::npos) labelled = l.substr(95, 14) == "2000/  2    21";
    EXPECT_TRUE(labelled);
    const Lines text = rawLines("EQUATION.TXT");
    // The sentence about the parameter change gives IOBSBEG as it stands, 7, without the three
    // dropped zeros that the pulse's number includes.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const std::string& l) {
        return l == "                A SIGNIFICANT CHANGE IN PARAMETERS WAS FOUND AT PERIOD :    7   ";
    }));

    ENT.IMODE = 4;
    THREECSV();
    const Lines pulses = rawLines("PULSERPT.CSV");
    ASSERT_EQ(pulses.size(), 2u);
    // The line has 40 characters in front and then two per observation, so cell 21 starts at
    // offset 40 + 2 * 20 = 80.
    EXPECT_EQ(pulses[1].substr(at(40 + 2 * 20), 2), "1,") << "cell 21";
}

TEST_F(ResultSummaries, ManagementSummarySentencesOfOtherModels) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::function<void()> model;
        std::string sentence;  // a line the summary holds, trailing blanks cut
    };
    // A case states just how its model differs from a bare one. The sentence must equal a whole
    // line of the summary apart from trailing blanks, so spacing and number widths are tested as
    // well.
    const std::vector<Case> cases = {
        {"no structure", {"SALES"}, [] {}, " SALES has no identifiable stochastic trend."},
        {"no structure, memory", {"SALES"}, [] {}, " SALES has no additional memory structure."},
        {"seasonal difference, falling drift", {"SALES"},
         [] {
             // A difference at lag 12 with a constant below zero: the sign of the constant decides
             // between upward and downward.
             MODTAB.NDIF(1) = 1;
             MODTAB.LDIF(1, 1) = 12;
             MODTAB.ICONST = 1;
             MODTAB.CONST = -0.5;
         },
         " SALES is downward trending."},
        {"logs", {"SALES"}, [] { MODTAB.XLAM(1) = 0.0; }, " A power transformation of  0.0 was used.   (LOGS)"},
        {"logs: the MSE is on the log scale", {"SALES"},
         [] {
             MODTAB.XLAM(1) = 0.0;
             FIT.resvar = 0.25;
         },
         " The MSE for the model is = 0.250000     in logs"},
        // A step in a differenced model moves the series off the model's
        // path; the means of the values before and after it may lie either way.
        {"differenced, a level shift down at the last observation: the values lie below the path", {"I~L00024SALES", "SALES"},
         [] {
             // The shift starts at 24, the last of the 24 observations, which leaves one value
             // after it and 23 before. The coefficient of -3 decides for "below", although the
             // values themselves keep rising.
             MODTAB.NDIF(2) = 1;
             MODTAB.LDIF(1, 2) = 1;
             oneCoefficient(1, 2, 0, -3.0, 1.0);
         },
         " The last     1 values have been found to lie below"},
        {"differenced, the level shift's size and date", {"I~L00024SALES", "SALES"},
         [] {
             MODTAB.NDIF(2) = 1;
             MODTAB.LDIF(1, 2) = 1;
             oneCoefficient(1, 2, 0, -3.0, 1.0);
         },
         " the path the model takes from the first    23 values."},
        {"logged seasonal pulse: its size in logs", {"I~S00013SALES", "SALES"},
         [] {
             // Series 2 is the output and its lambda of zero means logs. The coefficient -0.25 is
             // then printed as it is, with the words "in logs" added, and not turned back into the
             // units of the series.
             MODTAB.XLAM(2) = 0.0;
             oneCoefficient(1, 2, 0, -0.25, 0.1);
         },
         " A  low set of seasonal values, (           -0.2500 ) in logs, starting at  1999/ 9"},
        {"negative seasonal pulse", {"I~S00013SALES", "SALES"},
         [] { oneCoefficient(1, 2, 0, -4.0, 1.0); },
         " A  low set of seasonal values, (           -4.0000 ), starting at  1999/ 9"},
        {"input with lags 0 and 1", {"PRICE", "SALES"},
         [] {
             // One factor with two coefficients, at lags 0 and 1. Terms after the first enter the
             // factor with a minus sign, so the 0.5 stored for lag 1 is reported as -0.5.
             MODTAB.NFAC(2, 1) = 1;
             MODTAB.NCOF(1, 1) = 2;
             MODTAB.LAGS(1, 1) = 0;
             MODTAB.COEF(1, 1) = 2.0;
             MODTAB.LAGS(2, 1) = 1;
             MODTAB.COEF(2, 1) = 0.5;
         },
         " The relationship has a  lag of  1 period with value =            -0.5000000"},
        {"volatile period", {"SALES"},
         [] {
             VCH.IGLS = 1;
             VCH.NVCHG = 1;
             // The size gives the period and the sign the direction: observation 5 from 1998/9 is
             // 1999/1, and the minus makes the period a calm one.
             VCH.IVCHG(1) = -5;
         },
         " An unusually non- volatile period started at 1999/ 1"},
    };
    for (const Case& c : cases) {
        MODTAB = ModelTable{};
        VCH = VarianceChangeArea{};
        dataSet(c.names, 24, 12, 1998, 9);
        // Lambda is set to 1 for the whole table before the case's own changes, so that a case can
        // still choose logs.
        MODTAB.XLAM.fill(1.0);
        c.model();
        MAKEMGTA();
        bool found = false;
        for (const std::string& l : rawLines("VERBAL.TXT")) found = found || text::trimRight(l) == c.sentence;
        EXPECT_TRUE(found) << c.what << ": [" << c.sentence << "]";
    }
    // The last case left a summary in the folder. It is removed so that the check sees what the
    // switched-off call does.
    TRG.ITRIGGER(TRIG_NOAUX) = 1;
    std::remove("VERBAL.TXT");
    MAKEMGTA();
    EXPECT_FALSE(vxtest::present("VERBAL.TXT"));
}

// ---------------------------------------------------------------- THREECSV

// Two series in one folder: the second has a trimmed start, so its cells
// count from the first observation handed in.
TEST_F(ResultSummaries, InterventionMapsOfTwoSeries) {
    // Set before THREECSV in each test that calls it here, as the maps gather several series of
    // one folder.
    ENT.IMODE = 4;
    twoInterventions();
    THREECSV();
    // The tables are cleared between the series but the files are not, since the second call has
    // to add its rows below the first's.
    resetModelLoop();
    MODTAB = ModelTable{};
    dataSet({"I~P00003BOOTS", "I~P00010BOOTS", "BOOTS"}, 20, 12, 2001, 1);
    oneCoefficient(1, 2, 0, 5.0, 1.0);
    oneCoefficient(2, 2, 0, -7.0, 1.0);
    MLP.IOBSBEG = 4;
    THREECSV();

    const Lines pulses = rawLines("PULSERPT.CSV");
    ASSERT_EQ(pulses.size(), 3u);
    for (const std::string& l : pulses) EXPECT_EQ(l.size(), 3600u);
    EXPECT_EQ(pulses[0].substr(0, 46), "SERIES        ,  #  ,  NOB," + std::string(13, ' ') + "1,2,3,");
    // A period is labelled by its last digit. Offset 2356 is 40 + 2 * 1158, the cell of period
    // 1159, so the two labels read here belong to 1159 and 1160.
    EXPECT_EQ(pulses[0].substr(2356, 4), "9,0,");  // period 1160, the last labelled
    EXPECT_EQ(pulses[1].substr(0, 27), "SALES         ,  1  ,   48,");
    // Picks the two characters of period p, counted from 1. They are "1," for an intervention, "
    // ," for an observation without one and two blanks past the end of the series.
    auto cell = [](const std::string& l, int p) { return l.substr(at(40 + 2 * (p - 1)), 2); };
    EXPECT_EQ(cell(pulses[1], 12), "1,");
    EXPECT_EQ(cell(pulses[1], 11), " ,");
    EXPECT_EQ(cell(pulses[1], 49), "  ") << "cells end with the observations";
    EXPECT_EQ(pulses[2].substr(0, 27), "BOOTS         ,  2  ,   20,");
    EXPECT_EQ(cell(pulses[2], 6), "1,");   // model period 3 of data kept from observation 4
    // Three observations were cut off at the start, so the pulse of model period 10 lands in cell
    // 13. In the same way the 20 observations in use end at cell 23, and cell 24 is blank.
    EXPECT_EQ(cell(pulses[2], 13), "1,");
    EXPECT_EQ(cell(pulses[2], 23), " ,");
    EXPECT_EQ(cell(pulses[2], 24), "  ");

    const Lines levels = rawLines("LEVELRPT.CSV");
    ASSERT_EQ(levels.size(), 2u) << "the second series has no level shift";
    EXPECT_EQ(cell(levels[1], 30), "1,");
    const Lines changes = rawLines("PARCHRPT.CSV");
    ASSERT_EQ(changes.size(), 2u);
    // The number in the second field counts the rows of this file, so BOOTS is 1 here and 2 in the
    // pulse map. The third field is the first observation kept, 4, which is also the marked cell.
    // SALES was not trimmed and has no row.
    EXPECT_EQ(changes[1].substr(0, 27), "BOOTS         ,  1  ,    4,");
    EXPECT_EQ(cell(changes[1], 4), "1,");
    EXPECT_EQ(rawLines("TRENDRPT.CSV").size(), 1u);
    EXPECT_EQ(rawLines("VARCHRPT.CSV")[0].substr(20, 7), ",     ,");
    EXPECT_EQ(text::trim(rawLines("NUMBINT.TXT")[0]), "0");
}

TEST_F(ResultSummaries, InterventionRankingAndLastPulse) {
    ENT.IMODE = 4;
    {
        // The stream is a temporary that closes at the end of the statement, so the values are in
        // the file before THREECSV reads it. The 100.0 is the size an intervention has to reach:
        // the pulse of 90 falls short and the level shift of 150 does not.
        std::ofstream("MININT.ZMT") << "5\n100.0\n";
    }
    TRG.ITRIGGER(TRIG_MININT) = 1;
    TRG.ITRIGGER(TRIG_LASTPULS) = 1;
    dataSet({"I~P00024SALES", "I~L00010SALES", "SALES"}, 24, 12, 2001, 1);
    oneCoefficient(1, 2, 0, 90.0, 0.0);
    oneCoefficient(2, 2, 0, -150.0, 10.0);
    MODTAB.NPMOD = 2;
    THREECSV();
    EXPECT_EQ(rawLines("PULSERPT.CSV").size(), 1u) << "a pulse below the MININT size is not counted";
    const Lines ranking = rawLines("NUMBINT.TXT");
    ASSERT_EQ(ranking.size(), 2u);
    // The size is shown without its sign, 150 for a coefficient of -150, followed by its standard
    // error of 10.
    EXPECT_EQ(ranking[1], "I~L00010SALES         ,            150.,   " + std::string("         10.0000"));
    EXPECT_EQ(rawLines("MININT.CSV"), ranking);
    const Lines last = rawLines("LASTPULS.RPT");
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0], "\"   NAME       \",\"  NOB\",\"DIR \",\"PROB      \",\"     LAST \",\"  EXPECTED\","
                       "\"DIFFERENCE\",\" PREVIOUS \"");
    // The pulse is too small for the map but is still reported as the last one. The observation is
    // 24 and the effect 90, so 24 - 90 = -66 was expected without it, and the value before it is
    // 23. A positive coefficient reads UP.
    EXPECT_EQ(last[1], "\"SALES         \",\"   24\",\"UP  \",\" 0.0000   \",\"    24.000\",\"   -66.000\","
                       "\"    90.000\",\"    23.000\" ");
}

// ---------------------------------------------------------------- SUMMAPE

TEST_F(ResultSummaries, MapeSummaryKeepsItsHistory) {
    ENT.IMODE = 4;
    ENT.NF = 12;
    WDS.ISNU = 12;
    struct Run {
        const char* name;
        double wmape, actual, forecast;
        const char* line;
    };
    // Three forms of the WMAPE field: a value that fits, NA when the actuals add up to zero, and
    // blanks when the number is too wide for its columns.
    const Run runs[] = {
        {"SALES", 12.5, 1200.0, 1050.0,
         "SALES         ,  48,  12,   12.50,     1200.000,     1050.000,   ARRAY.API     +"},
        {"BOOTS", 3.0, 0.0, 4.0, "BOOTS         ,  48,  12, NA     ,        0.000,        4.000,   ARRAY.API     +"},
        {"HATS", 123456.0, 10.0, 5.0, "HATS          ,  48,  12,        ,       10.000,        5.000,   ARRAY.API     +"},
    };
    // The file is not removed between the series, so a heading and three rows in the order of the
    // calls show that earlier rows are kept.
    for (const Run& r : runs) {
        dataSet({r.name}, 48, 12, 2000, 1);
        SUMMAPE(r.wmape, r.actual, r.forecast);
    }
    const Lines lines = rawLines("SUMMAPE.CSV");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], text::fixed("    ITEM,       NOB,  NF,   WMAPE,    ACTUAL   ,     FORECAST,     INP", 80));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i + 1], runs[i].line);
    const Lines copy = rawLines("MAPE.DAT");
    ASSERT_EQ(copy.size(), lines.size());
    // MAPE.DAT repeats the summary line for line, but without the trailing blanks that fill the
    // heading to 80 columns.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(copy[i], text::trimRight(lines[i]));
}

// ---------------------------------------------------------------- SUMMARY

TEST_F(ResultSummaries, EarlySignalsAppendOneRecordPerSeries) {
    twoInterventions();
    ENT.NF = 2;
    const double fore[2] = {40.0, 41.5};
    // Nine equal calls build up the running totals. The tenth, made after the model is changed, is
    // the one looked at in detail.
    for (int i = 0; i < 9; ++i) SUMMARY(1, "SALES", fore, 3);
    // The standard error stays at 5 from the setup, so the T value becomes 6 / 5 = 1.2.
    MODTAB.COEF(1, 1) = 6.0;
    SER.SERNAM(1) = text::fixed("I~P00048SALES", NAME_LENGTH);  // the latest observation is a pulse
    SUMMARY(1, "SALES", fore, 3);

    const Lines txt = rawLines("EARLYSIG.TXT");
    ASSERT_EQ(txt.size(), 11u);
    for (const std::string& l : txt) EXPECT_EQ(l.size(), 200u);
    const std::string& tenth = txt[10];
    // The first line is rewritten with the number of records as they are added. Ten records and
    // this line make the eleven lines.
    EXPECT_EQ(txt[0].substr(189, 11), "        10+");
    // Each call passes 3 seconds, so the tenth record shows its own 3 and a total of 30.
    EXPECT_EQ(tenth.substr(14, 12), "     3    30") << "the series' and the running seconds";
    // The two forecasts add up to 81.5, and after ten calls the total is 815, printed with a D
    // exponent.
    EXPECT_EQ(tenth.substr(163, 12), "  0.8150D+03") << "ten times the sum of the forecasts";
    EXPECT_EQ(tenth.substr(105, 6), "NOFILE");

    const Lines csv = rawLines("EARLYSIG.CSV");
    ASSERT_EQ(csv.size(), 24u);
    // Fourteen lines of text and headings come before the ten records. The last of them carries
    // 24, the number of lines in the file.
    EXPECT_EQ(csv[13].substr(0, 14), "ITEM          ");
    EXPECT_EQ(csv[13].substr(89, 11), "        24+");
    EXPECT_EQ(csv[0], std::string(100, ' '));
    EXPECT_EQ(csv[1].substr(0, 40), "The Early Warning System Report will inf");
    // the pulse of 6 at observation 48 (t = 6 / 5, df 44): R's
    // sprintf("%5.3f", 2 * pt(-1.2, 44)) is 0.237; 48 less 6 is expected;
    // 48 against 47 and against 36 (a season back)
    EXPECT_EQ(csv[23], "SALES         ,  48,0.237,      48.000,      42.000,     2.13   ,    33.33      ," +
                           std::string(18, ' ') + "+");
    EXPECT_FALSE(vxtest::present("FORE-MON.CSV"));
}

TEST_F(ResultSummaries, EarlySignalsSkipTheIntermittentDemandRun) {
    twoInterventions();
    ENT.NF = 2;
    const double fore[2] = {40.0, 41.5};
    // The option alone must stop both files. The same call is repeated below with the option off
    // and writes, which shows that nothing else in the setup held it back.
    OPT.OPTINT(opt::INTERMITTENT) = 1;
    SUMMARY(1, "SALES", fore, 3);
    EXPECT_FALSE(vxtest::present("EARLYSIG.TXT"));
    EXPECT_FALSE(vxtest::present("EARLYSIG.CSV"));
    OPT.OPTINT(opt::INTERMITTENT) = 0;
    SUMMARY(1, "SALES", fore, 3);
    EXPECT_TRUE(vxtest::present("EARLYSIG.TXT"));
}

}  // namespace
