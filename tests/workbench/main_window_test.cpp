/*
 * Drives the main window through its own menu and tab handlers and checks what it then shows,
 * stores and writes. Dialogs are answered by ScriptedReplies: a test queues a file name, a button
 * or a function for a modal dialog before the call that opens it, and afterwards reads back from
 * the same object what was shown. Every test calls Form_Load before it uses the window. The
 * handlers also work on program-wide state reached through vxmain() and wbData(), above all the
 * Dirty mark that decides whether a save question comes up. Files are prepared and looked up in
 * the test's application folder.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include "common/controls/twips.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/asc_messages.h"
#include "common/problemset/asc_reader.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/support/run_folder.h"
#include "tests/workbench/workbench_test.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/BuddySpinBox.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/SeriesProp.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

// Compares captions exactly, including case, and returns -1 for a caption the strip does not have.
// Callers pass the result straight on, so a changed caption must be changed in these tests too.
int tabIndex(const TabStrip& tabs, const QString& caption) {
    for (int i = 0; i < tabs.Tabs(); ++i)
        if (tabs.TabCaption(i) == caption) return i;
    return -1;
}

// A person clicks the tab of that caption.
void clickTab(frmtamberly& w, const QString& caption) {
    // The click handler gets no argument, so the strip's current tab has to be set before it is
    // called.
    w.MainTab->setTab(tabIndex(*w.MainTab, caption));
    w.MainTab_Click();
}

// An area can be taken off the page by moving it to a negative x instead of hiding it, so both are
// checked. isHidden reads the widget's own flag and so works before the window is first shown,
// when isVisible would be false for every child.
bool shown(const QWidget* w) { return !w->isHidden() && w->x() >= 0; }

// ---------------------------------------------------------------------------
// Load: the window without a problem set

TEST_F(Workbench, LoadPreparesTheFolderAndShowsNoSet) {
    // Both files are left over from an earlier run, as it were: they must exist before Form_Load
    // so that their absence afterwards proves that loading removes them.
    touch("ENGINE.GO");
    touch("STARTMOD.123");
    frmtamberly w;
    w.Form_Load();
    EXPECT_TRUE(exists("DEFAULTXSD/UserPrefschema.xsd"));
    EXPECT_TRUE(exists("DEFAULTXSD/UserPreferences.xml"));
    EXPECT_FALSE(exists("ENGINE.GO"));
    EXPECT_FALSE(exists("STARTMOD.123"));
    // The system reports the current folder with links resolved, so the expected path is resolved
    // as well.
    EXPECT_EQ(QDir::currentPath(), QDir(appFolder()).canonicalPath());
    EXPECT_EQ(w.windowTitle(), "Veltrix Build: 1.0.0");
    EXPECT_TRUE(w.MainTab->isHidden());
    EXPECT_TRUE(w.StatusBar1->isHidden());
    EXPECT_FALSE(w.mnu_file_save->isVisible());
    // A submenu is shown or hidden in the menu bar through its menuAction, so that action is the
    // one to ask.
    EXPECT_FALSE(w.mnu_series->menuAction()->isVisible());
    EXPECT_FALSE(w.mnu_forecast->menuAction()->isVisible());
    EXPECT_FALSE(w.mnu_test->menuAction()->isVisible());
    EXPECT_TRUE(w.WebBrowser1->source().toString().endsWith("/noreports.htm"));
    for (QWidget* area : std::initializer_list<QWidget*>{w.fpSpread1, w.fpFutureValues, w.fraSeriesProperties,
                                                        w.SSSplitter1, w.FrameModel, w.fraInterventions})
        EXPECT_FALSE(shown(area)) << area->objectName().toStdString();
    w.close();
    // The layout file is looked for only now, after the window has closed.
    EXPECT_TRUE(exists("rptlayout.bin"));
}

// ---------------------------------------------------------------------------
// Open, look, switch, change, Save As, reopen, close

TEST_F(Workbench, OpensASetSwitchesTabsSavesAsAndReopens) {
    const QString path = copyFixture("SALES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);

    // The reply must be queued before the handler runs, because the handler opens the dialog and
    // does not return until it is answered.
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    EXPECT_EQ(w.windowTitle(), "SALES.ASC  Veltrix Build: 1.0.0");
    EXPECT_EQ(replies.shown(forms::DialogKind::OpenFile).at(0).title, "Open File");
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);

    // The output series first, the input after it; rows labelled by period.
    SpreadGrid& grid = *w.fpSpread1;
    // Cells are addressed by column, then row. Row 0 holds the series names and column 0 the
    // period labels, so data starts at 1, 1.
    EXPECT_EQ(grid.MaxCols(), 2);
    EXPECT_EQ(grid.MaxRows(), 12);
    EXPECT_EQ(grid.cellText(1, 0).trimmed(), "SALES");
    EXPECT_EQ(grid.cellText(2, 0).trimmed(), "PRICE");
    EXPECT_EQ(grid.cellValue(1, 3), 110);
    EXPECT_EQ(grid.cellValue(2, 2), 10.5);
    // The label is the observation number, right-aligned in five places, then the major and minor
    // period.
    EXPECT_EQ(grid.cellText(0, 7), "    7   2010/7");
    EXPECT_EQ(w.fpFutureValues->MaxCols(), 1);
    EXPECT_EQ(w.fpFutureValues->cellValue(1, 3), 10.9);

    // The loaded layout.
    EXPECT_TRUE(shown(w.MainTab));
    EXPECT_TRUE(shown(w.fpSpread1));
    EXPECT_FALSE(w.fraSeriesProperties->isHidden());
    EXPECT_FALSE(w.StatusBar1->isHidden());
    EXPECT_TRUE(w.mnu_file_save->isVisible() && itemEnabled(w.mnu_file_save));
    EXPECT_EQ(w.txtObservations->text(), "12");
    EXPECT_EQ(w.txtForecasts->text(), "3");
    EXPECT_EQ(w.txtSeasonality->text(), "12");
    EXPECT_FALSE(w.txtSeasonality->isEnabled());
    const TabStrip& tabs = *w.MainTab;
    EXPECT_EQ(tabs.TabCaption(tabs.Tab()), "Historical Data");
    for (const char* tab : {"Historical Data", "Future Values", "Graph"})
        EXPECT_TRUE(tabs.TabVisible(tabIndex(tabs, tab))) << tab;
    for (const char* tab : {"Retained Data", "Auxiliaries", "Model", "Reports", "WhatIf", "Adjusted", "Interventions"})
        EXPECT_FALSE(tabs.TabVisible(tabIndex(tabs, tab))) << tab;
    EXPECT_FALSE(w.mnu_series_newoutput->isVisible());  // the only input has future values
    EXPECT_TRUE(w.mnu_series_hidecolumns->isVisible());
    EXPECT_EQ(w.MyEngine->DataType().at(0), 1);
    EXPECT_EQ(w.MyEngine->Caller(), 2);
    // The canned model list follows the set's seasonality of 12.
    ASSERT_EQ(w.colModelOptions.size(), 23u);
    EXPECT_EQ(w.colModelOptions[12].Description(), "DAMPED TREND LINEAR EXPONENTIAL SMOOTHING NO CONSTANT");
    w.LoadModelingOptions();
    EXPECT_EQ(w.colModelOptions.size(), 23u) << "rebuilt, not extended";

    // Every tab the strip offers, and the captions no area answers to.
    clickTab(w, "Future Values");
    EXPECT_TRUE(shown(w.fpFutureValues));
    EXPECT_FALSE(shown(w.fpSpread1));
    EXPECT_TRUE(w.mnu_file_print->isVisible());
    clickTab(w, "Graph");
    EXPECT_FALSE(shown(w.fpFutureValues));
    EXPECT_EQ(tabs.TabCaption(tabs.Tab()), "Graph");
    // Reports, Model and Adjusted are not visible tabs for this set, so the tab manager is asked
    // directly and not through a click.
    QString reports = "Reports";
    w.tabManager->selectTab(reports);
    EXPECT_TRUE(shown(w.SSSplitter1));
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "Reports");
    QString model = "Model";
    w.tabManager->selectTab(model);
    // Adjusted follows Model without a check between them; the loop below then shows that the
    // areas of the earlier tabs have all been taken away.
    QString adjusted = "Adjusted";
    w.tabManager->selectTab(adjusted);
    for (QWidget* area : std::initializer_list<QWidget*>{w.fpSpread1, w.fpFutureValues, w.SSSplitter1, w.FrameModel})
        EXPECT_FALSE(shown(area)) << area->objectName().toStdString();
    EXPECT_FALSE(w.mnu_file_print->isVisible());
    clickTab(w, "Historical Data");
    EXPECT_TRUE(shown(w.fpSpread1));

    // A changed value reaches the file through Save As, which names it.
    grid.setCellText(1, 3, "999");
    // The mark is set by hand, so the test does not rely on a cell change made from code to raise
    // it.
    vxmain().objSeriesProperties().Dirty = true;
    const QString copy = appPath("COPY.ASC");
    replies.file(copy);
    w.mnu_file_saveas_Click();
    EXPECT_EQ(replies.shown(forms::DialogKind::SaveFile).at(0).title, "Save As");
    EXPECT_FALSE(vxmain().objSeriesProperties().Dirty);
    // The copy is read back with the problem set reader and not through the window. The header
    // comes first, and the values may be indexed only once it is complete.
    problemset::AscRecords records = problemset::AscRecords::fromFile(copy);
    problemset::HeaderRead read;
    problemset::readHeader(records, read);
    ASSERT_EQ(read.stage, problemset::ReadStage::Complete);
    problemset::readValues(records, read);
    EXPECT_EQ(read.set.names, (QStringList{"PRICE", "SALES"}));
    // The file lists the input before the output, while the grid shows the output first, and the
    // reader counts from 0. So grid column 1, row 3 is history[1][2].
    EXPECT_EQ(read.set.history[1][2], 999);
    EXPECT_EQ(read.set.future[0], (std::vector<double>{10.6, 10.5, 10.9}));
    EXPECT_EQ(w.windowTitle(), "SALES.ASC  Veltrix Build: 1.0.0");  // Save As leaves the caption

    replies.file(copy);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    EXPECT_EQ(w.fpSpread1->cellValue(1, 3), 999);
    EXPECT_EQ(w.windowTitle(), "COPY.ASC  Veltrix Build: 1.0.0");
    // The Recent array counts from 0 and Recent_Click from 1, so Recent[0] is the entry opened by
    // Recent_Click(1).
    EXPECT_EQ(w.Recent[0]->text(), copy.toUpper());
    // The recent list keeps paths in upper case; the entry still opens its file.
    w.Recent_Click(1);
    ASSERT_TRUE(w.bDataLoaded);
    EXPECT_EQ(w.windowTitle(), "COPY.ASC  Veltrix Build: 1.0.0");
    EXPECT_EQ(w.fpSpread1->cellValue(1, 3), 999);

    // Closing a changed set asks; Cancel keeps the window, No closes it.
    w.show();
    // The window has been shown just before this, because isVisible can tell a refused close from
    // a completed one only for a window that was on screen.
    vxmain().objSeriesProperties().Dirty = true;
    // This file lies in the folder during both closes; it is checked after the one that goes
    // through.
    touch("engine.go");
    replies.message(forms::vbCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    replies.message(forms::vbNo);
    w.close();
    EXPECT_FALSE(w.isVisible());
    const auto questions = replies.shown(forms::DialogKind::Message);
    // Two closes, two questions: the cancelled close leaves the set marked as changed, so the
    // second one asks again.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].title, "File not saved");
    EXPECT_EQ(questions[0].text, "The current Series has been changed!\r\nWould you like to save it?");
    EXPECT_EQ(questions[0].buttons, forms::vbYesNoCancel);
    EXPECT_FALSE(exists("engine.go"));
}

// Compares the saved file with the opened one line by line as raw bytes, so that line ends and
// spaces count too.
TEST_F(Workbench, SaveWritesTheDailyYearAsOneAndKeepsTheCurrentFile) {
    const QString path = copyFixture("RETAINED.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    const TabStrip& tabs = *w.MainTab;
    EXPECT_TRUE(tabs.TabVisible(tabIndex(tabs, "Retained Data")));
    EXPECT_FALSE(tabs.TabVisible(tabIndex(tabs, "Future Values")));
    EXPECT_FALSE(w.txtObservations->isEnabled());  // retained values fix the counts
    clickTab(w, "Retained Data");
    EXPECT_TRUE(shown(w.fpRetainedData));
    EXPECT_EQ(w.fpRetainedData->cellValue(1, 2), 65);

    const QString saved = appPath("SAVED.ASC");
    replies.file(saved);
    w.mnu_file_save_Click();
    EXPECT_EQ(replies.shown(forms::DialogKind::SaveFile).at(0).title, "Save Current Series");
    QFile original(path), written(saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, which is why the
    // expected lines end in \r. Indexes count from 0: after[5] is the sixth line of the file.
    const QList<QByteArray> before = original.readAll().split('\n'), after = written.readAll().split('\n');
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[5], "2001\r");   // the beginning year as a bare line
    EXPECT_EQ(after[6], "2\r");      // and the period
    EXPECT_EQ(after[11], "UNITS\r");
    // This number keeps a space on each side, while the year and the period above are written
    // bare.
    EXPECT_EQ(after[21], " 63 \r");
    // Save takes the new file as the current one and names it in the caption, unlike Save As in
    // the test before.
    EXPECT_EQ(w.windowTitle(), "SAVED.ASC  Veltrix Build: 1.0.0");

    // Cancel in the dialog changes nothing.
    replies.cancelFile();
    w.mnu_file_save_Click();
    EXPECT_EQ(w.windowTitle(), "SAVED.ASC  Veltrix Build: 1.0.0");
}

// A working-day set whose output series' name carries its first day: every
// grid dates its rows by working days, on from the history.
TEST_F(Workbench, AnOpenedWorkingDaySetDatesItsRowsByWorkingDays) {
    const QString path = copyFixture("BUSDAYS.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    // The first day is read from the series name, so the program has no need to ask for it.
    EXPECT_TRUE(replies.shown(forms::DialogKind::Modal).empty()) << "no first-day dialog";
    EXPECT_EQ(wbData().sFirstObsDate, "01/04/2001");
    // One expected label: the grid, the row, and the text of column 0 in that row. Row 0 is the
    // heading.
    struct Row {
        const SpreadGrid* grid;
        int row;
        const char* label;
    };
    // The minor period is the day of a five-day week. 01/05 is Friday, 1/5, so the next row is
    // Monday 01/08, 2/1. The history ends at row 6, so future and retained values both go on from
    // number 7, Friday 01/12, and number 8 skips to Monday 01/15.
    const Row rows[] = {
        {w.fpSpread1, 0, "Period/Major,Minor/Date"},
        {w.fpSpread1, 1, "    1   1/4   01/04/2001"},  // Thursday
        {w.fpSpread1, 2, "    2   1/5   01/05/2001"},
        {w.fpSpread1, 3, "    3   2/1   01/08/2001"},  // the weekend skipped
        {w.fpSpread1, 6, "    6   2/4   01/11/2001"},
        {w.fpFutureValues, 0, "Period/Major,Minor/Date"},
        {w.fpFutureValues, 1, "    7   2/5   01/12/2001"},
        {w.fpFutureValues, 2, "    8   3/1   01/15/2001"},
        {w.fpFutureValues, 3, "    9   3/2   01/16/2001"},
        {w.fpRetainedData, 1, "    7   2/5   01/12/2001"},
        {w.fpRetainedData, 2, "    8   3/1   01/15/2001"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.grid->cellText(0, r.row), r.label) << r.grid->objectName().toStdString() << r.row;
    EXPECT_EQ(wbData().iWeekendSkip, 1);  // one weekend, counter 2, less 1
}

// ---------------------------------------------------------------------------
// A refused file

TEST_F(Workbench, ARefusedFileIsToldAndLeavesNoSet) {
    const QString path = copyFixture("PERIOD0.ASC");
    touch("STARTMOD.123");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    // Form_Load removes this file, as the load test shows, so it is made again here. Only then can
    // the check below tell that reading the set removed it.
    touch("STARTMOD.123");
    replies.file(path);
    replies.message(forms::vbOK);
    w.mnu_File_Open_Click();
    EXPECT_FALSE(w.bDataLoaded);
    EXPECT_TRUE(wbData().bCancel);
    const auto messages = replies.shown(forms::DialogKind::Message);
    // The count is asserted first, since the lines after it read the message at index 0.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, problemset::beginPeriodRangeMessage(12));
    EXPECT_EQ(messages[0].title, "Veltrix Series Properties");
    EXPECT_FALSE(exists("STARTMOD.123"));  // gone once the second objective was read
    // After the refusal the window is back in the state it has right after loading: no tabs, no
    // grid, no file name in the caption and no Save entry.
    EXPECT_TRUE(w.MainTab->isHidden());
    EXPECT_FALSE(shown(w.fpSpread1));
    EXPECT_EQ(w.windowTitle(), "Veltrix Build: 1.0.0");
    EXPECT_FALSE(w.mnu_file_save->isVisible());
}

// A blank name line is an empty line: the message names the line and what it
// must hold, and does not claim that the program ends.
TEST_F(Workbench, AnEmptyNameLineIsToldByItsLine) {
    const QString path = appPath("BLANK.ASC");
    vxtest::writeFile(path.toStdString(), "0\r\n0\r\n0\r\n1\r\n1\r\n2000\r\n0\r\n2\r\n0\r\n0\r\n0\r\n"
                                          "   \r\n0\r\n5\r\n6\r\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    replies.message(forms::vbOK);
    w.mnu_File_Open_Click();
    EXPECT_FALSE(w.bDataLoaded);
    EXPECT_TRUE(wbData().bCancel);
    EXPECT_FALSE(vxmain().bExit);
    const auto messages = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error 94: Invalid use of Null\r\nBLANK.ASC: Line 12 is empty, but it must hold the "
                                "name of the output series. Please review and correct your file and try again.");
}

// The application folder is the program's working folder: the first open
// dialog starts elsewhere (where a file was last chosen, or the documents),
// and Save As of an opened set in the set's own folder.
TEST_F(Workbench, FileDialogsStayOutOfTheWorkingFolder) {
    // The set goes into a folder of its own, so that the set's folder and the application folder
    // can be told apart. QFile::copy creates no folders, hence mkpath first.
    QDir().mkpath(appPath("sets"));
    QFile::copy(copyFixture("SALES.ASC"), appPath("sets/SALES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    // The rule for the first dialog applies only while no folder has been chosen, so this is
    // checked before the set is opened.
    ASSERT_TRUE(wbData().sCurrentDir.isEmpty());
    replies.file(appPath("sets/SALES.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    // Cancelling writes nothing, but the dialog has been recorded with the folder it started in,
    // and that is all this test needs.
    replies.cancelFile();
    w.mnu_file_saveas_Click();
    const auto opened = replies.shown(forms::DialogKind::OpenFile), saved = replies.shown(forms::DialogKind::SaveFile);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(QDir(opened[0].folder).canonicalPath(), QDir(appFolder()).canonicalPath()) << opened[0].folder.toStdString();
    EXPECT_EQ(QDir(saved[0].folder).canonicalPath(), QDir(appPath("sets")).canonicalPath());
}

// Cancel on the save question: File/Open takes it as No and the open dialog
// follows; a recent entry leaves the set marked changed, so the load asks
// once more, where Cancel opens nothing and No opens the entry.
TEST_F(Workbench, CancelOnTheSaveQuestionOfOpenAndOfARecentEntry) {
    const QString sales = copyFixture("SALES.ASC"), stores = copyFixture("STORES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(stores);
    w.mnu_File_Open_Click();
    replies.file(sales);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.windowTitle().startsWith("SALES.ASC"));
    // Counts all messages since the start of the test, so the figures below add up: 1, then 3,
    // then 5.
    const auto questions = [&] { return replies.shown(forms::DialogKind::Message).size(); };

    vxmain().objSeriesProperties().Dirty = true;
    replies.message(forms::vbCancel);
    replies.file(stores);
    w.mnu_File_Open_Click();
    // One question only: the load that follows the open dialog does not ask again, unlike the load
    // of a recent entry below.
    EXPECT_EQ(questions(), 1u);
    // Two opens above and this one make three.
    EXPECT_EQ(replies.shown(forms::DialogKind::OpenFile).size(), 3u) << "the open dialog follows";
    EXPECT_TRUE(w.windowTitle().startsWith("STORES.ASC"));
    EXPECT_FALSE(vxmain().objSeriesProperties().Dirty);

    // Two files have been opened, so the SALES entry is number 1 or 2. The next line makes sure of
    // it before the number is used.
    const int salesEntry = w.Recent[0]->text().contains("SALES", Qt::CaseInsensitive) ? 1 : 2;
    ASSERT_TRUE(w.Recent[salesEntry - 1]->text().contains("SALES", Qt::CaseInsensitive));
    vxmain().objSeriesProperties().Dirty = true;
    // The first Cancel answers the question of the recent entry, the second the question of the
    // load itself.
    replies.message(forms::vbCancel);
    replies.message(forms::vbCancel);
    w.Recent_Click(salesEntry);
    EXPECT_EQ(questions(), 3u) << "the load asks again";
    EXPECT_TRUE(w.windowTitle().startsWith("STORES.ASC")) << "Cancel there opens nothing";
    // Nothing was loaded, so the mark stays, and the next click on the entry starts from the same
    // state with two questions.
    EXPECT_TRUE(vxmain().objSeriesProperties().Dirty);

    replies.message(forms::vbCancel);
    replies.message(forms::vbNo);
    w.Recent_Click(salesEntry);
    EXPECT_EQ(questions(), 5u);
    EXPECT_TRUE(w.windowTitle().startsWith("SALES.ASC"));
    EXPECT_FALSE(vxmain().objSeriesProperties().Dirty);
}

// ---------------------------------------------------------------------------
// File/New

TEST_F(Workbench, NewBuildsAOneSeriesSetFromTheDialog) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.message(forms::vbOK);  // the dialog's advice on the frequency
    // The function runs while the dialog is open and has to close it, here with OK. The cast is
    // unchecked and holds because File/New opens a SeriesProp.
    replies.modal([](QDialog& dialog) {
        auto& props = static_cast<SeriesProp&>(dialog);
        props.txtSeriesName->setText("DEMAND");
        props.udSeasonality->setValue(4);
        props.udBegYear->setValue(1990);
        props.udBegPeriod->setValue(2);
        props.udNumObservations->setValue(5);
        props.cmdOK->click();
    });
    w.mnu_File_New_Click();
    ASSERT_TRUE(w.bDataLoaded);
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    EXPECT_TRUE(p.Dirty);
    EXPECT_EQ(p.SeriesSource, "USER");
    // The function above sets no number of forecasts, so 12 is the value a new set starts with,
    // even at seasonality 4.
    EXPECT_EQ(p.NumberOfForecasts, 12);
    EXPECT_EQ(w.windowTitle(), "New Series Veltrix Build: 1.0.0");
    SpreadGrid& grid = *w.fpSpread1;
    EXPECT_EQ(grid.MaxCols(), 1);
    EXPECT_EQ(grid.MaxRows(), 5);
    // The heading is padded with blanks to 22 characters; the test that opens SALES.ASC trims its
    // headings for this reason.
    EXPECT_EQ(grid.cellText(1, 0), "DEMAND" + QString(16, ' '));
    EXPECT_EQ(grid.cellText(0, 0), "Period/Major,Minor");
    EXPECT_EQ(grid.cellText(0, 1), "    1   1990/2");
    // With four periods a year and a start at 1990/2, observations 2 and 3 are 1990/3 and 1990/4,
    // so the fourth begins 1991.
    EXPECT_EQ(grid.cellText(0, 4), "    4   1991/1");
    EXPECT_EQ(grid.cellValue(1, 5), 0);
    EXPECT_TRUE(shown(w.fpSpread1));
    // Seasonality 4: the holidays are hidden, yet enabled.
    EXPECT_FALSE(w.mnu_series_add_holidays->isVisible());
    EXPECT_TRUE(itemEnabled(w.mnu_series_add_holidays));

    // The new set is saved through the save question before the window closes.
    const QString target = appPath("DEMAND.ASC");
    // Closing asks first and then wants a file name, both within the one call to close, so both
    // replies are queued ahead.
    replies.message(forms::vbYes);
    replies.file(target);
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    problemset::AscRecords records = problemset::AscRecords::fromFile(target);
    problemset::HeaderRead read;
    problemset::readHeader(records, read);
    EXPECT_EQ(read.stage, problemset::ReadStage::Complete);
    EXPECT_EQ(read.set.names, QStringList{"DEMAND"});
}

// After the save question, the dialog's advice is information with OK only.
TEST_F(Workbench, NewAfterTheSaveQuestionShowsTheAdviceWithOkOnly) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    // The mark alone brings up the save question; no set has to be open.
    vxmain().objSeriesProperties().Dirty = true;
    // Message replies are used in the order they were queued, so No must come before the OK for
    // the advice.
    replies.message(forms::vbNo);  // do not save
    replies.message(forms::vbOK);  // the advice on the frequency
    replies.modal([](QDialog& dialog) { static_cast<SeriesProp&>(dialog).cmdCancel->click(); });
    w.mnu_File_New_Click();
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 2u);
    // The low three bits of the flags hold the set of buttons and the icon flags lie above them,
    // so the mask leaves only the buttons to compare.
    EXPECT_EQ(shown[0].buttons & 7, forms::vbYesNoCancel);
    EXPECT_TRUE(shown[1].text.startsWith("Frequency refers to")) << shown[1].text.toStdString();
    EXPECT_EQ(shown[1].buttons & 7, forms::vbOKOnly);
}

// No set is open beforehand, so after Cancel there is still none and the tabs stay hidden. The
// caption changes to that of a new series all the same.
TEST_F(Workbench, CancelledNewKeepsThePreviousSet) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.message(forms::vbOK);
    replies.modal([](QDialog& dialog) { static_cast<SeriesProp&>(dialog).cmdCancel->click(); });
    w.mnu_File_New_Click();
    EXPECT_FALSE(w.bDataLoaded);
    EXPECT_EQ(w.windowTitle(), "New Series Veltrix Build: 1.0.0");
    EXPECT_TRUE(w.MainTab->isHidden());
}

// ---------------------------------------------------------------------------
// Tab manager members

TEST_F(Workbench, EnableTabComparesCaptionsExactly) {
    frmtamberly w;
    w.Form_Load();
    clTabManager& tabs = *w.tabManager;
    const int model = tabIndex(*w.MainTab, "Model");
    // Turning a tab off both disables and hides it, and turning it on undoes both.
    tabs.EnableTab("Model", false);
    EXPECT_FALSE(w.MainTab->TabEnabled(model));
    EXPECT_FALSE(w.MainTab->TabVisible(model));
    // The caption differs only in its first letter's case, so no tab matches and the hidden one
    // stays hidden.
    tabs.EnableTab("model", true);
    EXPECT_FALSE(w.MainTab->TabVisible(model));
    tabs.EnableTab("Model", true);
    EXPECT_TRUE(w.MainTab->TabEnabled(model) && w.MainTab->TabVisible(model));
    tabs.ShowModel();
    // The place is given in twips and the widget counts in pixels, so the expected value goes
    // through the same conversion.
    EXPECT_EQ(w.FrameModel->y(), twips::toPixels(400));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The window as a person sees it, on each tab a monthly set offers

TEST_F(Workbench, ShowsAMonthlySetOnEachOfItsTabs) {
    const QString airline = QStringLiteral(VX_FIXTURES "/../../examples/AIRLINE.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    replies.file(airline);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    // Twelve years of months. Row 13 is labelled 1950/1, so the first observation is 1949/1.
    EXPECT_EQ(w.fpSpread1->MaxRows(), 144);
    EXPECT_EQ(w.fpSpread1->cellText(0, 13), "   13   1950/1");
    for (const char* tab : {"Historical Data", "Graph"}) {
        clickTab(w, tab);
        // The tab's blanks become hyphens in the picture's name, for example
        // airline-Historical-Data.
        const QByteArray name = QByteArray("airline-") + QByteArray(tab).replace(' ', '-');
        const QImage image = vxtest::grab(w, name.constData());
        EXPECT_EQ(image.width(), w.width());
    }
    // The second set replaces the first in the same window. Nothing has been changed, so no save
    // question comes and no message reply is queued.
    replies.file(copyFixture("SALES.ASC"));
    w.mnu_File_Open_Click();
    clickTab(w, "Future Values");
    EXPECT_FALSE(vxtest::grab(w, "sales-Future-Values").isNull());
}

}  // namespace

// This test stands outside the unnamed namespace; the alias Workbench is still found, because
// names in an unnamed namespace can be used in the rest of the same source file.
TEST_F(Workbench, TheInterventionsFrameExplainsWhatConvertingPulsesIsFor) {
    frmtamberly w;
    w.Form_Load();
    const QStringList lines = w.txtInterventions->toPlainText().split('\n');
    // toPlainText gives the breaks that are in the text, not those made by wrapping, so the count
    // does not depend on the width of the box. It is asserted because the lines are indexed up to
    // 8.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0].toStdString(), "CONVERT AND/OR COMBINE PULSES TO VARIABLES");
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_EQ(lines[7].toStdString(),
              "process.  If you have 10 intervention variables that are all for the similar event, you");
    EXPECT_EQ(lines[8].toStdString(), "should combine these 10 into 1 variable to get even better results.");
    EXPECT_TRUE(w.txtInterventions->font().bold());
    EXPECT_TRUE(w.txtInterventions->isReadOnly());
    w.close();
}
