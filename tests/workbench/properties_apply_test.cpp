// The series properties panel and Apply, driven as a person does it: the
// calendar, observations cut from the start or the end (kept as retained
// values or discarded, from one origin or several), more observations and
// another number of forecasts. After each Apply the grids and counts follow
// and the saved set reads back to them; a refused Apply changes nothing.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls/UpDown.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "workbench/dialogs/frmChgDataType.h"
#include "workbench/dialogs/frmDelObs1.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// A choice in the deletion window: frame (0 to 3) and option (0 or 1).
struct Choice {
    // The frame picks both the pair of option buttons and the OK button in choose(), so kKeep {2,
    // 0} checks optChoice3[0] and clicks cmdOK[2].
    int frame, option;
};
// Frame 0 settles which end is cut, frame 2 whether the cut rows are retained, and frame 3 how
// many origins the forecasts have. No test here answers frame 1.
constexpr Choice kFromEnd{0, 0}, kFromStart{0, 1}, kKeep{2, 0}, kDiscard{2, 1}, kMultiple{3, 0}, kSingle{3, 1};

// What the panel is set to before Apply; -1 leaves a box as it is.
struct Panel {
    // apply() tests for zero or more, so 0 is a real entry and not a blank: the refusal cases type
    // a seasonality of 0 and a period of 0. A Panel given as {-1, -1, -1, 30} changes the
    // observations alone.
    int seasonality = -1, year = -1, period = -1, observations = -1, forecasts = -1;
};

// What the set holds after Apply.
struct Expected {
    int seasonality, year, period, observations, retained, future, forecasts;
};

// Each test opens a set, queues the answers to the windows it expects, and only then calls
// apply(), because the click on Apply runs those windows before it returns. Afterwards the grids
// are compared with the copies open() took, and expectCounts() and saveAndReadBack() compare the
// stored counts, the panel and the file.
class PropertiesApply : public vxtest::WorkbenchTest {
protected:
    void open(const QString& fixturePath) {
        touch("REMINDER.NRD");
        window = std::make_unique<frmtamberly>();
        window->Form_Load();
        window->resize(1280, 800);
        // The file name has to be queued before the menu handler runs, since the handler asks for
        // it at once.
        replies.file(fixturePath);
        window->mnu_File_Open_Click();
        // ASSERT leaves open() only, so after a failed load the snapshots below stay unfilled. It
        // also requires this helper to return void.
        ASSERT_TRUE(window->bDataLoaded);
        window->show();
        QCoreApplication::processEvents();
        // The snapshots hold the opened set before any change. The outer index is the grid column
        // less one and the inner index is the grid row, with the header at 0, so
        // original[2].mid(31, 6) is column 3, rows 31 to 36. In STORES.ASC that is PRICE: the
        // output SALES stands in column 1 and ADVERT in column 2.
        original = columns(*window->fpSpread1);
        originalFuture = columns(*window->fpFutureValues);
        originalRetained = columns(*window->fpRetainedData);
    }
    void TearDown() override {
        // Tests that loop over cases close and reset the window themselves, so there may be
        // nothing left to close here.
        if (!window) return;
        vxmain().objSeriesProperties().Dirty = false;
        window->close();
    }
    // The example set.
    QString airline() {
        const QString path = appPath("AIRLINE.ASC");
        // QFile::copy does not overwrite, so when a loop calls this again the copy already in the
        // application folder is opened once more.
        QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
        return path;
    }
    // Fetched anew at each call, because the loops release the properties between cases and a
    // reference kept across that point must not be used.
    clSeriesProperties& props() { return vxmain().objSeriesProperties(); }

    // Columns of values, row 1 onward, headers first; column 0 left out.
    static std::vector<QStringList> columns(const SpreadGrid& grid) {
        // Texts are trimmed as in values(), so the results of the two can be compared directly.
        // Column 0 holds the period labels, which labels() reads separately.
        std::vector<QStringList> all;
        for (int col = 1; col <= grid.MaxCols(); ++col) {
            QStringList column;
            for (int row = 0; row <= grid.MaxRows(); ++row) column << grid.cellText(col, row).trimmed();
            all.push_back(column);
        }
        return all;
    }
    static QStringList labels(const SpreadGrid& grid) {
        QStringList all;
        // Labels are not trimmed, so a change in their padding counts as a difference too.
        for (int row = 0; row <= grid.MaxRows(); ++row) all << grid.cellText(0, row);
        return all;
    }

