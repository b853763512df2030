// The read-back steps of a run on the opened example, fed as the engine
// would feed them: the seasonality an unknown-seasonality run found, the
// notice of observations set aside, the what-if reset and the light-model
// seeds, malformed files included.
#include <QFile>
#include <QLineEdit>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/grids/problem_labels.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Opens the airline example in the main window, then fills the shared workbench data by hand as a
// finished run would and calls one read-back step at a time. Results are read from the same shared
// objects, from the window's fields and from the message boxes shown. A box's reply is queued
// before the step that opens it. Tables of cases reuse one window, so each case first resets what
// its step reads or changes and compares the box count with the count before the call.
class ReadBack : public vxtest::WorkbenchTest {
public:
    void SetUp() override {
        WorkbenchTest::SetUp();
        const QString path = appPath("AIRLINE.ASC");
        QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
        window = std::make_unique<frmtamberly>();
        window->Form_Load();
        replies.file(path);
        window->mnu_File_Open_Click();
        // A fatal failure in SetUp makes the framework skip the test body, so no test works on a
        // window without data.
        ASSERT_TRUE(window->bDataLoaded);
    }
    void TearDown() override { window->close(); }

    // A caption that no tab has gives false just as a hidden tab does, so only a true result
    // proves that the tab exists.
    bool tabShown(const char* caption) const {
        for (int i = 0; i < window->MainTab->Tabs(); ++i)
            if (window->MainTab->TabCaption(i) == QLatin1String(caption)) return window->MainTab->TabVisible(i);
        return false;
    }
    // Counts message boxes since the fixture was made, the opening of the file included; tests
    // therefore compare it with an earlier count.
    std::size_t boxes() const { return replies.shown(forms::DialogKind::Message).size(); }

    // Declared before the window and so destroyed after it: the scripted replies outlive any box
    // the window shows while it goes away.
    forms::ScriptedReplies replies;
    std::unique_ptr<frmtamberly> window;
};

TEST_F(ReadBack, TheSeasonalityAnUnknownSeasonalityRunFound) {
    // The set starts with seasonality 12. A found 0 is passed over in silence, a found 12 only
    // confirms what is there, and a found 4 asks: No keeps 12 and the objective 91, Yes changes
    // the seasonality to 4, marks the set dirty and clears the objective.
    struct Case {
        double found;
        int answer;  // 0: no box expected
        const char* title;
        int seasonality;
        bool dirty;
        int objective;
    } cases[] = {{0, 0, "", 12, false, 91},
                 {12, forms::vbOK, "Unknown Seasonality Does Not Exists!", 12, false, 12},
                 {4, forms::vbNo, "Unknown Seasonality Exists!", 12, false, 91},
                 {4, forms::vbYes, "Unknown Seasonality Exists!", 4, true, 0}};
    clSeriesProperties& p = vxmain().objSeriesProperties();
    WorkbenchData& d = wbData();
    for (const Case& c : cases) {
        // Every field is put back, because the Yes case changes them and no case may depend on the
        // one before it.
        p.setSeasonality(12);
        p.Dirty = false;
        window->txtSeasonality->setText("12");
        d.iObjectives(1) = 91;
        d.dStatistics.assign(20, 0.0);
        // The seasonality found by the run arrives in statistic 7; the others stay at the zeros
        // just assigned.
        d.dStatistics(7) = c.found;
        const std::size_t before = boxes();
        if (c.answer) replies.message(c.answer);
        window->settleUnknownSeasonality();
        // Fatal, because the next check takes the last box shown and needs one to be there.
        ASSERT_EQ(boxes(), before + (c.answer ? 1 : 0)) << c.found;
        if (c.answer) { EXPECT_EQ(replies.shown().back().title, QLatin1String(c.title)); }
        EXPECT_EQ(p.Seasonality(), c.seasonality) << c.found << " " << c.answer;
        EXPECT_EQ(window->txtSeasonality->text(), QString::number(c.seasonality));
        EXPECT_EQ(p.Dirty, c.dirty);
        EXPECT_EQ(d.iObjectives(1), c.objective);
    }
    EXPECT_TRUE(replies.shown().back().text.contains(", 4.  Would you like us to change your records accordingly?"));
}

