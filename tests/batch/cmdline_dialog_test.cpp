// The Command Line Runner: its tri-state option tree and what it reads back,
// the PROPERTIES sheet's checks, the dialog's states, and a run through the
// dialog that gives what the same run from the command line gives.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "batch/dialogs/frmCmdLine.h"
#include "batch/prefs/frmPrefsGraphs.h"
#include "batch/main/frmMain.h"
#include "batch/run/graph_switches.h"
#include "batch/run/spreadsheet_holders.h"
#include "batch/run/workbook_records_run.h"
#include "batch/run/workbook_run.h"
#include "common/import/clsData.h"
#include "batch/startup/batch_startup.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_writer.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/workbook_fixture.h"

namespace vxtest {
namespace {

// The pictures of the nodes 1 to 11: N(one), S(ome), A(ll).
std::string states(const OptionTree& tree) {
    std::string s;
    for (int i = 1; i <= 11; ++i) s += "NSA"[static_cast<int>(OptionTree::state(*tree.node(i)))];
    return s;
}

QStringList texts(const forms::ScriptedReplies& replies) {
    QStringList t;
    for (const forms::Shown& s : replies.shown()) t << s.text;
    return t;
}

// Renders a window offscreen; with VX_SCREENS_DIR set, also saves it there.
void grab(QWidget& window, const char* name) {
    QCoreApplication::processEvents();
    const QByteArray folder = qgetenv("VX_SCREENS_DIR");
    if (!folder.isEmpty()) window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
}

class OptionTreeTest : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        owned = std::make_unique<OptionTree>();
        tree().InitGraphTree();
        tree().resize(300, 300);
        tree().show();
    }
    void toggle(std::initializer_list<int> nodes) {
        for (int i : nodes) OptionTree::ProcessStateChange(*tree().node(i));
    }
    void press(int node, int dx) {
        const QRect rect = tree().visualItemRect(tree().node(node));
        const QPoint at(rect.left() + dx, rect.center().y());
        QMouseEvent down(QEvent::MouseButtonPress, at, tree().viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, tree().viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &up);
    }
    void type(int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&tree(), &event);
    }
    std::unique_ptr<OptionTree> owned;
    OptionTree& tree() { return *owned; }
};

TEST_F(OptionTreeTest, ChildrenFollowTheirParentAndTheParentShowsNoneSomeOrAll) {
    EXPECT_EQ(states(tree()), "NNNNNNNNNNN");
    EXPECT_EQ(tree().node(1)->text(0), "Enable Charts");
    EXPECT_EQ(tree().node(11)->text(0), "Include Limits");
    const struct {
        std::initializer_list<int> toggles;
        const char* after;
    } cases[] = {
        {{3}, "SNANNNNNNNN"},
        {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "AAAAAAAAAAA"},
        {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5}, "SAAANAAAAAA"},
        {{1}, "AAAAAAAAAAA"},
        {{1, 1}, "NNNNNNNNNNN"},
        {{4, 1}, "AAAAAAAAAAA"},  // the root showing "Some" ticks all
        {{11}, "SNNNNNNNNNA"},    // the limits count as a child
        {{3, 3}, "NNNNNNNNNNN"},
    };
    for (const auto& c : cases) {
        tree().InitGraphTree();
        toggle(c.toggles);
        EXPECT_EQ(states(tree()), c.after);
    }
}

// The tree read back gives the switches the command line would give.
TEST_F(OptionTreeTest, ReadBackTheTreeIsTheCommandLinesSwitches) {
    const struct {
        std::initializer_list<int> toggles;
        QStringList switches;
        bool noLimits;
    } cases[] = {
        {{}, {"NG"}, true},
        {{1}, {"ALL"}, false},
        {{2, 8}, {"A", "FF"}, true},
        {{3, 4, 5, 6, 7, 9, 10}, {"AC", "AFIT", "AF", "AFF", "AR", "F", "R"}, true},
        {{9, 11}, {"F"}, false},
    };
    for (const auto& c : cases) {
        tree().InitGraphTree();
        toggle(c.toggles);
        const TreeOptions read = CMDLineOptions(tree());
        const batchrun::GraphSwitches line = batchrun::CMDLineOptions(c.switches);
        EXPECT_EQ(read.switches.kinds, line.kinds) << c.switches.join(' ').toStdString();
        EXPECT_EQ(read.switches.bNOGRAPHS, line.bNOGRAPHS) << c.switches.join(' ').toStdString();
        EXPECT_EQ(read.noLimits, c.noLimits) << c.switches.join(' ').toStdString();
    }
    // Only the limits: a selection of no kind, so no image, limits drawn.
    tree().InitGraphTree();
    toggle({11});
    const TreeOptions limits = CMDLineOptions(tree());
    EXPECT_EQ(limits.switches.kinds, (std::array<bool, 9>{}));
    EXPECT_FALSE(limits.switches.bNOGRAPHS);
    EXPECT_FALSE(limits.noLimits);
}

