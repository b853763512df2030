// The command-line workbook run: its switches, the header dates, a run of a
// small workbook through the engine with its status window, a cancel, and
// the errors that end it.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "batch/run/graph_switches.h"
#include "batch/run/make_graphs.h"
#include "batch/run/series_file_name.h"
#include "batch/run/workbook_run.h"
#include "batch/startup/batch_startup.h"
#include "batch/startup/command_line.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_writer.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/workbook_fixture.h"

namespace vxtest {
namespace {

using batchrun::GraphSwitches;

// act, fore, actfit, actfore, fitfore, actfitfore, actcleanse, res, actres
std::string kindsOf(const GraphSwitches& s) {
    std::string k;
    for (bool on : s.kinds) k += on ? '1' : '0';
    return k;
}

TEST(WorkbookSwitches, KindSwitchesChooseTheImagesAndNoneMeansAll) {
    const struct {
        QStringList switches;
        const char* kinds;
        bool noGraphs, status;
    } cases[] = {
        {{"S"}, "111111111", false, true},
        {{"NG", "A"}, "100000000", true, false},
        {{"A", "ALL"}, "111111111", false, false},
        {{"ALL", "A"}, "100000000", false, false},
        {{"A", "ALL", "F"}, "110000000", false, false},
        {{"af", "Ff"}, "000110000", false, false},
        {{"AFIT", "AFF", "AC", "R", "AR"}, "001001111", false, false},
        {{"AFITS", "X", "NS", "L"}, "111111111", false, false},
        {{"NG"}, "000000000", true, false},
    };
    for (const auto& c : cases) {
        const GraphSwitches s = batchrun::CMDLineOptions(c.switches);
        EXPECT_EQ(kindsOf(s), c.kinds) << c.switches.join(' ').toStdString();
        EXPECT_EQ(s.bNOGRAPHS, c.noGraphs) << c.switches.join(' ').toStdString();
        EXPECT_EQ(s.bSTATUS, c.status) << c.switches.join(' ').toStdString();
    }
}

TEST(WorkbookHeader, DatesReadAndWrittenAsYearAndMonth) {
    const struct {
        const char* text;
        bool read;
        int year, month;
    } cases[] = {{"2006Jan", true, 2006, 1}, {"2006dec", true, 2006, 12}, {"2006-03-01", true, 2006, 3},
                 {"Jan2006", false, 0, 0},  {"2006Foo", false, 0, 0},   {"", false, 0, 0}};
    for (const auto& c : cases) {
        int year = 0, month = 0;
        EXPECT_EQ(batchrun::headerDate(QLatin1String(c.text), year, month), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(std::make_pair(year, month), std::make_pair(c.year, c.month)) << c.text;
        }
    }
    EXPECT_EQ(batchrun::periodHeader(2009, 1), "2009Jan");
    EXPECT_EQ(batchrun::periodHeader(2010, 12), "2010Dec");
}

// A series name from a workbook cell names files in the workbook's folder:
// each hostile name gives a stem that stays a plain name of that folder, or
// none at all (the row then is not run).
TEST(WorkbookSeriesFiles, HostileNamesGiveAPlainNameOrNone) {
    const struct {
        const char* name;
        QString stem;
    } cases[] = {{"SALES", "SALES"},
                 {"a/b", "a_b"},
                 {"../../etc/x", "_.._etc_x"},
                 {"..", ""},
                 {".", ""},
                 {"  ", ""},
                 {"", ""},
                 {"back\\slash", "back_slash"},
                 {"say \"hi\"", "say _hi_"},
                 {"it's", "it's"},
                 {" padded ", "padded"},
                 {".hidden", "hidden"},
                 {"/dev/null", "_dev_null"},
                 {"tab\there", "tab_here"},
                 {"wild*card?", "wild_card_"}};
    for (const auto& c : cases) EXPECT_EQ(batchrun::seriesFileStem(QString::fromUtf8(c.name)), c.stem) << c.name;
    const QString folder = QStringLiteral("/work/book");
    for (const auto& c : cases) {
        const QString stem = batchrun::seriesFileStem(QString::fromUtf8(c.name));
        if (stem.isEmpty()) continue;
        EXPECT_EQ(QFileInfo(folder + QLatin1Char('/') + stem + QStringLiteral("actfitfore.jpg")).absolutePath(), folder) << c.name;
    }
    // A long name is cut to fit a file name with the longest suffix.
    const QString stem = batchrun::seriesFileStem(QString(200, QChar(0x00e9)));
    EXPECT_LE((stem + QStringLiteral("actfitfore.jpg")).toUtf8().size(), 255);
    EXPECT_EQ(stem, QString(100, QChar(0x00e9)));
    EXPECT_EQ(batchrun::seriesFileStem(QString(250, QLatin1Char('A'))).size(), 200);
}

TEST_F(WorkbookRun, EverySeriesRowGetsItsForecastsReportsAndChosenImages) {
    followStatus();
    const std::optional<int> status = Main({book(), "Sales", "/S", "/A", "/FF", "/NS"});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << traceLog().toStdString() << read("velxberr.txt").toStdString();

    const data::Sheet sheet = written();
    EXPECT_EQ(sheet.name, "veltrix");
    EXPECT_EQ(sheet.cell(0, 48), "2004Dec");
    EXPECT_EQ(sheet.cell(0, 49), "2005Jan") << "the first forecast period, over its column";
    EXPECT_EQ(sheet.cell(0, 84), "2007Dec");
    for (int row : {1, 2}) {
        for (int col = 49; col <= 84; ++col) {
            bool number = false;
            sheet.cell(row, col).toDouble(&number);
            EXPECT_TRUE(number) << row << "," << col << ": " << sheet.cell(row, col).toStdString();
        }
        EXPECT_TRUE(sheet.cell(row, 85).isEmpty());
    }
    EXPECT_EQ(sheet.cell(4, 0), "NEVER");
    EXPECT_TRUE(sheet.cell(4, 49).isEmpty()) << "the run stops at the first empty name";

    // SALES is 100 + 2 t + 10 sin(2 pi t / 12) and noise: at t = 48, 196.
    const double first = sheet.cell(1, 49).toDouble();
    EXPECT_NEAR(first, 196.0, 8.0);
    const QString table = QString::fromLatin1(read("wb/SALES.pro"));
    const QRegularExpression real(QStringLiteral("-?\\d+\\.\\d+"));
    std::vector<double> row;
    for (auto it = real.globalMatch(table.split('\n').value(1)); it.hasNext();) row.push_back(it.next().captured(0).toDouble());
    ASSERT_GE(row.size(), 3u) << table.toStdString();
    EXPECT_NEAR(first, row[0], 5e-6) << "the sheet holds the engine's forecast";
    EXPECT_LE(row[1], first);
    EXPECT_GE(row[2], first);

    for (const char* file : {"SALES.htm", "SALES.pro", "UNITS.htm", "UNITS.pro", "SALESact.jpg", "SALESfitfore.jpg", "UNITSact.jpg"})
        EXPECT_TRUE(exists(QStringLiteral("wb/") + QLatin1String(file))) << file;
    for (const char* file : {"SALESres.jpg", "SALESfore.jpg", "SALES.PRO", "DETAILS.HTM", "VX50PRO.123"})
        EXPECT_FALSE(exists(QStringLiteral("wb/") + QLatin1String(file))) << file;

    EXPECT_TRUE(statusText.startsWith("File Name: " + book() + "\nWorksheet: Sales\n\nSeries: SALES row: 2 Generating Graphs \n"
                                      "Series: UNITS row: 3 Generating Graphs \n\nWriting Forecasts to Spreadsheet.\n\nFinished\n"))
        << statusText.toStdString();
    EXPECT_EQ(frmStatus::loaded(), nullptr);
}

// A workbook of the newer form named on the command line runs as the older
// form does, and a sheet it does not hold fails as there.
TEST_F(WorkbookRun, TheNewerFormRunsFromTheCommandLineAsTheOlderDoes) {
    ASSERT_EQ(Main({book(), "Sales", "/NS"}), std::optional<int>(0)) << read("velxberr.txt").toStdString();
    const data::Sheet older = written();
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    QDir().mkpath(appPath("wbx"));
    write("wbx/ENGINE.GO", quickRules());
    const QString newer = appPath("wbx/SALESBOOK.xlsx");
    ASSERT_TRUE(data::writeXlsx(newer, input.sheets.front(), "Sales", error)) << error.toStdString();
    ASSERT_EQ(Main({newer, "Sales", "/NS"}), std::optional<int>(0)) << read("velxberr.txt").toStdString();
    const data::Sheet fromNewer = written("wbx");
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col <= 85; ++col)
            EXPECT_EQ(fromNewer.cell(row, col).toStdString(), older.cell(row, col).toStdString()) << row << "," << col;
    QFile::remove(appPath("wbx/velxb.xlsx"));
    Main({newer, "Other", "/NS"});
    EXPECT_TRUE(read("velxberr.txt").contains("Error #45102:  There was an error opening the input file or worksheet"))
        << read("velxberr.txt").toStdString();
    EXPECT_FALSE(exists("wbx/velxb.xlsx"));
}

TEST_F(WorkbookRun, CancelStopsAtTheSeriesAndSavesNoWorkbook) {
    onStatus = [](frmStatus& w) {
        auto* click = new QTimer(&w);
        QObject::connect(click, &QTimer::timeout, [&w] {
            if (w.Text1->toPlainText().contains("Series: SALES")) w.cmdCancelRun->click();
        });
        click->start(20);
    };
    followStatus();
    const batchrun::WorkbookRunEnd end = batchrun::XLSEngine(book(), "Sales", batchrun::CMDLineOptions({"S", "NG"}));
    EXPECT_TRUE(end.cancelled);
    EXPECT_EQ(end.error, 0);
    EXPECT_FALSE(exists("wb/velxb.xlsx"));
    EXPECT_FALSE(exists("wb/UNITS.htm"));
    EXPECT_TRUE(statusText.endsWith("Series: SALES row: 2 \nFinished\n")) << statusText.toStdString();
}

TEST_F(WorkbookRun, ErrorsEndTheRunInTheErrorLogWithoutAWorkbook) {
    write("wb/notes.xls", "not a workbook");
    const struct {
        QString path, sheet;
        int error;
        const char* line;
    } cases[] = {
        {book(), "Nope", 45102, "Error #45102:  There was an error opening the input file or worksheet, frmMain, XLSEngine"},
        {book(), "Blank", 45200, "Error #45200:  Date in Row1, Col1 is missing or malformed ,frmMain, XLSEngine, frmMain, XLSEngine"},
        {appPath("wb/notes.xls"), "Sales", 45100, "Error #45100:  Input file is either missing, not a spreadsheet or malformed, frmMain, XLSEngine"},
    };
    for (const auto& c : cases) {
        QFile::remove(appPath("velxberr.txt"));
        const batchrun::WorkbookRunEnd end = batchrun::XLSEngine(c.path, c.sheet, GraphSwitches{});
        EXPECT_EQ(end.error, c.error);
        const QString log = QString::fromLocal8Bit(read("velxberr.txt"));
        EXPECT_EQ(log, QDate::currentDate().toString("MM-dd-yyyy") + "  " + QLatin1String(c.line) + "\r\n");
    }
    EXPECT_FALSE(exists("wb/velxb.xlsx"));
}

// A workbook that cannot be written leaves the run's forecasts in no file:
// the run ends with the error, not as finished.
TEST_F(WorkbookRun, AnOutputWorkbookThatCannotBeWrittenEndsTheRunWithItsError) {
    QDir().mkpath(appPath("wb/velxb.xlsx"));
    const batchrun::WorkbookRunEnd end = batchrun::XLSEngine(book(), "Sales", batchrun::CMDLineOptions({"NG"}));
    EXPECT_EQ(end.error, forms::ERR_PATH_FILE_ACCESS);
    EXPECT_TRUE(QString::fromLocal8Bit(read("velxberr.txt")).contains("Error #75: ")) << read("velxberr.txt").toStdString();
}

// A row whose graph image cannot be written (its name links into a folder
// that is not there) has not finished, on the command line's road and on the
// dialog's: the error log says so with the project road's notice, the exit
// status tells of a failed series, and the other rows' images stand.
TEST_F(WorkbookRun, ARowWhoseImageCannotBeWrittenHasNotFinished) {
    const QString notice = QStringLiteral("Row 2 (SALES): ") + modMakeGraphs::imagesLostNotice();
    const auto brokenImage = [this] {
        QFile::remove(appPath("velxberr.txt"));
        QFile::remove(appPath("wb/SALESact.jpg"));
        QFile::remove(appPath("wb/UNITSact.jpg"));
        ASSERT_TRUE(QFile::link(appPath("nowhere/SALESact.jpg"), appPath("wb/SALESact.jpg")));
    };
    brokenImage();
    EXPECT_EQ(Main({book(), "Sales", "/A", "/NS"}), std::optional<int>(kExitSomeFailed)) << read("velxberr.txt").toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(read("velxberr.txt")).contains(notice + ", frmMain, XLSEngine")) << read("velxberr.txt").toStdString();
    EXPECT_TRUE(exists("wb/UNITSact.jpg"));
    EXPECT_TRUE(exists("wb/velxb.xlsx")) << "the forecasts are saved";