    void choose(Choice choice) {
        // The handler is queued here and runs when Apply opens a modal window. One call answers
        // one window, so calls must come before apply() and in the order the questions are asked.
        // The cast to a reference throws if another kind of window turns up, so a wrong order
        // cannot pass unnoticed.
        replies.modal([choice](QDialog& dialog) {
            auto& window = dynamic_cast<frmDelObs1&>(dialog);
            // The four option pairs are separate members of the window; this table lets the frame
            // number select one of them.
            std::array<QRadioButton*, 2>* options[4] = {&window.optChoices, &window.optChoices2, &window.optChoice3,
                                                        &window.optChoices4};
            (*options[choice.frame])[choice.option]->setChecked(true);
            window.cmdOK[choice.frame]->click();
        });
    }
    // The offer of future values for self-projected inputs, cancelled.
    void declineDataTypes() {
        // This window comes after the deletion questions, so its answer is queued after every
        // choose() call.
        replies.modal([](QDialog& dialog) {
            // The window explains itself above its lists.
            const auto* text = dialog.findChild<QLabel*>(QStringLiteral("lblExplanation"));
            // The null test makes a missing label a failed expectation instead of a crash.
            EXPECT_TRUE(text && text->text().startsWith(QStringLiteral("If you would like to use the Retained Data")));
            dynamic_cast<frmChgDataType&>(dialog).Command2->click();
        });
    }

    void apply(const Panel& panel) {
        if (panel.seasonality >= 0) window->txtSeasonality->setText(QString::number(panel.seasonality));
        if (panel.year >= 0) window->txtBeginningYear->setText(QString::number(panel.year));
        if (panel.period >= 0) window->txtBeginningPeriod->setText(QString::number(panel.period));
        // Observations and forecasts go in through their up-down controls, the calendar values as
        // text. expectCounts() later reads the text boxes, which shows that the two agree.
        if (panel.observations >= 0) window->udObservations->setValue(panel.observations);
        if (panel.forecasts >= 0) window->udForecasts->setValue(panel.forecasts);
        // click() does nothing on a disabled button, so Apply is enabled by hand whatever the
        // edits above did to it.
        window->btnApply->setEnabled(true);
        window->btnApply->click();
        QCoreApplication::processEvents();
    }

    // Compares three places that must agree after Apply: the stored properties, the row counts of
    // the grids and the text in the panel. The name is added to each failure so that a case in a
    // loop can be told apart.
    void expectCounts(const Expected& e, const std::string& name) {
        const clSeriesProperties& p = props();
        EXPECT_EQ(p.Seasonality(), e.seasonality) << name;
        EXPECT_EQ(p.BeginningYear.toInt(), e.year) << name;
        EXPECT_EQ(p.BeginningPeriod, e.period) << name;
        EXPECT_EQ(p.NumberOfObservations(), e.observations) << name;
        EXPECT_EQ(p.NumberOfRetainedValues, e.retained) << name;
        EXPECT_EQ(p.NumberOfFurtureValues, e.future) << name;
        EXPECT_EQ(p.NumberOfForecasts, e.forecasts) << name;
        EXPECT_EQ(window->fpSpread1->MaxRows(), e.observations) << name;
        // A grid without rows may report a count that is not positive; all such counts are taken
        // as 0 retained values.
        EXPECT_EQ(window->fpRetainedData->MaxRows() > 0 ? window->fpRetainedData->MaxRows() : 0, e.retained) << name;
        // The row count of the future values grid is checked only when future values are expected;
        // with none, the stored count above is the whole check.
        if (e.future > 0) {
            EXPECT_EQ(window->fpFutureValues->MaxRows(), e.future) << name;
        }
        // The panel shows what is stored, and waits for the next edit.
        EXPECT_EQ(window->txtObservations->text().toInt(), e.observations) << name;
        EXPECT_EQ(window->txtForecasts->text().toInt(), e.forecasts) << name;
        EXPECT_FALSE(window->btnApply->isEnabled()) << name;
    }

