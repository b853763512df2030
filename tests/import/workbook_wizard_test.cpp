// The workbook import wizard driven as a person would: both workbook forms
// become problem-set files that the reader reads back and the engine runs
// on; the row filter keeps the rows of one value; bad sources are told and
// leave no file.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "common/foundation/clSeriesProperties.h"
#include "common/import/frmWizard.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/import/import_test.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using WorkbookImport = vxtest::WorkbenchTest;

// How the person goes through the pages.
struct Walk {
    QString table;                        // the table to choose on step 0, when offered
    std::map<int, QString> renames;       // field position -> new name on step 2
    std::vector<int> skips;               // fields left out on step 2
    QString filterField, filterValue;     // step 4
    QString output;                       // step 5
    QString seasonality = "4", forecasts = "8";
    QString screens;                      // save each page under this prefix (docs)
};

void screen(frmWizard& w, const Walk& walk, int step) {
    if (!walk.screens.isEmpty()) vxtest::grab(w, (walk.screens + "-" + QString::number(step)).toLatin1());
}

// cmdNav[3] moves on one page; cmdNav[4] is the button the tests click to write the files.
void next(frmWizard& w) { w.cmdNav[3]->click(); }

// Goes from the first page shown to the summary; false when a page did not let the person on.
bool walkToSummary(frmWizard& w, const Walk& walk) {
    // Step 0 comes up only when there is a choice of tables; a workbook with one sheet and no
    // usable named range opens on step 1. A table name that is not found leaves the wizard's own
    // selection in place.
    if (w.currentStep() == 0) {
        const auto found = w.lstTableNames->findItems(walk.table, Qt::MatchExactly);
        if (!found.isEmpty()) {
            // Selecting in code sends no click, so the handler is called directly. The same goes
            // for the combo boxes further down.
            w.lstTableNames->setCurrentItem(found.front());
            w.lstTableNames_Click();
        }
        screen(w, walk, 0);
        next(w);
    }
    if (w.currentStep() != 1) return false;
    // Clicking toggles the box, so it is clicked only when it is still clear; the first row is
    // then taken as headings.
    if (!w.Check1->isChecked()) w.Check1->click();
    screen(w, walk, 1);
    next(w);
    if (w.currentStep() != 2) return false;
    // HeadClick chooses the field that fname and Check2 then act on, so it has to come first for
    // every rename and skip.
    for (const auto& [field, name] : walk.renames) {
        w.importgrid_HeadClick(field);
        w.fname->setText(name);
    }
    for (const int field : walk.skips) {
        w.importgrid_HeadClick(field);
        w.Check2->click();
    }
    w.importgrid_HeadClick(0);
    screen(w, walk, 2);
    next(w);
    if (w.currentStep() != 3) return false;
    screen(w, walk, 3);
    next(w);
    if (w.currentStep() == 4) {
        // The field goes first: its handler runs before the value is looked up in the second list.
        // Without a filter field the page is left as it opened.
        if (!walk.filterField.isEmpty()) {
            w.cboFieldSelect->setCurrentIndex(w.cboFieldSelect->findText(walk.filterField));
            w.cboFieldSelect_Click();
            w.cboValueSelect->setCurrentIndex(w.cboValueSelect->findText(walk.filterValue));
            w.cboValueSelect_Click();
        }
        screen(w, walk, 4);
        // A disabled Next stands for a refused page, such as one with more than 10000 rows.
        if (!w.cmdNav[3]->isEnabled()) return false;
        next(w);
    }
    if (w.currentStep() != 5) return false;
    w.cboOutputSeries->setCurrentIndex(w.cboOutputSeries->findText(walk.output));
    w.cboOutputSeries_Click();
    w.txtSeasonality->setText(walk.seasonality);
    w.txtImpForecast->setText(walk.forecasts);
    screen(w, walk, 5);
    next(w);
    screen(w, walk, 6);
    // Reaching the summary is not enough: the finishing button has to be enabled too, or the
    // callers' click would do nothing.
    return w.currentStep() == 6 && w.cmdNav[4]->isEnabled();
}