TEST_F(ReadBack, ObservationsSetAsideAreToldAndTheBasePeriodMoves) {
    // The example has 144 observations from 1949/1. With 134 used, 10 are set aside and the base
    // period moves to 1949/11; with 133 it is 1949/12. ECM.ZMT silences the notice for 10 but
    // brings another wording for 11, and 11 leading zeros account for all 11 set aside, so nothing
    // is told. The base period moves whether or not a box appears; a count of 0 leaves it at 0/0.
    struct Case {
        int used;
        bool ecm;
        int leadingZeros;
        const char* starts;  // empty: no notice
        int year, period;
    } cases[] = {{144, false, 0, "", 1949, 1},
                 {0, false, 0, "", 0, 0},
                 {134, false, 0, "10 observations have been set aside", 1949, 11},
                 {134, true, 0, "", 1949, 11},
                 {133, true, 0, "The program has found a statistically significant difference", 1949, 12},
                 {133, false, 11, "", 1949, 12}};
    WorkbenchData& d = wbData();
    for (const Case& c : cases) {
        // Zeroed so that a period left by the previous case cannot pass for one computed now.
        d.iBeginYear = d.iBeginPeriod = 0;
        d.iNumActualDataReturned = static_cast<int16_t>(c.used);
        d.iLeadingZeros = static_cast<int16_t>(c.leadingZeros);
        // The file outlives a case, so it is removed first and made again only where the case
        // wants it.
        QFile::remove(appPath("ECM.ZMT"));
        if (c.ecm) touch("ECM.ZMT");
        const std::size_t before = boxes();
        if (*c.starts) replies.message(forms::vbOK);
        window->setAsideNotice();
        ASSERT_EQ(boxes(), before + (*c.starts ? 1 : 0)) << c.used;
        if (*c.starts) {
            EXPECT_EQ(replies.shown().back().title, "FYI");
            EXPECT_TRUE(replies.shown().back().text.startsWith(QLatin1String(c.starts))) << replies.shown().back().text.toStdString();
            EXPECT_TRUE(replies.shown().back().text.contains(
                QStringLiteral("The most recent %1 observations starting at %2/%3 were").arg(c.used).arg(c.year).arg(c.period)));
        }
        EXPECT_EQ(d.iBeginYear, c.year) << c.used;
        EXPECT_EQ(d.iBeginPeriod, c.period) << c.used;
    }
}

TEST_F(ReadBack, TheWhatIfResetDeletesTheScenarioFiles) {
    // WhatIf12.WI lies beyond the scenario count of 3 set below and must go as well, so the
    // deletion cannot simply count up to that number. WhatIf.TXT has another extension and stays.
    touch("WhatIf1.WI");
    touch("WhatIf12.WI");
    touch("WhatIf.TXT");
    WorkbenchData& d = wbData();
    d.dScenarioCount = 3;
    d.dScenarioNumber = 3;
    d.bWhatIfDone = true;
    window->resetWhatIf();
    EXPECT_FALSE(exists("WhatIf1.WI"));
    EXPECT_FALSE(exists("WhatIf12.WI"));
    EXPECT_TRUE(exists("WhatIf.TXT"));
    EXPECT_EQ(d.dScenarioCount, 0);
    EXPECT_EQ(d.dScenarioNumber, 0);
    EXPECT_FALSE(d.bWhatIfDone);
    EXPECT_EQ(d.dWhatIfForecasts.size(), 1800u);
}