    // The saved set reads back to the counts and the grids' values.
    vxtools::ProblemSet saveAndReadBack(const std::string& name) {
        const QString path = appPath(QString::fromStdString(name) + ".ASC");
        // The save dialog takes its answer from this queue, so the path must be there before Save
        // As is called.
        replies.file(path);
        window->mnu_file_saveas_Click();
        // This first reading gives the stored numbers and any refusal by the reader, so a file
        // that was written but would not be accepted fails here. The second reading, further down,
        // builds the set that is handed on to the engine.
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(path.toStdString());
        EXPECT_TRUE(file.refusal.empty()) << name << ": " << file.refusal;
        const clSeriesProperties& p = props();
        EXPECT_EQ(file.set.dataProp(problemset::DP_SEASONALITY), p.Seasonality()) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_BEGIN_YEAR), p.BeginningYear.toInt()) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_BEGIN_PERIOD), p.BeginningPeriod) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_OBSERVATIONS), p.NumberOfObservations()) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_RETAINED), p.NumberOfRetainedValues) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_FUTURE), p.NumberOfFurtureValues) << name;
        EXPECT_EQ(file.set.dataProp(problemset::DP_FORECASTS), p.NumberOfForecasts) << name;
        const SpreadGrid& history = *window->fpSpread1;
        // The output series is the last one in the file but the first column of the grid, hence
        // the last index here against column 1 below. File rows count from 0 and grid rows from 1.
        const auto output = file.set.history.size() - 1;
        for (int row = 1; row <= history.MaxRows(); ++row)
            EXPECT_DOUBLE_EQ(file.set.history[output][row - 1], history.cellValue(1, row)) << name << " row " << row;
        // The retained values follow the same layout: the last series in the file is column 1 of
        // the grid.
        for (int row = 1; row <= p.NumberOfRetainedValues; ++row)
            EXPECT_DOUBLE_EQ(file.set.retained.back()[row - 1], window->fpRetainedData->cellValue(1, row)) << name;
        // The returned set comes from the saved file and not from the window, so
        // expectEngineRuns() tests what was really written.
        vxtools::ProblemSet set;
        std::string error;
        EXPECT_TRUE(vxtools::readProblemSet(path.toStdString(), set, error)) << error;
        return set;
    }
    // `forecasts`: the run returns forecasts. A causal set whose future
    // values cover only its retained periods runs without any.
    void expectEngineRuns(const vxtools::ProblemSet& set, const std::string& name, bool forecasts = true) {
        vxtest::RunFolder folder;
        const vxtools::DirectRun run = vxtools::directRun(set, folder.path(), VX_APP_DIR "/libtamberly.so");
        EXPECT_EQ(run.status, 0) << name;
        // An ASSERT, because the next line reads the first count and there would be none to read.
        ASSERT_FALSE(run.counts.empty()) << name;
        if (forecasts) { EXPECT_GT(run.counts[0], 0) << "forecasts of " << name; }
    }

    // Output values of the opened set, rows `first` to `last`.
    QStringList originalOutput(int first, int last) const { return original[0].mid(first, last - first + 1); }
    // Both ends are included, and rows count from 1, so values(grid, 1, 37, 40) gives four texts.
    static QStringList values(const SpreadGrid& grid, int col, int first, int last) {
        QStringList all;
        for (int row = first; row <= last; ++row) all << grid.cellText(col, row).trimmed();
        return all;
    }
    bool shown(const QString& part) const {
        // Searches every message recorded since the test began, earlier rounds of a loop included.
        // Where a message must be new, the tests also compare the number of messages before and
        // after.
        for (const forms::Shown& s : replies.shown(forms::DialogKind::Message))
            if (s.text.contains(part)) return true;
        return false;
    }

    // Declared before the window and therefore destroyed after it, so the scripted replies are
    // still there while the window is torn down.
    forms::ScriptedReplies replies;
    std::unique_ptr<frmtamberly> window;
    std::vector<QStringList> original, originalFuture, originalRetained;
};

// ---------------------------------------------------------------------------
// The example set: one monthly series from 1949/1, 144 observations, 18 forecasts.

struct AirlineCase {
    const char* name;
    Panel panel;
    std::vector<Choice> choices;
    Expected expected;
    int firstRow;        // original row now in historical row 1
    int retainedFrom;    // original row in retained row 1 (0: none)
    const char* label1;  // label of historical row 1
    bool run;            // the engine runs on the saved set
};

// Every case starts from a freshly opened set of 144 rows, so no change builds on another.
TEST_F(PropertiesApply, ExampleSetFollowsEachChange) {
    // Cutting 12 months from the start moves row 13 to row 1 and the beginning from 1949/1 to
    // 1950/1. Cutting 12 from the end leaves the beginning alone; if they are retained, the
    // forecasts drop from 18 to 12 to match them, and if they are discarded the 18 stay. Changing
    // the frequency or the beginning renames the periods but moves no value.
    const AirlineCase cases[] = {
        {"quarterly_from_1950_3", {4, 1950, 3}, {}, {4, 1950, 3, 144, 0, 0, 18}, 1, 0, "    1   1950/3", false},
        {"cut_12_from_start", {-1, -1, -1, 132}, {kFromStart}, {12, 1950, 1, 132, 0, 0, 18}, 13, 0,
         "    1   1950/1", false},
        {"cut_12_from_end_retained", {-1, -1, -1, 132}, {kFromEnd, kKeep, kSingle}, {12, 1949, 1, 132, 12, 0, 12}, 1,
         133, "    1   1949/1", true},
        {"cut_12_from_end_discarded", {-1, -1, -1, 132}, {kFromEnd, kDiscard}, {12, 1949, 1, 132, 0, 0, 18}, 1, 0,
         "    1   1949/1", false},
        {"more_forecasts", {-1, -1, -1, -1, 24}, {}, {12, 1949, 1, 144, 0, 0, 24}, 1, 0, "    1   1949/1", false},
        {"fewer_forecasts", {-1, -1, -1, -1, 6}, {}, {12, 1949, 1, 144, 0, 0, 6}, 1, 0, "    1   1949/1", false},
        {"more_observations", {-1, -1, -1, 150}, {}, {12, 1949, 1, 150, 0, 0, 18}, 1, 0, "    1   1949/1", false},
    };
    for (const AirlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(airline());
        for (const Choice& choice : c.choices) choose(choice);
        apply(c.panel);
        // Nothing may be left in the queue: an unused answer means that an expected question was
        // never asked.
        EXPECT_EQ(replies.pending(), 0) << c.name;
        expectCounts(c.expected, c.name);
        const SpreadGrid& history = *window->fpSpread1;
        // Counts the rows that still hold original values. With 12 cut from the start it is
        // min(132, 144 - 13 + 1) = 132; with 150 observations it is min(150, 144) = 144, and rows
        // 145 to 150 must then be zero.
        const int kept = std::min(c.expected.observations, 144 - c.firstRow + 1);
        EXPECT_EQ(values(history, 1, 1, kept), originalOutput(c.firstRow, c.firstRow + kept - 1)) << c.name;
        for (int row = kept + 1; row <= c.expected.observations; ++row) EXPECT_EQ(history.cellText(1, row), "0");
        EXPECT_EQ(history.cellText(0, 1), c.label1) << c.name;
        if (c.retainedFrom > 0) {
            EXPECT_EQ(values(*window->fpRetainedData, 1, 1, c.expected.retained),
                      originalOutput(c.retainedFrom, c.retainedFrom + c.expected.retained - 1));
            // The retained rows are numbered on from the last observation.
            EXPECT_EQ(window->fpRetainedData->cellText(0, 1).trimmed(), "133   1960/1");
        }
        const vxtools::ProblemSet set = saveAndReadBack(c.name);
        if (c.run) expectEngineRuns(set, c.name);
        // The window goes first and the properties after it, so the next case begins with a new
        // form and new properties.
        window->close();
        window.reset();
        vxmain().releaseSeriesProperties();
    }
}