TEST_F(OptionTreeTest, ThePictureOrTheSpaceBarToggleButNotTheTextOrALetter) {
    press(4, 4);
    EXPECT_EQ(states(tree()), "SNNANNNNNNN") << "a click on the picture";
    press(4, tree().visualItemRect(tree().node(4)).width() / 2);
    EXPECT_EQ(states(tree()), "SNNANNNNNNN") << "a click on the text";
    EXPECT_EQ(tree().currentItem(), tree().node(4));
    type(Qt::Key_Space, " ");
    EXPECT_EQ(states(tree()), "NNNNNNNNNNN");
    type(Qt::Key_A, "a");
    EXPECT_EQ(states(tree()), "NNNNNNNNNNN");
    EXPECT_EQ(tree().currentItem(), tree().node(4)) << "a letter moves no selection";
}

data::Sheet propertiesSheet(std::initializer_list<std::pair<const char*, const char*>> rows, const char* header = "Properties") {
    data::Sheet sheet;
    sheet.name = "PROPERTIES";
    sheet.rows.push_back({header});
    for (const auto& [key, value] : rows) sheet.rows.push_back({key, value});
    return sheet;
}

TEST(WorkbookProperties, EachValueBeyondItsLimitTakesItsDefault) {
    const struct {
        data::Sheet sheet;
        bool header;
        int seasonality, major, minor, forecasts;
        const char* issues;
    } cases[] = {
        {propertiesSheet({{"SEASONALITY", "12"}, {"minor", "12"}, {"MAJOR", "2001"}, {"Forecasts", "24"}}), true, 12, 2001, 12, 24, ""},
        {propertiesSheet({{"SEASONALITY", "1"}}), true, 12, 1980, 1, 36,
         "Seasonality may not exceed the Maximum Value of 200, Default value was used.\r\n"},
        {propertiesSheet({{"SEASONALITY", "201"}, {"MAJOR", "10000"}}), true, 12, 1980, 1, 36,
         "Seasonality may not exceed the Maximum Value of 200, Default value was used.\r\n"
         "Major may not exceed the Maximum value of 9999, the default value was used.\r\n"},
        {propertiesSheet({{"MAJOR", "0"}, {"FORECASTS", "700"}}), true, 12, 1980, 1, 36, ""},
        {propertiesSheet({{"SEASONALITY", "4"}, {"MINOR", "5"}}), true, 4, 1980, 1, 36,
         "Minor value is greater than the Seasonality, default value was used\r\n"},
        {propertiesSheet({{"SEASONALITY", "4.5"}, {"MINOR", "3.5"}, {"COLOUR", "9"}, {"", ""}, {"MAJOR", "1"}}), true, 4, 1980, 4, 36, ""},
        {propertiesSheet({{"SEASONALITY", "x7"}, {"FORECASTS", "-5"}}), true, 12, 1980, 1, 36, ""},
        {propertiesSheet({{"SEASONALITY", "4"}}, "Settings"), false, 12, 1980, 1, 36, ""},
    };
    for (const auto& c : cases) {
        SheetProperties p{};
        EXPECT_EQ(readPropertiesSheet(c.sheet, p), c.header);
        const CheckedProperties checked = checkProperties(p);
        EXPECT_EQ(std::vector<int>({checked.seasonality, checked.major, checked.minor, checked.forecasts}),
                  std::vector<int>({c.seasonality, c.major, c.minor, c.forecasts}))
            << c.sheet.rows[1].front().toStdString();
        EXPECT_EQ(checked.issues, QLatin1String(c.issues));
        EXPECT_EQ(std::vector<int>({p[2], p[3], p[4], p[8]}), std::vector<int>({c.seasonality, c.major, c.minor, c.forecasts}));
    }
    SheetProperties p{};
    try {
        readPropertiesSheet(propertiesSheet({{"MAJOR", "40000"}}), p);
        ADD_FAILURE() << "a value beyond 16 bits is an overflow";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::ERR_OVERFLOW);
    }
}