// A light-model file that does not read shows the standard error box, which
// says the program will now exit: the run ends with the exit flag set, and
// Process/Run closes the main window on it.
TEST_F(ReadBack, LightModelFilesSeedTheWhatIfTabAndAMalformedOneEndsTheRun) {
    WorkbenchData& d = wbData();
    d.DataProp(1) = 1;
    d.DataProp(5) = 162;
    d.iMOdelP(1) = 18;
    // Has to cover the two lines of VELXLITE.VXL written below; with 1 the same file is refused at
    // the end of the test.
    d.iMOdelP(9) = 2;
    // 36 blanks and a field of four characters put the 1 in column 40.
    const auto firstLine = QString(36, ' ') + "   1";
    vxtest::writeFile(appPath("VELXLITE.VXL").toStdString(), (firstLine + "\r\nSECOND\r\n").toStdString());
    struct Case {
        const char* what;
        const char* future;  // nullptr: no file
        bool whatIf;
        std::vector<double> values;
    } cases[] = {{"values as written", "2.5\r\n3.5\r\n", true, {2.5, 3.5}},
                 {"no future values", nullptr, true, {}},
                 {"a line that is no number", "12\r\nabc\r\n", false, {}}};
    for (const Case& c : cases) {
        // A null entry means no file at all, so the one written by the previous case has to go.
        QFile::remove(appPath("VELXLITE.FUT"));
        if (c.future) vxtest::writeFile(appPath("VELXLITE.FUT").toStdString(), c.future);
        // Emptied so that 2.5 and 3.5 from the first case cannot satisfy a later one.
        d.lValueIndex.clear();
        const std::size_t before = boxes();
        vxmain().bExit = false;
        // The tabs are set up afresh for each case, then the files are read, and the tab is
        // enabled last because its state depends on how the reading went.
        window->ConfigureTabs();
        window->seedLightModel();
        window->enableWhatIfTab(18);
        EXPECT_EQ(tabShown("WhatIf"), c.whatIf) << c.what;
        EXPECT_EQ(boxes(), before + (c.whatIf ? 0 : 1)) << c.what;
        EXPECT_EQ(vxmain().bExit, !c.whatIf) << c.what;
        if (c.whatIf) {
            EXPECT_EQ(d.sLiteModel(1), firstLine);
            EXPECT_EQ(d.sLiteModel(2), "SECOND");
            EXPECT_EQ(d.iLiteModelLines, 2);
        }
        for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(d.lValueIndex.at(k), c.values[k]) << c.what;
    }
    // More model lines than the run returned: told, and no what-if tab.
    d.iMOdelP(9) = 1;
    const std::size_t before = boxes();
    vxmain().bExit = false;
    window->ConfigureTabs();
    window->seedLightModel();
    window->enableWhatIfTab(18);
    EXPECT_EQ(boxes(), before + 1);
    EXPECT_FALSE(tabShown("WhatIf"));
    EXPECT_TRUE(vxmain().bExit);
    // The exit flag belongs to the shared main object, not to this window, and would otherwise
    // still be set when the next test starts.
    vxmain().bExit = false;
}

}  // namespace

namespace {

// A run that returned no forecasts although they were asked for says why;
// one asked not to forecast stays quiet.
TEST_F(ReadBack, ARunWithoutForecastsSaysWhy) {
    clSeriesProperties& p = vxmain().objSeriesProperties();
    WorkbenchData& d = wbData();
    // With two series the text blames the inputs and quotes the 24 periods asked for; with the
    // output alone there is no input to blame, so it says that the engine returned none.
    const struct {
        const char* what;
        int series, future;
        bool noForecasting;
        const char* says;  // nullptr: no box
    } cases[] = {
        {"an input without future values", 2, 0, false, "The input series have no future values for the 24 forecast periods"},
        {"the output alone", 1, 0, false, "The engine returned none"},
        {"forecasting switched off", 2, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.setNumberOfSeries(static_cast<int16_t>(c.series));
        p.NumberOfFurtureValues = static_cast<int16_t>(c.future);
        p.NumberOfForecasts = 24;
        d.bNoForecasting = c.noForecasting;
        // Feeds the condition the three cases share: a run that came back without forecasts.
        d.iMOdelP(1) = 0;
        const std::size_t before = boxes();
        if (c.says) replies.message(forms::vbOK);
        window->showRunResults();
        ASSERT_EQ(boxes(), before + (c.says ? 1 : 0));
        if (c.says) {
            const auto shown = replies.shown(forms::DialogKind::Message).back();
            EXPECT_TRUE(shown.text.startsWith("No forecasts were made.")) << shown.text.toStdString();
            EXPECT_TRUE(shown.text.contains(c.says)) << shown.text.toStdString();
        }
    }
    // Shared data again: the last case left forecasting switched off.
    d.bNoForecasting = false;
}

}  // namespace

namespace {

// After a run that set the first 57 observations aside, the base period of
// the graphs moves to 1953/10; rows the windows label still count from 1949/1.
TEST_F(ReadBack, LabelsAfterASetAsideCountFromTheSeriesStart) {
    // 57 months are 4 years and 9 months, which takes 1949/1 to 1953/10. Row 145 lies 144 months,
    // or 12 years, after the series start, hence 1961/1; counted from the moved base it would read
    // 1965/10.
    WorkbenchData& d = wbData();
    d.iBeginYear = 1953;
    d.iBeginPeriod = 10;
    const LabelCalendar calendar = setCalendar();
    EXPECT_EQ(periodLabel(calendar, 145).trimmed(), "145   1961/1");
    EXPECT_EQ(calendar.beginYear, 1949);
    EXPECT_EQ(calendar.beginPeriod, 1);
}

}  // namespace