// The fixture's three series, the output last, read back from the combined
// set (into set) and from one file per series in the workbook's folder.
void expectFixtureSeriesWritten(const QString& combined, const QString& folder, problemset::ProblemSet& set) {
    // The fixture numbers SALES as 0, PRICE as 1 and ADVERT as 2; the output SALES moves to the
    // end, so the series are asked for as 1, 2, 0.
    const QStringList names{"PRICE", "ADVERT", "SALES"};
    const std::vector<std::vector<double>> history{vxtest::fixtureSeries(1), vxtest::fixtureSeries(2),
                                                   vxtest::fixtureSeries(0)};
    // readSet returns an empty text on success. A failed ASSERT here leaves this helper only, and
    // the calling test goes on.
    ASSERT_EQ(vxtest::readSet(combined, set), "");
    EXPECT_EQ(set.names, names);
    EXPECT_EQ(set.history, history);
    for (int i = 0; i < 3; ++i) {
        problemset::ProblemSet single;
        ASSERT_EQ(vxtest::readSet(folder + "/" + names[i] + ".ASC", single), "") << names[i].toStdString();
        EXPECT_EQ(single.names, QStringList{names[i]});
        EXPECT_EQ(single.history.at(0), history[i]);
    }
}

// Returns the engine's exit code, or -1 when it did not end by itself, as after a signal. Its
// output is thrown away, so the code is all a test gets to see.
int runEngine(const QString& problemSet, const QString& folder) {
    const QString command = QStringLiteral(VX_APP_DIR "/vxrun ") + problemSet + " --folder " + folder + " > /dev/null 2>&1";
    const int status = std::system(command.toLocal8Bit().constData());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The wizard opened on `source` with the main window as its host.
struct Session {
    // Members are destroyed from the last to the first, so the wizard goes before the main window
    // its callbacks use, and the scripted replies go last.
    forms::ScriptedReplies replies;
    frmtamberly main;
    std::unique_ptr<frmWizard> wizard;
    bool opened = false;

    explicit Session(const QString& source) {
        main.Form_Load();
        // The callbacks hold this, so a Session has to stay where it was made. The third one
        // answers whether the import may go on and is false only after Cancel.
        wizard = std::make_unique<frmWizard>(
            ImportHost{[this] { main.ResetItems(); }, [this](const QString& file) { main.LoadData(file); },
                       [this] { return main.askToSave() != forms::vbCancel; }});
        // Form_Load asks for the source file at once, so the answer has to be queued before it.
        replies.file(source);
        opened = wizard->Form_Load();
    }
    ~Session() { main.close(); }
};

class WorkbookSource : public WorkbookImport, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkbookSource, BecomesTheOpenSetAndFilesThatReadBackAndRun) {
    const bool xlsx = QString(GetParam()) == "Xlsx";
    const QString path = appPath(xlsx ? "three.xlsx" : "THREE.xls");
    // The new form is built from cells here, the old one is copied from the fixture folder. Both
    // must give the same series, since one set of expectations serves the two.
    if (xlsx)
        vxtest::writeXlsx(path, {vxtest::fixturePropertiesSheet(), vxtest::fixtureDataSheet()});
    else
        QFile::copy(QString::fromStdString(vxtest::fixture("import/THREE.xls")), path);
    Session s(path);
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.wizard->currentStep(), 0);  // two worksheets to choose from
    EXPECT_FALSE(s.wizard->optTableType[1]->isEnabled());  // no named ranges
    Walk walk;
    walk.table = "Data$";
    walk.output = "SALES";
    if (xlsx) walk.screens = "workbook-wizard";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    // The data sheet has 17 rows, and the heading row does not count as a record.
    EXPECT_TRUE(s.wizard->lblSummary->text().contains("Record Count: 16"));

    const QString combined = appPath("out/COMBINED.ASC");
    // The folder must exist before the write, and it differs from the workbook's: the combined set
    // goes to out, the single series files beside the workbook.
    QDir().mkpath(appPath("out"));
    auto& replies = s.replies;
    // Answers are queued in advance: the file name first, then OK for the box that reports the
    // written file.
    replies.file(combined);
    replies.message(forms::vbOK);
    s.wizard->cmdNav[4]->click();
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, combined + " was created.");

    problemset::ProblemSet set;
    expectFixtureSeriesWritten(combined, appFolder(), set);
    EXPECT_EQ(set.dataProp(problemset::DP_SEASONALITY), 4);
    EXPECT_EQ(set.dataProp(problemset::DP_BEGIN_YEAR), 2000);
    EXPECT_EQ(set.dataProp(problemset::DP_BEGIN_PERIOD), 1);
    EXPECT_EQ(set.dataProp(problemset::DP_FORECASTS), 8);
    // The set reached the main window through the LoadData callback, and SALES heads its first
    // column although it stands last in the file.
    ASSERT_TRUE(s.main.bDataLoaded);
    EXPECT_EQ(s.main.fpSpread1->cellText(1, 0).trimmed(), "SALES");
    EXPECT_EQ(runEngine(combined, appPath("run")), 0);
}