// ---------------------------------------------------------------------------
// STORES.ASC: ADVERT (self-projected), PRICE (six future values), SALES;
// 36 monthly observations from 2015/1.

TEST_F(PropertiesApply, CutFromTheEndKeptGivesPriceItsActualsAsFutureValues) {
    // Six of the 36 rows are cut and retained. No answer about origins is queued, since that
    // question does not arise when the six future values equal the six forecasts.
    open(copyFixture("STORES.ASC"));
    choose(kFromEnd);
    choose(kKeep);
    declineDataTypes();
    apply({-1, -1, -1, 30});
    EXPECT_EQ(replies.pending(), 0);
    expectCounts({12, 2015, 1, 30, 6, 6, 6}, "kept");
    // As many future values as forecasts: one origin, and the user is told.
    EXPECT_TRUE(shown("forecasts will be generated from a single origin"));
    EXPECT_TRUE(shown("to the beginning of the Retained Data spreadsheet"));
    const SpreadGrid& retained = *window->fpRetainedData;
    // All three series lose rows 31 to 36 to the retained grid, not just the output.
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(values(retained, col, 1, 6), original[static_cast<size_t>(col - 1)].mid(31, 6)) << col;
    const SpreadGrid& future = *window->fpFutureValues;
    ASSERT_EQ(future.MaxCols(), 1);
    EXPECT_EQ(future.cellText(1, 0).trimmed(), "PRICE");
    // The PRICE values of the six retained periods replace its old future values. The first of
    // them is period 31, and 30 months after 2015/1 is 2017/7.
    EXPECT_EQ(values(future, 1, 1, 6), original[2].mid(31, 6));
    EXPECT_EQ(future.cellText(0, 1).trimmed(), "31   2017/7");
    expectEngineRuns(saveAndReadBack("stores_kept"), "stores_kept", false);
}

// Four rows are cut, so forecasting now starts at period 33. The six future values needed are the
// actual PRICE values of rows 33 to 36 followed by the first two old future values; the last four
// old ones drop out.
TEST_F(PropertiesApply, CutFromTheEndDiscardedPutsTheDeletedPeriodsBeforeTheFutureValues) {
    open(copyFixture("STORES.ASC"));
    choose(kFromEnd);
    choose(kDiscard);
    apply({-1, -1, -1, 32});
    expectCounts({12, 2015, 1, 32, 0, 6, 6}, "discarded");
    QStringList expected = original[2].mid(33, 4);
    expected << originalFuture[0].mid(1, 2);
    EXPECT_EQ(values(*window->fpFutureValues, 1, 1, 6), expected);
    EXPECT_EQ(window->fpFutureValues->cellText(0, 1).trimmed(), "33   2017/9");
    expectEngineRuns(saveAndReadBack("stores_discarded"), "stores_discarded");
}

// The second Apply works on the result of the first. Going from 6 to 9 adds three rows of zeros at
// the end, and going from 9 to 4 cuts from the end, so the first four original values survive
// both.
TEST_F(PropertiesApply, ForecastChangesKeepTheFutureValuesInStep) {
    open(copyFixture("STORES.ASC"));
    apply({-1, -1, -1, -1, 9});
    expectCounts({12, 2015, 1, 36, 0, 9, 9}, "nine");
    QStringList expected = originalFuture[0].mid(1, 6);
    expected << "0" << "0" << "0";
    EXPECT_EQ(values(*window->fpFutureValues, 1, 1, 9), expected);
    EXPECT_TRUE(shown("Since the number of forecasts has been increased from 6 to 9, we have added 3 rows"));
    EXPECT_EQ(window->fpFutureValues->cellText(0, 9).trimmed(), "45   2018/9");
    saveAndReadBack("stores_nine");
    apply({-1, -1, -1, -1, 4});
    expectCounts({12, 2015, 1, 36, 0, 4, 4}, "four");
    EXPECT_EQ(values(*window->fpFutureValues, 1, 1, 4), originalFuture[0].mid(1, 4));
    expectEngineRuns(saveAndReadBack("stores_four"), "stores_four");
}