class CmdLineDialog : public WorkbookRun {
public:
    void TearDown() override {
        closeBatchWindow();
        WorkbookRun::TearDown();
    }
    // A newer-form workbook in `folder` holding `sheets`, with quick engine rules beside it.
    QString newerBook(const QString& folder, const data::Sheet& sheet) {
        QDir().mkpath(appPath(folder));
        write(folder + "/ENGINE.GO", quickRules());
        const QString path = appPath(folder + "/BOOK.xlsx");
        QString error;
        EXPECT_TRUE(data::writeXlsx(path, sheet, sheet.name, error)) << error.toStdString();
        return path;
    }
    static void choose(forms::ScriptedReplies& replies, frmCmdLine& dialog, const QString& path) {
        replies.file(path);
        dialog.Command1_Click();
    }
    // Runs the dialog on the workbook `path` with node 2 of its option tree
    // toggled; what its boxes said, the file dialog's first.
    static QStringList runWithNode2(const QString& path) {
        frmCmdLine dialog;
        forms::ScriptedReplies replies;
        choose(replies, dialog, path);
        OptionTree::ProcessStateChange(*dialog.tvwTree->node(2));
        dialog.cmdRun[0]->click();
        return texts(replies);
    }
    // The reports and images of the series left in `folder`, by name.
    QMap<QString, QByteArray> results(const QString& folder) const {
        QMap<QString, QByteArray> files;
        for (const QFileInfo& f : QDir(appPath(folder)).entryInfoList({"SALES*", "UNITS*"}, QDir::Files)) {
            if (f.fileName().startsWith("SALESBOOK")) continue;
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            files.insert(f.fileName(), file.readAll());
        }
        return files;
    }
};

TEST_F(CmdLineDialog, TheDialogsRunGivesWhatTheCommandLinesRunGives) {
    // The command line: the date header in row 1, the calendar from it.
    ASSERT_EQ(Main({book(), "Sales", "/A", "/FF", "/NS"}), std::optional<int>(0)) << read("velxberr.txt").toStdString();
    const data::Sheet byLine = written();
    // The dialog: the same series from row 1, the calendar in its boxes.
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    data::Sheet rows = input.sheets.front();
    rows.rows.erase(rows.rows.begin());
    const QString path = newerBook("wb2", rows);

    frmCmdLine dialog;
    dialog.show();
    forms::ScriptedReplies replies;
    choose(replies, dialog, path);
    EXPECT_EQ(dialog.cbWSName->currentText(), "Sales");
    EXPECT_TRUE(dialog.cmdRun[0]->isEnabled());
    EXPECT_EQ(dialog.txtSeasonality->text(), "12") << "no PROPERTIES sheet: the defaults";
    EXPECT_EQ(dialog.txtForecasts->text(), "36");
    dialog.txtMajor->setText("2001");
    dialog.txtMinor->setText("1");
    OptionTree::ProcessStateChange(*dialog.tvwTree->node(2));
    OptionTree::ProcessStateChange(*dialog.tvwTree->node(8));
    OptionTree::ProcessStateChange(*dialog.tvwTree->node(11));  // limits drawn, as the preferences have it
    dialog.cmdRun[0]->click();
    EXPECT_EQ(replies.shown().size(), 1u) << "the file dialog alone: no box" << texts(replies).join("|").toStdString();
    EXPECT_TRUE(dialog.cmdOK->isVisible());
    EXPECT_FALSE(dialog.cmdRun[1]->isEnabled());
    EXPECT_FALSE(dialog.cmdRun[0]->isEnabled());
    const QString status = dialog.txtStatus->toPlainText();
    EXPECT_TRUE(status.startsWith("Run started at : ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith("File Name: " + path + "\nWorksheet: Sales\n\nSeries: SALES row: 1  Generating Graphs \n"
                                "Series: UNITS row: 2  Generating Graphs \n\nWriting Forecasts to Spreadsheet.\n\nFinished Processing.\n"))
        << status.toStdString();

    const QMap<QString, QByteArray> line = results("wb"), fromDialog = results("wb2");
    EXPECT_TRUE(line.contains("SALESfitfore.jpg") && line.contains("UNITS.pro") && line.contains("SALES.htm"));
    // The dialog calls the engine as the workbook dialog (caller 6), which names
    // itself in the report's version line; both roads keep only the results.
    const QStringList expected = line.keys();
    EXPECT_EQ(fromDialog.keys(), expected);
    EXPECT_TRUE(line.value("SALES.htm").contains("USER RULES  074"));
    EXPECT_TRUE(fromDialog.value("SALES.htm").contains("USER RULES  076"));
    // The engine's reports and the images' titles say when they were written; nothing else may differ.
    const QRegularExpression clock(QStringLiteral("Time=\\d\\d:\\d\\d:\\d\\d"));
    const auto timeless = [&clock](const QByteArray& bytes) {
        return QString::fromLatin1(bytes).replace(clock, QStringLiteral("Time=")).replace(QStringLiteral("USER RULES  076"), QStringLiteral("USER RULES  074"));
    };
    for (const QString& name : expected) {
        if (name.endsWith(QLatin1String(".jpg")))
            EXPECT_EQ(vxtest::belowImageTitle(fromDialog.value(name)), vxtest::belowImageTitle(line.value(name))) << name.toStdString();
        else
            EXPECT_TRUE(timeless(fromDialog.value(name)) == timeless(line.value(name))) << name.toStdString() << " differs";
    }
    const data::Sheet byDialog = written("wb2");
    EXPECT_EQ(byDialog.name, "veltrix");
    for (int row : {1, 2}) {
        for (int col = 0; col <= 85; ++col)
            EXPECT_EQ(byDialog.cell(row - 1, col), byLine.cell(row, col)) << row << "," << col;
    }
    EXPECT_FALSE(byLine.cell(1, 49).isEmpty());

    // The road of the database driver over the same workbook, a record a
    // series: the same forecasts, its ten of them.
    write("ENGINE.GO", quickRules());
    clsData connection;
    connection.setProvider("Microsoft.Jet.OLEDB.4.0");
    connection.setDataSource(book());
    connection.setISAMDriver("Excel 8.0");
    connection.setHeader(true);
    connection.BuildConnectString();
    ASSERT_TRUE(connection.XLSConnect(error)) << error.toStdString();
    data::RecordSet records;
    batchrun::OpenTable(connection, "Sales$", records);
    const std::vector<batchrun::EngineOutcome> runs = batchrun::XLSEngineADO(book(), records);
    EXPECT_EQ(replies.shown().size(), 1u) << texts(replies).join("|").toStdString();
    const int observations = records.fieldCount() - 1;
    // It walks every record, the empty row and the one past it too; the
    // command line stops at the empty row.
    ASSERT_EQ(runs.size(), 4u);
    for (std::size_t r = 0; r < 2; ++r) {
        const int row = static_cast<int>(r) + 1;
        EXPECT_EQ(runs[r].runSeriesName, byLine.cell(row, 0));
        ASSERT_GE(runs[r].results.forecasts.size(), 10u);
        // The sheet holds the forecasts to five decimals, as numbers.
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(QString::number(runs[r].results.forecasts[static_cast<std::size_t>(k)], 'f', 5).toDouble(),
                        byLine.cell(row, observations + 1 + k).toDouble(), 1e-9)
                << byLine.cell(row, 0).toStdString() << " forecast " << k + 1;
    }
    EXPECT_FALSE(exists("velxb.xlsx")) << "the driver's road saves no workbook";
}