// The parameter doubles as the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Forms, WorkbookSource, ::testing::Values("Xlsx", "Xls"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A named range below a title is offered under "Show Named Ranges" (and a
// name of several areas or of another workbook is not) and reads as a
// table of its own: its first row names the series.
TEST_F(WorkbookImport, ANamedRangeIsListedAndImportedAsATable) {
    const QString path = appPath("ranges.xlsx");
    const vxtest::SheetCells data = vxtest::fixtureDataSheet();
    // A title row and an empty row come first, and a note fills column A of the rest. The table
    // thus starts at B3, and its 17 rows end at D19.
    vxtest::SheetCells sheet{"Sheet1", {{"Quarterly figures"}, {}}};
    for (const auto& row : data.rows) {
        sheet.rows.push_back({"note"});
        sheet.rows.back().insert(sheet.rows.back().end(), row.begin(), row.end());
    }
    vxtest::writeXlsx(path, {sheet},
                      {{"Series3", "=Sheet1!$B$3:$D$19"},
                       {"Split", "=Sheet1!$B$3:$B$19,Sheet1!$D$3:$D$19"},
                       {"OtherBook", "=[1]Sheet1!$B$3:$D$19"}});
    Session s(path);
    ASSERT_TRUE(s.opened);
    ASSERT_EQ(s.wizard->currentStep(), 0);
    ASSERT_TRUE(s.wizard->optTableType[1]->isEnabled());
    s.wizard->optTableType[1]->click();
    QStringList listed;
    for (int i = 0; i < s.wizard->lstTableNames->count(); ++i) listed << s.wizard->lstTableNames->item(i)->text();
    EXPECT_EQ(listed, QStringList{"Series3"});
    vxtest::grab(*s.wizard, "workbook-wizard-named-range-0");
    Walk walk;
    walk.table = "Series3";
    walk.output = "SALES";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    EXPECT_TRUE(s.wizard->lblSummary->text().contains("Record Count: 16"));

    const QString combined = appPath("RANGES.ASC");
    s.replies.file(combined);
    s.replies.message(forms::vbOK);
    s.wizard->cmdNav[4]->click();
    problemset::ProblemSet set;
    expectFixtureSeriesWritten(combined, appFolder(), set);
}

// The filter keeps the rows of one value, compared as text even with an
// apostrophe, and its column is neither offered as output nor written.
TEST_F(WorkbookImport, TheFilterKeepsTheRowsOfOneValueAndLeavesItsColumnOut) {
    const QString path = appPath("regions.xlsx");
    vxtest::writeXlsx(path, {{"Sales", {{"REGION", "UNITS", "PRICE"},
                                        {"North", "1", "10"},
                                        {"O'Neil", "2", "20"},
                                        {"North", "3", "30"},
                                        {"O'Neil", "4", "40"},
                                        {"O'Neil", "5", "50"}}}});
    Session s(path);
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.wizard->currentStep(), 1);  // one worksheet: straight to the heading row
    EXPECT_TRUE(s.wizard->Check1->isChecked());
    EXPECT_FALSE(s.wizard->cmdNav[2]->isEnabled());
    Walk walk;
    walk.filterField = "REGION";
    walk.filterValue = "O'Neil";
    walk.output = "UNITS";
    walk.screens = "workbook-wizard-filter";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    QStringList offered;
    for (int i = 0; i < s.wizard->cboOutputSeries->count(); ++i) offered << s.wizard->cboOutputSeries->itemText(i);
    EXPECT_EQ(offered, (QStringList{"UNITS", "PRICE"}));
    auto& replies = s.replies;
    replies.file(appPath("REGION.ASC"));
    replies.message(forms::vbOK);
    s.wizard->cmdNav[4]->click();
    problemset::ProblemSet set;
    ASSERT_EQ(vxtest::readSet(appPath("REGION.ASC"), set), "");
    // The output series is written last, so PRICE comes before UNITS although the sheet has them
    // the other way round.
    EXPECT_EQ(set.names, (QStringList{"PRICE", "UNITS"}));
    // O'Neil stands in data rows 2, 4 and 5, so PRICE must come out as 20, 40, 50 and UNITS as 2,
    // 4, 5.
    EXPECT_EQ(set.history, (std::vector<std::vector<double>>{{20, 40, 50}, {2, 4, 5}}));
}