// Four more observations take over the periods of the first four future values. Those values are
// dropped, not copied: the new history rows are zero in every column. The old values 5 and 6 move
// up to rows 1 and 2, and four zeros refill the grid to six rows.
TEST_F(PropertiesApply, MoreObservationsWithFutureValuesMoveThemUp) {
    open(copyFixture("STORES.ASC"));
    apply({-1, -1, -1, 40});
    expectCounts({12, 2015, 1, 40, 0, 6, 6}, "forty");
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(values(*window->fpSpread1, col, 37, 40).join(','), "0,0,0,0");
    QStringList expected = originalFuture[0].mid(5, 2);
    expected << "0" << "0" << "0" << "0";
    EXPECT_EQ(values(*window->fpFutureValues, 1, 1, 6), expected);
    EXPECT_TRUE(shown("We have deleted 4 rows of future values from the beginning"));
    EXPECT_EQ(window->fpFutureValues->cellText(0, 1).trimmed(), "41   2018/5");
    saveAndReadBack("stores_forty");
}

struct GeneratedCase {
    const char* header;
    int observations;  // from 36, with six future values
    bool listed;       // named in the list of series to add again
};

// For a series the program generated itself, the new history rows take over its future values
// instead of zeros. PRICE is turned into such a series by giving its column the same header in
// both grids.
TEST_F(PropertiesApply, GeneratedSeriesContinueFromTheirFutureValues) {
    const GeneratedCase cases[] = {{"IIL00030", 40, true}, {"IIP00030", 44, false}, {"G_PROMO", 38, true}};
    for (const GeneratedCase& c : cases) {
        SCOPED_TRACE(c.header);
        open(copyFixture("STORES.ASC"));
        window->fpSpread1->setCellText(3, 0, QString::fromLatin1(c.header));
        window->fpFutureValues->setCellText(1, 0, QString::fromLatin1(c.header));
        const QString list = appPath("GENERATEDSERIES.RWF");
        // The record of windows and messages runs on through the rounds, so each round compares
        // against the counts it started with.
        const size_t windowsBefore = replies.shown(forms::DialogKind::Modal).size();
        const size_t messagesBefore = replies.shown(forms::DialogKind::Message).size();
        apply({-1, -1, -1, c.observations});
        // At most six rows can be continued, since there are only six future values. With 44
        // observations, 8 rows are added: rows 37 to 42 take the future values, and rows 43 and 44
        // are zero and left unlocked for the user to fill. With 40, all four added rows are
        // continued.
        const int added = c.observations - 36, continued = std::min(added, 6);
        const SpreadGrid& history = *window->fpSpread1;
        EXPECT_EQ(values(history, 3, 37, 36 + continued), originalFuture[0].mid(1, continued));
        for (int row = 37 + continued; row <= c.observations; ++row) {
            EXPECT_EQ(history.cellText(3, row), "0");
            EXPECT_FALSE(history.cellFormat(3, row).locked()) << row;
        }
        // Continued values are locked against editing, up to and including the last of them.
        EXPECT_TRUE(history.cellFormat(3, 36 + continued).locked());
        EXPECT_FALSE(history.cellFormat(2, 37).locked());  // ADVERT is the user's own
        // A listed series leaves the list file and opens one window; an unlisted one leaves no
        // file and gives one message instead.
        EXPECT_EQ(QFileInfo::exists(list), c.listed);
        EXPECT_EQ(replies.shown(forms::DialogKind::Modal).size() - windowsBefore, c.listed ? 1u : 0u);
        const auto messages = replies.shown(forms::DialogKind::Message);
        EXPECT_EQ(messages.size() - messagesBefore, c.listed ? 0u : 1u);
        // Without this the file of one round would still exist in the next, where a series that is
        // not listed expects none.
        QFile::remove(list);
        window->close();
        window.reset();
        vxmain().releaseSeriesProperties();
    }
}

struct OriginCase {
    const char* name;
    Choice origin;
    int futureRows;
    bool multiple;
};