// A workbook laid out for the command line, its date header in row 1, given
// to the dialog: the header gives the calendar and is no series, and the
// folder keeps the workbook, the results and nothing of the engine's work.
TEST_F(CmdLineDialog, AHeaderRowGivesTheCalendarAndIsNotForecast) {
    ASSERT_EQ(Main({book(), "Sales", "/A", "/NS"}), std::optional<int>(0)) << read("velxberr.txt").toStdString();
    const data::Sheet byLine = written();
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    const QString path = newerBook("wb2", input.sheets.front());
    int year = 0, month = 0;
    ASSERT_TRUE(batchrun::headerDate(input.sheets.front().cell(0, 1), year, month));

    frmCmdLine dialog;
    dialog.show();
    forms::ScriptedReplies replies;
    // The name typed into the file box, as a person may instead of browsing.
    dialog.tbFileName->setFocus();
    QTest::keyClicks(dialog.tbFileName, path);
    QTest::keyClick(dialog.tbFileName, Qt::Key_Return);
    EXPECT_EQ(replies.shown().size(), 0u) << texts(replies).join('|').toStdString();
    EXPECT_EQ(dialog.cbWSName->currentText(), "Sales");
    ASSERT_TRUE(dialog.cmdRun[0]->isEnabled());
    EXPECT_EQ(dialog.txtSeasonality->text(), "12");
    EXPECT_EQ(dialog.txtMajor->text().toStdString(), QString::number(year).toStdString());
    EXPECT_EQ(dialog.txtMinor->text().toStdString(), QString::number(month).toStdString());
    dialog.TabCmd->setCurrentIndex(1);
    grab(dialog, "batch-command-line-runner-header-row");
    OptionTree::ProcessStateChange(*dialog.tvwTree->node(2));
    batchData().prefs.bPrefNoLimits = false;
    dialog.cmdRun[0]->click();
    // "Include Limits" unticked in the tree leaves the person's graph preference as it was.
    EXPECT_FALSE(batchData().prefs.bPrefNoLimits);
    {
        frmPrefsGraphs prefs;
        EXPECT_FALSE(prefs.chkNoLimits->isChecked());
    }
    const QString status = dialog.txtStatus->toPlainText();
    EXPECT_FALSE(status.contains("row: 1 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith("Series: SALES row: 2  Generating Graphs \nSeries: UNITS row: 3  Generating Graphs \n\n"
                                "Writing Forecasts to Spreadsheet.\n\nFinished Processing.\n"))
        << status.toStdString();
    // The sheet the command line writes, its header dates over the forecasts included.
    const data::Sheet byDialog = written("wb2");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= 85; ++col) EXPECT_EQ(byDialog.cell(row, col).toStdString(), byLine.cell(row, col).toStdString()) << row << "," << col;
    QStringList left = QDir(appPath("wb2")).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    const QRegularExpression result(QStringLiteral("^(BOOK\\.xlsx|ENGINE\\.GO|velxb\\.xlsx|(SALES|UNITS)(\\.htm|\\.pro|\\.mod|act\\.jpg))$"));
    left.removeIf([&result](const QString& name) { return result.match(name).hasMatch(); });
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST_F(CmdLineDialog, StatesOfTheDialogFromOpeningToCancel) {
    frmCmdLine dialog;
    dialog.show();
    EXPECT_FALSE(dialog.cmdRun[0]->isEnabled());
    EXPECT_TRUE(dialog.cmdRun[1]->isEnabled());
    EXPECT_FALSE(dialog.cmdOK->isVisible());
    EXPECT_FALSE(dialog.cbWSName->isEnabled());
    EXPECT_FALSE(dialog.tvwTree->isEnabled());
    EXPECT_FALSE(dialog.TabCmd->isTabEnabled(2));
    EXPECT_EQ(states(*dialog.tvwTree), "NNNNNNNNNNN");
    {
        forms::ScriptedReplies replies;
        replies.cancelFile();
        dialog.Command1_Click();
        EXPECT_EQ(replies.shown().size(), 1u) << "cancelling the file dialog says nothing";
        EXPECT_EQ(replies.shown().front().filter, "Excel files (*.xls,*.xlsx)|*.xls;*.xlsx");
    }
    EXPECT_FALSE(dialog.cmdRun[0]->isEnabled());

    // A workbook whose first sheet is PROPERTIES: no sheet chosen, its values checked.
    data::Sheet properties = propertiesSheet({{"SEASONALITY", "1"}, {"MAJOR", "2004"}});
    write("wb3/x", "");
    QString error;
    ASSERT_TRUE(data::writeXlsx(appPath("wb3/PROPS.xlsx"), properties, "PROPERTIES", error));
    forms::ScriptedReplies replies;
    replies.file(appPath("wb3/PROPS.xlsx"));
    dialog.Command1_Click();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).front().title, "Run Excel File Properties");
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).front().text,
              "The following issues were found:\r\n\r\nSeasonality may not exceed the Maximum Value of 200, Default value was used.\r\n");
    EXPECT_EQ(dialog.txtSeasonality->text(), "12");
    EXPECT_EQ(dialog.txtMajor->text(), "2004");
    EXPECT_TRUE(dialog.cmdRun[0]->isEnabled());
    EXPECT_TRUE(dialog.cbWSName->currentText().isEmpty());

    // Typed values beyond their limits are put back.
    dialog.txtSeasonality->setText("250");
    EXPECT_EQ(replies.shown().back().text, "The Seasonality may not exceed a Maximum value of 200.");
    EXPECT_EQ(replies.shown().back().title, "Veltrix Properties");
    EXPECT_EQ(dialog.txtSeasonality->text(), "12");
    dialog.txtMinor->setText("13");
    EXPECT_EQ(dialog.txtMinor->text(), "12");
    dialog.txtForecasts->setText("601");
    EXPECT_EQ(replies.shown().back().text, "The number of forecasts cannot exceed 600");
    EXPECT_EQ(dialog.txtForecasts->text(), "36");

    dialog.cmdRun[0]->click();
    EXPECT_EQ(replies.shown().back().text, "You must select a worksheet name");

    dialog.cmdRun[1]->click();
    EXPECT_TRUE(dialog.cmdOK->isVisible());
    EXPECT_FALSE(dialog.cmdRun[1]->isEnabled());
    EXPECT_FALSE(exists("wb3/KILLFREE.ZMT")) << "no run, no stop request";

    // A file that is no workbook: said, and the browse starts again.
    write("wb3/fake.xls", "not a workbook");
    replies.file(appPath("wb3/fake.xls"));
    replies.cancelFile();
    dialog.Command1_Click();
    EXPECT_EQ(replies.shown(forms::DialogKind::OpenFile).size(), 3u) << texts(replies).join('|').toStdString();
    EXPECT_TRUE(texts(replies).contains("The selected file does not appear to have the correct formatting for an Excel XLSX file."));
}