// The record count allows 10,000 rows and stops Next at 10,001.
TEST_F(WorkbookImport, TenThousandRowsPassAndOneMoreStopsTheFilterPage) {
    for (const int rows : {10000, 10001}) {
        const QString path = appPath(QStringLiteral("rows%1.xlsx").arg(rows));
        vxtest::SheetCells sheet{"Data", {{"A", "B"}}};
        for (int i = 0; i < rows; ++i) sheet.rows.push_back({QString::number(i % 7), QString::number(i % 5)});
        vxtest::writeXlsx(path, {sheet});
        Session s(path);
        ASSERT_TRUE(s.opened);
        // One sheet opens on step 1, so three moves lead to the filter page, step 4.
        s.wizard->cmdNav[3]->click();
        s.wizard->cmdNav[3]->click();
        s.wizard->cmdNav[3]->click();
        ASSERT_EQ(s.wizard->currentStep(), 4);
        EXPECT_EQ(s.wizard->cmdNav[3]->isEnabled(), rows == 10000) << rows;
        // isVisibleTo asks whether the light would show if the wizard were on the screen, so the
        // test does not need a visible window.
        EXPECT_EQ(s.wizard->imgLed[0]->isVisibleTo(s.wizard.get()), rows > 10000);
        EXPECT_TRUE(s.wizard->lblRecordCount->text().contains(QStringLiteral("Current = %1").arg(rows)));
    }
}

// ---------------------------------------------------------------------------
// Bad sources: each is told and no file is written.

struct BadWorkbook {
    const char* what;
    std::function<void(const QString& path)> write;
    QString extension;
    Walk walk;
    QString message;  // the first box the person sees (its start)
};

class WorkbookBadSource : public WorkbookImport, public ::testing::WithParamInterface<BadWorkbook> {};

TEST_P(WorkbookBadSource, IsToldAndWritesNoFile) {
    const BadWorkbook& c = GetParam();
    const QString path = appPath("source." + c.extension);
    c.write(path);
    forms::ScriptedReplies replies;
    frmtamberly main;
    main.Form_Load();
    frmWizard wizard(ImportHost{[&] { main.ResetItems(); }, [&](const QString& f) { main.LoadData(f); }});
    // Both answers are queued at the start. A case that stops before the files are written leaves
    // the second one unused.
    replies.file(path);
    replies.file(appPath("BAD.ASC"));
    // A case may fail at opening, on a page or at the last click; && ends the walk at whichever
    // comes first, and the checks below hold for all of them.
    if (wizard.Form_Load() && walkToSummary(wizard, c.walk)) wizard.cmdNav[4]->click();
    const auto boxes = replies.shown(forms::DialogKind::Message);
    // Further boxes may follow, so only the first is compared, and by its start, because some of
    // the expected texts are only a beginning.
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.front().text.startsWith(c.message)) << boxes.front().text.toStdString();
    const QStringList written = QDir(appFolder()).entryList({"*.ASC", "*.asc"}, QDir::Files);
    EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
    EXPECT_FALSE(main.bDataLoaded);
    main.close();
}