// Three rows are cut and retained, so forecasts fall to 3 while six future values exist. A single
// origin keeps just the three that are needed. Several origins keep all six rows: the first three
// hold the PRICE values of rows 34 to 36, and the rest are left for the user.
TEST_F(PropertiesApply, SingleAndMultipleOriginsWhenFutureValuesOutnumberForecasts) {
    const OriginCase cases[] = {{"single", kSingle, 3, false}, {"multiple", kMultiple, 6, true}};
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No file holds fewer forecasts than future values without retained
        // values (the reader refuses it), so the set is given them here.
        open(copyFixture("STORES.ASC"));
        props().NumberOfForecasts = 4;
        // Brings the forecasts box in line with the 4 just stored, since Apply reads the panel.
        window->restorePropertiesPanel();
        // The answers follow the order of the questions: which end, keep or discard, the origins,
        // and last the data types.
        choose(kFromEnd);
        choose(kKeep);
        choose(c.origin);
        declineDataTypes();
        apply({-1, -1, -1, 33});
        EXPECT_EQ(replies.pending(), 0);
        expectCounts({12, 2015, 1, 33, 3, c.futureRows, 3}, c.name);
        EXPECT_EQ(wbData().bMultipleOrigins, c.multiple);
        const SpreadGrid& future = *window->fpFutureValues;
        EXPECT_EQ(values(future, 1, 1, 3), original[2].mid(34, 3));
        if (c.multiple) {
            // Three empty texts joined by commas: the cells are blank and not zero, so a missing
            // value cannot be taken for a real one.
            EXPECT_EQ(values(future, 1, 4, 6).join(','), ",,");
            EXPECT_TRUE(shown("you must supply future values in the blank cells"));
        }
        expectEngineRuns(saveAndReadBack(c.name), c.name, c.multiple);
        window->close();
        window.reset();
        vxmain().releaseSeriesProperties();
    }
}

// ---------------------------------------------------------------------------
// RETAINED.ASC: UNITS quarterly from 2001/2, 8 observations, 2 retained.

TEST_F(PropertiesApply, RetainedValuesGrowAndShrinkWithTheHistory) {
    // The set already has two retained values. Rows 7 and 8 are placed before them, which keeps
    // the periods in order and gives four; the forecasts follow the retained count.
    open(copyFixture("RETAINED.ASC"));
    choose(kFromEnd);  // and no more questions: the deleted rows join the retained ones
    apply({-1, -1, -1, 6});
    EXPECT_EQ(replies.pending(), 0);
    expectCounts({4, 2001, 2, 6, 4, 0, 4}, "six");
    QStringList expected = original[0].mid(7, 2);
    expected << originalRetained[0].mid(1, 2);
    EXPECT_EQ(values(*window->fpRetainedData, 1, 1, 4), expected);
    EXPECT_EQ(window->fpRetainedData->cellText(0, 1).trimmed(), "7   2002/4");
    expectEngineRuns(saveAndReadBack("units_six"), "units_six");
    // Growing from 6 to 9 takes the first three retained rows back in their old order. The fourth
    // stays as the only retained value, and the forecasts drop to 1 with it.
    apply({-1, -1, -1, 9});  // three of the four retained rows go back into the history
    expectCounts({4, 2001, 2, 9, 1, 0, 1}, "nine");
    EXPECT_EQ(values(*window->fpSpread1, 1, 7, 9), expected.mid(0, 3));
    EXPECT_EQ(values(*window->fpRetainedData, 1, 1, 1), expected.mid(3, 1));
    saveAndReadBack("units_nine");
}

// ---------------------------------------------------------------------------
// Refusals: the message, and the set as it was.

struct RefusalCase {
    const char* name;
    Panel first;  // an accepted change before the refused one (observations -1: none)
    std::vector<Choice> firstChoices;
    Panel refused;
    std::vector<Choice> choices;
    std::vector<int> answers;  // Yes/No boxes
    // Null where no message is expected; the comparison with the earlier state is then the whole
    // test.
    const char* message;
};

TEST_F(PropertiesApply, RefusedChangesLeaveTheSetAsItWas) {
    // In the first case 144 - 139 = 5 values are already retained, and cutting 139 - 91 = 48 more
    // would make 53. In the third, five rows could go back but one must stay retained, so the
    // limit is 4. With a seasonality of 1, cutting four rows from the start moves year 32767 on by
    // four, past the 16-bit limit. Each case also changes the seasonality, so a half-applied panel
    // would show.
    const RefusalCase cases[] = {
        {"retained_over_52", {-1, -1, -1, 139}, {kFromEnd, kKeep, kSingle}, {4, -1, -1, 91}, {kFromEnd}, {},
         "The number of observations deleted (48) and the number of retained data (5), exceeds the maximum number "
         "of retained data allowed (52)."},
        {"more_than_52_declined", {}, {}, {4, -1, -1, 84}, {kFromEnd}, {forms::vbNo},
         "Since the number of observations deleted (60) exceeds the maximum number of retained data allowed (52)"},
        {"more_than_retained_allow", {-1, -1, -1, 139}, {kFromEnd, kKeep, kSingle}, {4, -1, -1, 144}, {}, {},
         "the limit you may increase the number of observations is the number of Retained data - 1, in this case 4"},
        {"deletion_window_closed", {}, {}, {4, -1, -1, 140}, {kFromEnd}, {}, nullptr},
        // Run-time errors half-way: the error box, and nothing applied.
        {"start_year_overflows", {}, {}, {1, 32767, 0, 140}, {kFromStart}, {}, "Error 6: "},
        {"seasonality_zero", {}, {}, {0, -1, -1, 140}, {kFromStart}, {}, "Error 11: "},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(airline());
        if (c.first.observations >= 0) {
            for (const Choice& choice : c.firstChoices) choose(choice);
            apply(c.first);
        }
        // Taken after the accepted first change, because a refusal must return to that state and
        // not to the set as opened.
        const auto history = columns(*window->fpSpread1), retained = columns(*window->fpRetainedData);
        const QStringList historyLabels = labels(*window->fpSpread1);
        // A copy and not a reference, since the object itself is what Apply might change.
        const clSeriesProperties before = props();
        for (const Choice& choice : c.choices) choose(choice);
        for (int answer : c.answers) replies.message(answer);
        apply(c.refused);
        if (c.message) {
            EXPECT_TRUE(shown(QString::fromUtf8(c.message))) << c.name;
        }
        EXPECT_EQ(columns(*window->fpSpread1), history) << c.name;
        EXPECT_EQ(labels(*window->fpSpread1), historyLabels) << c.name;
        EXPECT_EQ(columns(*window->fpRetainedData), retained) << c.name;
        const clSeriesProperties& after = props();
        EXPECT_EQ(after.Seasonality(), before.Seasonality()) << c.name;
        EXPECT_EQ(after.BeginningYear, before.BeginningYear) << c.name;
        EXPECT_EQ(after.NumberOfObservations(), before.NumberOfObservations()) << c.name;
        EXPECT_EQ(after.NumberOfRetainedValues, before.NumberOfRetainedValues) << c.name;
        EXPECT_EQ(after.NumberOfForecasts, before.NumberOfForecasts) << c.name;
        // Compared with its earlier value and not with false, as an accepted first change may
        // already have set it.
        EXPECT_EQ(after.Dirty, before.Dirty) << c.name;
        // The panel shows the stored values again, its buttons off.
        EXPECT_EQ(window->txtSeasonality->text().toInt(), before.Seasonality()) << c.name;
        EXPECT_EQ(window->txtObservations->text().toInt(), before.NumberOfObservations()) << c.name;
        EXPECT_FALSE(window->btnApply->isEnabled()) << c.name;
        window->close();
        window.reset();
        vxmain().releaseSeriesProperties();
    }
}

