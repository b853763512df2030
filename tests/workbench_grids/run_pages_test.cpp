// What a run's read-back writes besides the grids: the interventions page
// and its pulse list, the light model's files as the what-if seeds take
// them, and the model page.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "platform/forms/runtime_error.h"
#include "tests/support/run_folder.h"
#include "workbench/results/intervention_page.h"
#include "workbench/results/light_model_files.h"
#include "workbench/results/model_page.h"

namespace {

// The table holds groups of five numbers: pattern code, observation, major period, minor period,
// impact. The defaults describe a monthly series starting in 2000/1 with 100 observations, of
// which the model uses the last 80. Observation numbers in the table therefore lie 20 below those
// of the series until a test sets `used` to 100.
InterventionInput monthlyInput(std::vector<double> table) {
    InterventionInput in;
    // Counted before the move below, which leaves `table` without a dependable size.
    in.values = static_cast<int>(table.size());
    in.table = std::move(table);
    in.observations = 100;
    in.used = 80;
    in.beginYear = 2000;
    in.beginPeriod = 1;
    in.seasonality = 12;
    in.time = QStringLiteral("10:11:12");
    in.date = QStringLiteral("12/17/2026");
    return in;
}

// The seven lines from line `from` on.
QStringList block(const InterventionPage& page, int from) {
    // A full block is seven lines only when it has a date; for an undated one the seventh line
    // already belongs to what follows.
    return page.lines.mid(from, 7);
}

TEST(InterventionPage, CountsObservationsFromTheFirstOfTheSeries) {
    // Observation 5 of a model on the last 80 of 100 is observation 25: 2002/1.
    const InterventionPage page = interventionPage(monthlyInput({1, 5, 1, 5, -12.25}));
    // Eleven opening lines, six for the one undated block with its closing blank, and three
    // closing tags.
    ASSERT_EQ(page.lines.size(), 11 + 6 + 3);
    EXPECT_EQ(page.lines.mid(0, 4), (QStringList{"<html>", "<body>", "<pre>", ""}));
    EXPECT_EQ(page.lines[8], QString(34, ' ') + "Time=10:11:12");
    EXPECT_EQ(page.lines[9], QString(34, ' ') + "Date=12/17/2026");
    EXPECT_EQ(page.lines[10], "<br>");
    // 100 - 80 = 20 unused observations come first, so 5 becomes 25. The 24 months before it are
    // two whole years from 2000/1, which gives 2002/1 and not the table's own 1/5.
    EXPECT_EQ(block(page, 11).mid(0, 6), (QStringList{"Pattern                         Pulse",
                                                      "Point Intervention Occurred     25",
                                                      "Major Period                    2002",
                                                      "Minor Period                    1",
                                                      "Impact Value                    -12.25",
                                                      ""}));
    EXPECT_EQ(page.lines.mid(17), (QStringList{"</pre>", "</body>", "</html>"}));
    // "Period 25", 8 blanks, "2002/1", 7 blanks (the engine's periods "1" and "5"), the impact, 4 blanks.
    EXPECT_EQ(page.pulses, QStringList{"Period 25" + QString(8, ' ') + "2002/1" + QString(7, ' ') + "-12.25    "});
}

TEST(InterventionPage, PatternsAndPulses) {
    struct Case {
        double code;
        const char* pattern;  // empty: no pattern line
        bool pulse;
    } cases[] = {{1, "Pulse", true},        {2, "Level Shift", false}, {3, "Seasonal Pulse", false},
                 {4, "Trend", false},       {5, "Dynamic Pulse", false}, {0, "", false},
                 {6, "", false},            {1.5, "", false}};
    // Codes are matched exactly: 1.5 gets no pattern line, although an observation number with a
    // fraction is rounded. A code without a pattern still gets the rest of its block.
    for (const Case& c : cases) {
        // With all 100 observations used nothing is shifted, so 30 stays 30.
        InterventionInput in = monthlyInput({c.code, 30, 2002, 6, 1.0 / 3});
        in.used = 100;
        const InterventionPage page = interventionPage(in);
        const bool patterned = *c.pattern != 0;
        // Without a pattern the block opens directly with its observation line, which makes it
        // five lines instead of six.
        EXPECT_EQ(page.lines[11], patterned ? "Pattern                         " + QString(c.pattern)
                                            : QString("Point Intervention Occurred     30"))
            << c.code;
        EXPECT_EQ(page.lines.size(), 11 + (patterned ? 6 : 5) + 3) << c.code;
        EXPECT_EQ(page.pulses.size(), c.pulse ? 1 : 0) << c.code;
        // A third is printed with 15 significant digits and no trailing blanks, since `contains`
        // on a string list compares whole lines.
        EXPECT_TRUE(page.lines.contains("Impact Value                    0.333333333333333")) << c.code;
    }
}

// The detected list shows every impact with the decimals the grids use.
TEST(InterventionPage, PulsesInTheListShareTheirDecimals) {
    // Two groups of five, both with code 1, so each adds one entry to the pulse list.
    InterventionInput in = monthlyInput({1, 5, 1, 5, 301.25, 1, 15, 2, 3, 7});
    in.decimals = 2;
    const InterventionPage page = interventionPage(in);
    ASSERT_EQ(page.pulses.size(), 2);
    EXPECT_TRUE(page.pulses[0].contains(" 301.25 ")) << page.pulses[0].toStdString();
    EXPECT_TRUE(page.pulses[1].contains(" 7.00 ")) << page.pulses[1].toStdString();
    // The decimals apply to the list alone: 7 is shown as 7.00 there but stays 7 on the page.
    EXPECT_TRUE(page.lines.contains("Impact Value                    7")) << "the page keeps the engine's value";
}

TEST(InterventionPage, DailyBlocksCarryTheirObservationsDate) {
    // The first group has code 2 and appears on the page alone; the second has code 1 and also
    // enters the pulse list.
    InterventionInput in = monthlyInput({2, 3, 1, 3, 7, 1, 2.5, 1, 2, 9});
    in.used = 100;
    in.seasonality = 7;
    // Stands in for the grid's row labels. QString::arg replaces every %1, so row 3 reads "    3
    // 1/3   01/03/2009", and the date expected on the page is the last part of that text.
    in.rowHeading = [](int n) { return QStringLiteral("    %1   1/%1   01/0%1/2009").arg(n); };
    const InterventionPage page = interventionPage(in);
    EXPECT_TRUE(page.lines.contains("Date                            01/03/2009"));
    // 2.5 goes to the even neighbour, 2.
    EXPECT_TRUE(page.lines.contains("Date                            01/02/2009"));
    ASSERT_EQ(page.pulses.size(), 1);
    // Observation 2.5 is listed as 2, and its period is worked out from the series' start in
    // 2000/1, not from the 1 and 2 in the table.
    EXPECT_TRUE(page.pulses[0].startsWith("Period 2" + QString(10, ' ') + "2000/2" + QString(7, ' ') + "9"));
    EXPECT_TRUE(page.pulses[0].endsWith("9.00    01/02/2009"));
}

TEST(InterventionPage, ATableShorterThanItsCountOrAnObservationOutsideIsAnError) {
    InterventionInput in = monthlyInput({1, 5, 1, 5, 3});
    // The count now promises two groups while the table holds one; the mismatch must raise an
    // error before the second group is read.
    in.values = 10;
    EXPECT_THROW(interventionPage(in), forms::RuntimeError);
    // With the shift of 20, -30 becomes -10, before the series, and 1e9 lies far past its 100
    // observations. NaN has no place in any range, and comparisons with it are false, so a plain
    // test for too small or too large would let it through.
    for (double observation : {-30.0, 1e9, std::nan("")}) {
        in = monthlyInput({1, observation, 1, 5, 3});
        EXPECT_THROW(interventionPage(in), forms::RuntimeError) << observation;
    }
}

class LightModelFiles : public ::testing::Test {
protected:
    // Opening with WriteOnly empties an existing file, so a test can reuse one name for several
    // cases. The QFile closes when it goes out of scope, and the text is on disk before a reader
    // opens the returned path.
    QString write(const char* name, const QByteArray& text) {
        const QString path = QString::fromStdString(run.file(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    vxtest::RunFolder run;
};

TEST_F(LightModelFiles, LinesAreCutAndValuesKeepTheirFractions) {
    // 70 characters are cut to 60, and the carriage return does not count as part of a line.
    const QString model = write("VELXLITE.VXL", QByteArray(70, 'a') + "\r\nshort\r\n");
    EXPECT_EQ(readLightModelLines(model, 2), (QStringList{QString(60, 'a'), "short"}));
    // Rounding to even integers would turn 2.5 and 3.5 into 2 and 4. The file also mixes line
    // endings, blanks around a number and an exponent.
    const QString future = write("VELXLITE.FUT", "2.5\r\n3.5\r\n -7.6 \r\n1e3\n");
    EXPECT_EQ(readLightModelFuture(future, 10), (std::vector<double>{2.5, 3.5, -7.6, 1000}));
}

TEST_F(LightModelFiles, MalformedFilesRaiseErrorsTheRunCanReport) {
    // The error number is checked as well as the type, since text that is no number and a file
    // with too many lines must stay distinguishable. "inf" and "nan" are listed because common
    // number parsers accept them.
    struct Case {
        const char* what;
        QByteArray text;
        int limit;
        int error;
    } cases[] = {{"a word", "12\r\nabc\r\n", 10, forms::ERR_TYPE_MISMATCH},
                 {"infinite", "inf\r\n", 10, forms::ERR_TYPE_MISMATCH},
                 {"not a number at all", "nan\r\n", 10, forms::ERR_TYPE_MISMATCH},
                 {"more lines than room", "1\r\n2\r\n3\r\n", 2, forms::ERR_SUBSCRIPT}};
    for (const Case& c : cases) {
        const QString path = write("VELXLITE.FUT", c.text);
        try {
            readLightModelFuture(path, c.limit);
            // Reached only if the read did not throw.
            ADD_FAILURE() << c.what;
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
        }
    }
    const QString model = write("VELXLITE.VXL", "1\r\n2\r\n3\r\n");
    EXPECT_THROW(readLightModelLines(model, 2), forms::RuntimeError);
    // This name is never written by the test, so it covers a file that cannot be opened.
    EXPECT_THROW(readLightModelLines(QString::fromStdString(run.file("NONE.VXL")), 2), forms::RuntimeError);
}

TEST(LightModelScenarioCount, ReadsColumns37To40) {
    // 36 blanks put the four-character field at columns 37 to 40; the text after it must not
    // disturb the number.
    EXPECT_EQ(lightModelScenarioCount(QString(36, ' ') + "   3 rest"), 3);
    EXPECT_EQ(lightModelScenarioCount(QString(36, ' ') + "   0"), 0);
    // A line that ends before the field counts as no scenarios, not as an error.
    EXPECT_EQ(lightModelScenarioCount("short"), 0);
}

TEST(ModelPage, EscapesTheLinesAndDropsTheirLastCharacter) {
    const QString html = modelPageHtml({"Y(T) = <A & B>X", "", "LAST;"});
    // X and the semicolon are the dropped last characters. The empty line has none to lose but
    // still produces its own line break.
    EXPECT_EQ(html, "<html><head></head><body><p><pre>Y(T) = &lt;A &amp; B&gt;\r\n\r\nLAST\r\n</pre></p></body></html>");
    EXPECT_EQ(modelPageHtml({}), "<html><head></head><body><p><pre></pre></p></body></html>");
}

}  // namespace