TEST_F(CmdLineDialog, RunExcelFileOpensTheDialogAndCancelStopsTheEngine) {
    ASSERT_FALSE(Main({"/NS"}).has_value());
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    data::Sheet rows = input.sheets.front();
    rows.rows.erase(rows.rows.begin());
    const QString path = newerBook("wb2", rows);
    bool opened = false;
    forms::ScriptedReplies replies;
    replies.modal([&](QDialog& window) {
        auto* dialog = qobject_cast<frmCmdLine*>(&window);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), "Command Line Runner");
        grab(*dialog, "batch-command-line-runner");
        choose(replies, *dialog, path);
        dialog->TabCmd->setCurrentIndex(1);
        grab(*dialog, "batch-command-line-runner-properties");
        dialog->TabCmd->setCurrentIndex(0);
        OptionTree::ProcessStateChange(*dialog->tvwTree->node(3));
        OptionTree::ProcessStateChange(*dialog->tvwTree->node(11));
        grab(*dialog, "batch-command-line-runner-tree");
        // Cancel as soon as the first series is on its way.
        QObject::connect(dialog->txtStatus, &QPlainTextEdit::textChanged, dialog, [dialog] {
            if (dialog->txtStatus->toPlainText().endsWith("row: 1  ") && dialog->cmdRun[1]->isEnabled()) dialog->cmdRun[1]->click();
        });
        dialog->cmdRun[0]->click();
        grab(*dialog, "batch-command-line-runner-cancelled");
        EXPECT_TRUE(dialog->txtStatus->toPlainText().endsWith("row: 1  \nUser clicked Cancel.\n\nFinished Processing.\n"))
            << dialog->txtStatus->toPlainText().toStdString();
        EXPECT_EQ(dialog->lblPercent->text(), "0%") << "the cancelled series is not done";
    });
    mainWindow()->mnuFileRunExcel->trigger();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(exists("wb2/velxb.xlsx")) << "a cancelled run saves no workbook";
    EXPECT_FALSE(exists("wb2/UNITS.htm"));
}