// The table name is left empty, which suits sources with one sheet.
Walk toOutput(const QString& output, std::map<int, QString> renames = {}) {
    Walk walk;
    walk.output = output;
    walk.renames = std::move(renames);
    return walk;
}

// Gives count data rows under the heading A, with digits from 0 to 8; rows(10001) is one more than
// a set may hold.
vxtest::SheetCells rows(int count) {
    vxtest::SheetCells sheet{"Data", {{"A"}}};
    for (int i = 0; i < count; ++i) sheet.rows.push_back({QString::number(i % 9)});
    return sheet;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbookBadSource,
    ::testing::Values(
        BadWorkbook{"TextCells",
                    [](const QString& p) {
                        // The text is in B while A is the output: every imported column has to be
                        // numeric, not only the output.
                        vxtest::writeXlsx(p, {{"Data", {{"A", "B"}, {"1", "2"}, {"3", "two"}, {"5", "6"}}}});
                    },
                    "xlsx", toOutput("A"),
                    "The file you have selected contains nonnumeric data; and the asc file could not be created.\r\n"
                    "Please check the file and try to import it again."},
        BadWorkbook{"NotAWorkbook", [](const QString& p) { vxtest::writeFile(p.toStdString(), "A,1\r\n"); }, "xls",
                    Walk{}, "The workbook could not be opened: "},
        BadWorkbook{"EmptySheet", [](const QString& p) { vxtest::writeXlsx(p, {{"Empty", {}}}); }, "xlsx",
                    toOutput("A"),
                    "Error 3704: Operation is not allowed when the object is closed.\r\n"},
        BadWorkbook{"TenThousandAndOneRowsInOneColumn",
                    [](const QString& p) { vxtest::writeXlsx(p, {rows(10001)}); }, "xlsx",
                    toOutput("A"),
                    "The number of observations must be a whole number from 1 to 10000."},
        BadWorkbook{"DuplicateNames",
                    [](const QString& p) {
                        // B is renamed to a small c, which clashes with the heading C because
                        // names are compared without regard to case.
                        vxtest::writeXlsx(p, {{"Data", {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}}}});
                    },
                    "xlsx", toOutput("A", {{1, "c"}}),
                    "The series name C is given to more than one series. Each series needs a name of its own."}),
    [](const ::testing::TestParamInfo<BadWorkbook>& info) { return std::string(info.param.what); });

// A sheet name that would end a bracketed name in a query reads like any
// other, and a heading with a blank is imported under its cleaned name.
TEST_F(WorkbookImport, ABracketInTheSheetNameAndABlankInAHeadingAreHandled) {
    const QString path = appPath("bracket.xlsx");
    vxtest::writeXlsxByHand(path, {"Q]1", {{"Sales 2010", "B"}, {"1", "2"}, {"3", "4"}}});
    Session s(path);
    ASSERT_TRUE(s.opened);
    auto& replies = s.replies;
    Walk walk;
    walk.output = "B";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    // The walk itself brings up the box about the heading, so it is counted before the last click
    // adds one more.
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Invalid characters in Series Names");
    replies.file(appPath("BRACKET.ASC"));
    replies.message(forms::vbOK);
    s.wizard->cmdNav[4]->click();
    problemset::ProblemSet set;
    ASSERT_EQ(vxtest::readSet(appPath("BRACKET.ASC"), set), "");
    EXPECT_EQ(set.names, (QStringList{"Sales_2010", "B"}));
    EXPECT_EQ(set.history, (std::vector<std::vector<double>>{{1, 3}, {2, 4}}));
}

}  // namespace