// Cutting 144 - 84 = 60 rows exceeds the limit of 52 retained values. After Yes they are discarded
// without the question of keeping them, and the 18 forecasts remain.
TEST_F(PropertiesApply, MoreThan52CutAndConfirmedAreDiscardedNotRetained) {
    open(airline());
    choose(kFromEnd);
    replies.message(forms::vbYes);
    apply({-1, -1, -1, 84});
    expectCounts({12, 1949, 1, 84, 0, 0, 18}, "confirmed");
    saveAndReadBack("airline_84");
}

TEST_F(PropertiesApply, ForecastsCannotDropBelowTheRetainedValues) {
    open(copyFixture("STORES.ASC"));
    choose(kFromEnd);
    choose(kKeep);
    declineDataTypes();
    apply({-1, -1, -1, 30});
    // The first Apply left six retained values and six forecasts. Three forecasts would not cover
    // the retained periods, so this change is refused and the counts stay as they were.
    apply({-1, -1, -1, -1, 3});
    EXPECT_TRUE(shown("Since the number of retained data equals the number of forecasts, the number of forecasts "
                      "cannot be reduced."));
    expectCounts({12, 2015, 1, 30, 6, 6, 6}, "kept six");
}

// ---------------------------------------------------------------------------
// The panel's own checks.