    brokenImage();
    batchrun::WorkbookRoad road;
    road.window = QStringLiteral("frmCmdLine");
    road.dialog = true;
    road.major = 2001;
    road.minor = 1;
    const batchrun::WorkbookRunEnd end = batchrun::runWorkbook(book(), "Sales", batchrun::CMDLineOptions({"A"}), road);
    EXPECT_EQ(end.error, 0) << read("velxberr.txt").toStdString();
    EXPECT_EQ(end.failedSeries, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(read("velxberr.txt")).contains(notice + ", frmCmdLine, XLSEngine")) << read("velxberr.txt").toStdString();
    EXPECT_TRUE(exists("wb/UNITSact.jpg"));
}

// Report names are found whatever their case: a row named as one of the
// engine's own reports, which the next row's run replaces, and a row whose
// file name an earlier row has taken (in another case, through its safe
// form or its first 200 characters) are refused with their reason instead
// of losing reports; the rows after them run.
TEST_F(WorkbookRun, RowsWhoseFileNamesClashAreRefusedAndKeepTheEarlierReports) {
    data::Workbook input;
    QString error;
    ASSERT_TRUE(data::readXls(book(), input, error));
    const std::vector<QString> values = input.sheets.front().rows.at(1);
    const QString longName(200, QLatin1Char('L'));
    const struct {
        QString name, stem;
        int clashesWith;
    } rows[] = {
        {"Details", "", -1}, {"Sales", "Sales", 0},          {"SALES", "", 2},          {"A/B", "A_B", 0},
        {"A_B", "", 4},      {longName + "x", longName, 0}, {longName + "y", "", 6}, {"Stat", "", -1},
    };
    data::Sheet sheet{"Sales", {}};
    for (const auto& r : rows) {
        sheet.rows.push_back(values);
        sheet.rows.back()[0] = r.name;
    }
    const QString path = appPath("wb/NAMES.xlsx");
    ASSERT_TRUE(data::writeXlsx(path, sheet, sheet.name, error)) << error.toStdString();
    batchrun::WorkbookRoad road;
    road.dialog = true;
    road.major = 2001;
    road.minor = 1;
    forms::ScriptedReplies replies;  // an error would show its box
    const batchrun::WorkbookRunEnd end = batchrun::runWorkbook(path, "Sales", batchrun::CMDLineOptions({"NG"}), road);
    EXPECT_EQ(end.error, 0) << read("velxberr.txt").toStdString();
    EXPECT_TRUE(replies.shown().empty());
    EXPECT_EQ(end.failedSeries, 5);
    const QString errors = QString::fromLocal8Bit(read("velxberr.txt"));
    QStringList files = QDir(appPath("wb")).entryList({"*.htm"}, QDir::Files | QDir::CaseSensitive);
    files.sort();
    QStringList expected;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        if (r.clashesWith == 0) {
            expected << r.stem + ".htm";
            EXPECT_TRUE(exists("wb/" + r.stem + ".pro")) << r.stem.toStdString();
        } else if (r.clashesWith > 0) {
            EXPECT_TRUE(errors.contains(QStringLiteral("The series name of row %1 gives the file name of row %2").arg(i + 1).arg(r.clashesWith)))
                << errors.toStdString();
        } else {
            EXPECT_TRUE(errors.contains(QStringLiteral("The series name of row %1 gives the file name of one of the engine's own reports").arg(i + 1)))
                << errors.toStdString();
        }
    }
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(exists("wb/velxb.xlsx"));
}

}  // namespace
// A table of hostile series names in one worksheet: each row gets a plain
// file name inside the workbook's folder or a clear error in velxberr.txt;
// the other rows run and the workbook is saved.
TEST_F(WorkbookRun, HostileSeriesNamesStayInsideTheWorkbooksFolder) {
    ASSERT_TRUE(QFile::copy(QString::fromStdString(fixture("batch/HOSTILEBOOK.xls")), appPath("wb/HOSTILEBOOK.xls")));
    QDir().mkpath(appPath("wb/sub"));  // a name that is an existing folder
    const std::optional<int> status = Main({appPath("wb/HOSTILEBOOK.xls"), "Sales", "/A", "/NS"});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, kExitSomeFailed) << read("velxberr.txt").toStdString();

    const QString longName(200, QLatin1Char('N'));
    // The engine itself refuses a name with a backslash; its row says so.
    for (const QString& stem : {QString("a_b"), QString("_up"), QString("say _hi_"), longName, QString("_dev_null"), QString("sub"),
                                QString("LAST")}) {
        EXPECT_TRUE(exists("wb/" + stem + ".htm")) << stem.toStdString();
        EXPECT_TRUE(exists("wb/" + stem + "act.jpg")) << stem.toStdString();
    }
    const QString errors = QString::fromLocal8Bit(read("velxberr.txt"));
    for (int row : {4, 7})
        EXPECT_TRUE(errors.contains(QStringLiteral("The series name of row %1 gives no file name; the row was not run").arg(row)))
            << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("The engine could not forecast the series of row 5 (return code "))) << errors.toStdString();
    // Nothing outside the folder, and no folder made in it.
    EXPECT_FALSE(exists("up.htm"));
    EXPECT_FALSE(QFileInfo::exists(appFolder() + "/../up.htm"));
    for (const QFileInfo& entry : QDir(appPath("wb")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        EXPECT_TRUE(entry.isFile() || entry.fileName() == "sub") << entry.fileName().toStdString();
    EXPECT_TRUE(QDir(appPath("wb/sub")).isEmpty());

    const data::Sheet sheet = written();
    for (int row = 1; row <= 10; ++row) {
        bool number = false;
        sheet.cell(row, 37).toDouble(&number);
        EXPECT_EQ(number, row != 3 && row != 6) << "row " << row + 1 << ": " << sheet.cell(row, 0).toStdString();
    }
    // The series the engine refused keeps what the engine returned: its missing marker.
    EXPECT_EQ(sheet.cell(4, 37).toDouble(), -999.999);
}

}  // namespace vxtest