namespace {

// Up to 150 series the combined set is written and opened; with more, only
// one file per series is written and the main window is left cleared.
TEST_F(WorkbookImport, MoreThan150SeriesGiveOnlyOneFilePerSeries) {
    for (const int series : {150, 151}) {
        // Each width has its own folder, because the single files land beside the workbook and are
        // counted there. The combined set goes elsewhere and does not disturb the count.
        const QString folder = appPath(QStringLiteral("wide%1").arg(series));
        QDir().mkpath(folder);
        // One heading row and three data rows, filled column by column. Series s holds s * 10 + r,
        // so S7 is 71, 72, 73 when read back.
        vxtest::SheetCells sheet{"Data", {{}, {}, {}, {}}};
        for (int s = 0; s < series; ++s) {
            sheet.rows[0].push_back(QStringLiteral("S%1").arg(s));
            for (int r = 1; r <= 3; ++r) sheet.rows[r].push_back(QString::number(s * 10 + r));
        }
        vxtest::writeXlsx(folder + "/wide.xlsx", {sheet});
        Session s(folder + "/wide.xlsx");
        ASSERT_TRUE(s.opened);
        Walk walk;
        walk.output = "S0";
        ASSERT_TRUE(walkToSummary(*s.wizard, walk));
        // isHidden reads the light's own state, so it works although the wizard has already moved
        // on to the summary.
        EXPECT_EQ(s.wizard->imgLed[3]->isHidden(), series <= 150);  // the over-limit light of step 2
        const QString combined = appPath(QStringLiteral("WIDE%1.ASC").arg(series));
        s.replies.file(combined);
        s.replies.message(forms::vbOK);
        s.wizard->cmdNav[4]->click();
        const QStringList singles = QDir(folder).entryList({"*.ASC"}, QDir::Files);
        EXPECT_EQ(singles.size(), series);
        EXPECT_EQ(QFile::exists(combined), series <= 150) << series;
        EXPECT_EQ(s.main.bDataLoaded, series <= 150) << series;
        problemset::ProblemSet single;
        ASSERT_EQ(vxtest::readSet(folder + "/S7.ASC", single), "");
        EXPECT_EQ(single.history.at(0), (std::vector<double>{71, 72, 73}));
    }
}

// A combined file that cannot be written is told and leaves no file at all.
TEST_F(WorkbookImport, AWriteFailureIsToldAndLeavesNoFile) {
    const QString path = appPath("two.xlsx");
    vxtest::writeXlsx(path, {{"Data", {{"A", "B"}, {"1", "2"}, {"3", "4"}}}});
    Session s(path);
    ASSERT_TRUE(s.opened);
    Walk walk;
    walk.output = "A";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    // The folder was never made, so opening the file for writing fails.
    s.replies.file(appPath("missing/folder/TWO.ASC"));
    s.wizard->cmdNav[4]->click();
    const auto boxes = s.replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "An error has been detected with the file you have selected; and the asc file could not "
                             "be created.\r\nPlease check the file and try to import it again.");
    // The single series files would have gone to this folder, so an empty list shows that they are
    // not left behind either.
    EXPECT_TRUE(QDir(appFolder()).entryList({"*.ASC"}, QDir::Files).isEmpty());
    EXPECT_FALSE(s.main.bDataLoaded);
}

// A changed set is offered for saving before the new one replaces it;
// Cancel keeps it in the window.
TEST_F(WorkbookImport, AChangedSetIsOfferedForSavingBeforeItIsReplaced) {
    const QString path = appPath("two.xlsx");
    vxtest::writeXlsx(path, {{"Data", {{"A", "B"}, {"1", "2"}, {"3", "4"}}}});
    Session s(path);
    ASSERT_TRUE(s.opened);
    Walk walk;
    walk.output = "A";
    ASSERT_TRUE(walkToSummary(*s.wizard, walk));
    // Set just before the last click; the flag marks the set in the main window, not the one being
    // imported.
    vxmain().objSeriesProperties().Dirty = true;
    s.replies.file(appPath("TWO.ASC"));
    // Message answers are used in the order they were queued, so OK must stand before Cancel.
    s.replies.message(forms::vbOK);      // "... was created."
    s.replies.message(forms::vbCancel);  // the save question
    s.wizard->cmdNav[4]->click();
    const auto boxes = s.replies.shown(forms::DialogKind::Message);
    // The question comes after the report of the written file, so Cancel holds back only the
    // loading.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "File not saved");
    EXPECT_TRUE(vxmain().objSeriesProperties().Dirty);
    EXPECT_FALSE(s.main.bDataLoaded);
    // The flag lives in the shared vxmain() and not in the Session, so it is cleared before the
    // main window closes.
    vxmain().objSeriesProperties().Dirty = false;
}

}  // namespace