TEST_F(PropertiesApply, PanelChecksGiveTheirMessages) {
    // These checks belong to the single boxes and run before any Apply, so the tests call the
    // handlers directly. A refused count falls back to the stored value at once.
    open(airline());
    window->txtObservations->setText(QStringLiteral("10001"));
    window->txtObservations_Change();
    EXPECT_TRUE(shown("The number of observations cannot exceed 10000"));
    EXPECT_EQ(window->txtObservations->text(), "144");
    // An empty box is treated as a number below the minimum of 1 and is refused with the same
    // fallback.
    window->txtObservations->setText(QString());
    window->txtObservations_Change();
    EXPECT_TRUE(shown("Input value is less than the minimum number of observations (1)"));
    EXPECT_EQ(window->txtObservations->text(), "144");

    window->txtForecasts->setText(QStringLiteral("601"));
    window->txtForecasts_Change();
    EXPECT_TRUE(shown("The number of forecasts cannot exceed 600"));
    EXPECT_EQ(window->txtForecasts->text(), "18");

    // A null message marks an accepted entry. A refused calendar value stays in the box for
    // correction, but Apply is switched off. A seasonality of 1 leaves no minor period, so the 2
    // typed there becomes 0.
    const struct {
        const char *seasonality, *period, *message, *periodAfter;
        bool applyEnabled;
    } calendar[] = {
        {"12", "13", "outside the range for this property, 1 to 12.", "13", false},
        {"0", "1", "The the Range for Frequency is 1 to the maximum frequency, 200.", "1", false},
        {"201", "1", "The the Range for Frequency is 1 to the maximum frequency, 200.", "1", false},
        {"1", "2", nullptr, "0", true},
        {"4", "3", nullptr, "3", true},
    };
    for (const auto& c : calendar) {
        SCOPED_TRACE(c.seasonality);
        const size_t before = replies.shown(forms::DialogKind::Message).size();
        // Switched on before each row, so that a refusal is seen to switch it off and the result
        // of the row before has no influence.
        window->btnApply->setEnabled(true);
        window->txtSeasonality->setText(QString::fromLatin1(c.seasonality));
        window->txtBeginningPeriod->setText(QString::fromLatin1(c.period));
        window->txtSeasonality_LostFocus();
        EXPECT_EQ(window->txtBeginningPeriod->text(), c.periodAfter);
        EXPECT_EQ(window->btnApply->isEnabled(), c.applyEnabled);
        const auto after = replies.shown(forms::DialogKind::Message);
        if (c.message) {
            // An ASSERT, because the next line reads the last message and a missing one would
            // leave nothing new to read.
            ASSERT_EQ(after.size(), before + 1);
            EXPECT_TRUE(after.back().text.contains(QString::fromLatin1(c.message))) << after.back().text.toStdString();
        } else {
            EXPECT_EQ(after.size(), before);
        }
    }
    // A valid frequency is put back first, so the year is the only value out of range.
    window->txtSeasonality->setText(QStringLiteral("12"));
    window->txtBeginningYear->setText(QStringLiteral("10000"));
    window->txtBeginningYear_LostFocus();
    EXPECT_TRUE(shown("The Beginning Year used is outside the range for this property, 1 to 9999."));

    // Cancel puts the stored values back and turns both buttons off.
    window->btnCancel->setEnabled(true);
    window->btnCancel->click();
    EXPECT_EQ(window->txtBeginningYear->text(), "1949");
    EXPECT_EQ(window->txtSeasonality->text(), "12");
    EXPECT_FALSE(window->btnApply->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
    EXPECT_EQ(props().Seasonality(), 12);
}

TEST_F(PropertiesApply, MinorPeriodBeyondTheNewFrequencyIsClamped) {
    open(airline());
    // Period 7 does not exist in a year of four. Apply warns, lowers it to 4 and still carries the
    // change out, unlike the check on leaving the box. Row 1 is then 1949/4, so row 2 must already
    // be 1950/1.
    apply({4, 1949, 7});
    EXPECT_TRUE(shown("The Minor Period value cannot exceed the Seasonality."));
    expectCounts({4, 1949, 4, 144, 0, 0, 18}, "clamped");
    EXPECT_EQ(window->fpSpread1->cellText(0, 2).trimmed(), "2   1950/1");
    EXPECT_TRUE(props().Dirty);
    // Quarterly sets take no holidays; weekly ones do.
    EXPECT_FALSE(window->mnu_series_add_holidays->isVisible());
    apply({52, 1949, 1});
    EXPECT_TRUE(window->mnu_series_add_holidays->isVisible());
    EXPECT_TRUE(window->mnu_series_add_holidays->isEnabled());
}

TEST_F(PropertiesApply, PanelAfterAChange) {
    open(copyFixture("STORES.ASC"));
    choose(kFromEnd);
    choose(kKeep);
    declineDataTypes();
    apply({-1, -1, -1, 30});
    QString historical = QStringLiteral("Historical Data");
    window->tabManager->selectTab(historical);
    // Lets the newly selected tab be laid out and drawn before the picture is taken.
    QCoreApplication::processEvents();
    const QImage image = vxtest::grab(*window, "properties-panel");
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(window->txtObservations->text(), "30");
    EXPECT_EQ(window->txtForecasts->text(), "6");
}

// ---------------------------------------------------------------------------
// View menu: Time relabels every grid by period, Periods leaves them.

TEST_F(PropertiesApply, ViewMenuTimeRelabelsThePeriods) {
    open(copyFixture("STORES.ASC"));
    // The marks show whether a grid was relabelled: they must survive the switch to Periods and be
    // overwritten by the switch to Time.
    window->fpSpread1->setCellText(0, 3, QStringLiteral("stale"));
    window->fpFutureValues->setCellText(0, 2, QStringLiteral("stale"));
    window->mnu_gridview_Click(1);
    EXPECT_FALSE(wbData().bViewByDate);
    EXPECT_TRUE(window->mnu_gridview[1]->isChecked());
    EXPECT_EQ(window->fpSpread1->cellText(0, 3), "stale");
    QAction* seasonalPulse = window->mnu_series_add_gen_series->actions()[2];
    // Disabled by hand, so that finding it enabled later proves that the Time view turned it on.
    seasonalPulse->setEnabled(false);
    window->mnu_gridview_Click(0);
    EXPECT_TRUE(seasonalPulse->isEnabled()) << "a monthly set offers seasonal pulses again";
    EXPECT_TRUE(wbData().bViewByDate);
    EXPECT_TRUE(window->mnu_gridview[0]->isChecked());
    EXPECT_FALSE(window->mnu_gridview[1]->isChecked());
    EXPECT_EQ(window->fpSpread1->cellText(0, 3), "    3   2015/3");
    // Future rows are numbered on from the history: row 2 is period 36 + 2 = 38, and 37 months
    // after 2015/1 is 2018/2.
    EXPECT_EQ(window->fpFutureValues->cellText(0, 2).trimmed(), "38   2018/2");
}

}  // namespace