// An error of the dialog's run shows in a box and in the error log; the run
// then ends as any run does, without a workbook, and the dialog stays open.
TEST_F(CmdLineDialog, AnErrorOfTheRunIsShownLoggedAndEndsTheRun) {
    data::Sheet blank;
    blank.name = "Sales";
    blank.rows = {{"SALES"}, {"UNITS", "1"}};
    const QString path = newerBook("wb4", blank);
    frmCmdLine dialog;
    forms::ScriptedReplies replies;
    choose(replies, dialog, path);
    dialog.cmdRun[0]->click();
    const QString line = "Error #45200:  Row1, Col2 appears to be blank, frmCmdLine, XLSEngine, frmCmdLine, XLSEngine";
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).front().text, line);
    EXPECT_EQ(QString::fromLocal8Bit(read("velxberr.txt")), QDate::currentDate().toString("MM-dd-yyyy") + "  " + line + "\r\n");
    EXPECT_TRUE(dialog.txtStatus->toPlainText().endsWith("Worksheet: Sales\n\n\nFinished Processing.\n"))
        << dialog.txtStatus->toPlainText().toStdString();
    EXPECT_FALSE(dialog.cmdOK->isHidden());
    EXPECT_FALSE(exists("wb4/velxb.xlsx"));
}

// The dialog's road names the files of hostile series as the command line's does.
TEST_F(CmdLineDialog, HostileSeriesNamesStayInsideTheWorkbooksFolder) {
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(QString::fromStdString(fixture("batch/HOSTILEBOOK.xls")), input, error));
    data::Sheet rows = input.sheets.front();
    rows.rows.erase(rows.rows.begin());
    const QString path = newerBook("hb", rows);
    QDir().mkpath(appPath("hb/sub"));
    const QStringList shown = runWithNode2(path);
    EXPECT_EQ(shown.size(), 1) << shown.join("|").toStdString();

    for (const QString& stem : {QString("a_b"), QString("_up"), QString("say _hi_"), QString(200, QLatin1Char('N')), QString("_dev_null"),
                                QString("sub"), QString("LAST")}) {
        EXPECT_TRUE(exists("hb/" + stem + ".htm")) << stem.toStdString();
        EXPECT_TRUE(exists("hb/" + stem + "act.jpg")) << stem.toStdString();
    }
    const QString errors = QString::fromLocal8Bit(read("velxberr.txt"));
    for (int row : {3, 6})
        EXPECT_TRUE(errors.contains(QStringLiteral("The series name of row %1 gives no file name; the row was not run, frmCmdLine, XLSEngine").arg(row)))
            << errors.toStdString();
    EXPECT_FALSE(exists("up.htm"));
    for (const QFileInfo& entry : QDir(appPath("hb")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        EXPECT_TRUE(entry.isFile() || entry.fileName() == "sub") << entry.fileName().toStdString();
    EXPECT_TRUE(QDir(appPath("hb/sub")).isEmpty());
    const data::Sheet sheet = written("hb");
    for (int row = 0; row < 10; ++row) {
        bool number = false;
        sheet.cell(row, 37).toDouble(&number);
        EXPECT_EQ(number, row != 2 && row != 3 && row != 5) << "row " << row + 1 << ": " << sheet.cell(row, 0).toStdString();
    }
}

// A value cell that holds no number runs as 0, and the error log tells of
// each such cell as the project road tells of such a line.
TEST_F(CmdLineDialog, ValuesThatAreNoNumbersRunAsZeroWithANotice) {
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    data::Sheet rows = input.sheets.front();
    rows.rows.erase(rows.rows.begin());
    rows.rows.resize(1);
    ASSERT_GT(rows.rows[0].size(), 30u);
    rows.rows[0][5] = "abc";
    rows.rows[0][12] = "nan";
    rows.rows[0][20] = "12.5x";  // a leading number runs as that number, without a word
    const QStringList shown = runWithNode2(newerBook("wbv", rows));
    EXPECT_EQ(shown.size(), 1) << shown.join("|").toStdString();
    const QStringList lines = QString::fromLocal8Bit(read("velxberr.txt")).split("\r\n", Qt::SkipEmptyParts);
    const QString date = QDate::currentDate().toString("MM-dd-yyyy") + "  ";
    const QString closing = " contains a nonnumeric character. Since Historic Data must be numeric characters only, we will make this "
                            "equal zero (0)., frmCmdLine, XLSEngine";
    EXPECT_EQ(lines, (QStringList{date + "Row 1, column 6 of the worksheet" + closing, date + "Row 1, column 13 of the worksheet" + closing}));
    bool number = false;
    written("wbv").cell(0, static_cast<int>(rows.rows[0].size())).toDouble(&number);
    EXPECT_TRUE(number) << "the row still runs";
}

// The run over records: each record through the engine in the application
// folder with 12 periods a year from the first value field's name and 10
// forecasts, whatever the sheet holds.
TEST_F(CmdLineDialog, TheRecordsRunForecastsEveryRecordOfTheTable) {
    write("ENGINE.GO", quickRules());
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    data::Sheet sheet = input.sheets.front();
    sheet.rows.resize(3);  // the header, SALES and UNITS
    const QString path = newerBook("wb5", sheet);
    clsData connection;
    connection.setProvider("Microsoft.Jet.OLEDB.4.0");
    connection.setDataSource(path);
    connection.setISAMDriver("Excel 8.0");
    connection.setHeader(true);
    connection.BuildConnectString();
    ASSERT_TRUE(connection.XLSConnect(error)) << error.toStdString();
    data::RecordSet records;
    batchrun::OpenTable(connection, "Sales$", records);
    ASSERT_EQ(records.recordCount(), 2);
    EXPECT_FALSE(batchrun::CheckHeader(records));
    EXPECT_TRUE(batchrun::CheckHeader(data::sheetTable(sheet, false))) << "the first row of names and dates is a header";

    forms::ScriptedReplies replies;
    const std::vector<batchrun::EngineOutcome> runs = batchrun::XLSEngineADO(path, records);
    EXPECT_TRUE(replies.shown().empty()) << texts(replies).join("|").toStdString();
    ASSERT_EQ(runs.size(), 2u);
    for (const batchrun::EngineOutcome& run : runs) {
        EXPECT_EQ(run.end, batchrun::EngineOutcome::End::Finished) << run.message.toStdString();
        ASSERT_GE(run.results.dataProp.size(), 8u);
        EXPECT_EQ(run.results.dataProp[7], 10);
        EXPECT_EQ(std::vector<int16_t>(run.results.dataProp.begin() + 1, run.results.dataProp.begin() + 4), (std::vector<int16_t>{12, 2001, 1}));
    }
    EXPECT_EQ(runs[0].runSeriesName, "SALES");
    EXPECT_EQ(runs[1].runSeriesName, "UNITS");
    EXPECT_NEAR(runs[0].results.forecasts[0], 196.0, 8.0) << "100 + 2 t + a wave at t = 48";
    EXPECT_FALSE(exists("wb5/velxb.xlsx"));
    EXPECT_FALSE(exists("wb5/SALES.htm"));

    // No table: its calendar cannot be read, so no record runs. The test
    // table of the first run is there now, so its routine fails and the run goes on.
    EXPECT_TRUE(batchrun::XLSEngineADO(path, data::RecordSet{}).empty());
    EXPECT_EQ(texts(replies), (QStringList{"Error #-2147217900: Table 'tblCustomers' already exists.", "Error #13: Type mismatch"}));
}

// The driver's test routine: the table as a sheet of its row of column
// names, added to what the test workbook holds; a table that is there, or a
// workbook that cannot be read, is an error shown, and nothing changes.
TEST_F(CmdLineDialog, TheTestRoutineCreatesItsTableOnceInTheTestWorkbook) {
    const QString path = appPath(batchrun::testWorkbookName());
    const std::vector<QString> columns{"CustomerID", "Last Name", "First Name", "Phone", "Email"};
    struct Case {
        const char* what;
        std::function<void()> before;
        QStringList shown;
        std::vector<QString> sheets;  // the test workbook's afterwards; empty: no workbook
    };
    const Case cases[] = {
        {"a new workbook", [] {}, {}, {"tblCustomers"}},
        {"the table is there", [] { batchrun::CreateXLS(); }, {"Error #-2147217900: Table 'tblCustomers' already exists."}, {"tblCustomers"}},
        {"a workbook of another sheet", [&] {
             QString error;
             data::writeXlsx(path, data::Sheet{"Old", {{"1"}}}, "Old", error);
         },
         {}, {"Old", "tblCustomers"}},
        {"a folder of its name", [&] { QDir().mkpath(path); }, {"Error #75: The file is not a readable XLSX workbook."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QDir(path).removeRecursively();
        c.before();
        forms::ScriptedReplies replies;
        batchrun::CreateXLS();
        EXPECT_EQ(texts(replies), c.shown);
        data::Workbook book;
        QString error;
        if (c.sheets.empty()) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            continue;
        }
        ASSERT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
        std::vector<QString> names;
        for (const data::Sheet& sheet : book.sheets) names.push_back(sheet.name);
        EXPECT_EQ(names, c.sheets);
        EXPECT_EQ(book.sheets.back().rows, (std::vector<std::vector<QString>>{columns}));
    }
}

TEST(SpreadsheetHolders, PropertiesStartEmptyKeepWhatTheyAreGivenAndLetThePreviousObjectGo) {
    clsExcel excel;
    EXPECT_EQ(excel.Properties(), nullptr);
    EXPECT_EQ(excel.Batch(), 0);
    EXPECT_TRUE(excel.Filename().isEmpty());
    EXPECT_EQ(excel.SSControl(), nullptr);
    excel.setBatch(-1);
    excel.setFilename("book.xls");
    EXPECT_EQ(excel.Batch(), -1);
    EXPECT_EQ(excel.Filename(), "book.xls");

    clsCrAscFromSpread spread;
    EXPECT_EQ(spread.Spread(), nullptr);
    EXPECT_EQ(spread.tabular(), 0);
    EXPECT_FALSE(std::get<QVariant>(spread.Filename()).isValid());
    EXPECT_TRUE(spread.ErrorString().isEmpty());
    EXPECT_EQ(spread.SeriesProperties(), nullptr);
    // The file name holds what it was given last: a text or an object.
    auto object = std::make_shared<QObject>();
    spread.letFilename(QStringLiteral("a.asc"));
    spread.setFilename(object);
    EXPECT_EQ(std::get<ObjectRef>(spread.Filename()), object);
    spread.letFilename(QStringLiteral("b.asc"));
    EXPECT_EQ(std::get<QVariant>(spread.Filename()).toString(), "b.asc");

    std::weak_ptr<QObject> first = object;
    spread.setSpread(object);
    object.reset();
    EXPECT_FALSE(first.expired());
    spread.setSpread(std::make_shared<QObject>());
    EXPECT_TRUE(first.expired()) << "replacing an object member releases the previous one";
}

}  // namespace
}  // namespace vxtest
