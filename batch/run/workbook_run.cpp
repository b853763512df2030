/*
 * Takes one worksheet through the engine row by row and saves it, with the forecasts added, as a
 * new workbook. runWorkbook does the work for both the command line and the dialog: it loads the
 * sheet into memory, finds the calendar and the last observation column, runs each row, renames
 * that row's reports after the series, and writes the sheet once after the last row. Problems of a
 * single row are logged and counted, while an error raised by a helper or a step ends the run in
 * one catch block that logs it and puts its number in the result. The current folder is switched
 * to the workbook's for the run and set back afterwards.
 */
#include "batch/run/workbook_run.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextStream>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "batch/run/engine_call.h"
#include "batch/run/engine_leftovers.h"
#include "batch/run/frmStatus.h"
#include "batch/run/make_graphs.h"
#include "batch/run/run_driver.h"
#include "batch/run/series_file_name.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/value_messages.h"
#include "platform/data/workbook.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_reader.h"
#include "platform/data/xlsx_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

const QString kProc = QStringLiteral("XLSEngine");
constexpr int kSeasonality = 12;
constexpr int kForecasts = 36;  // three years of months
// The error of a row whose series name gives no file name.
constexpr int kNoFileNameError = 45201;

// Marked as not returning, which lets the loaders end in a call to it without a return value. The
// RuntimeError it throws is caught at the end of runWorkbook.
[[noreturn]] void raise(int number, const QString& description, const QString& source = {}) {
    throw forms::RuntimeError(number, description, source);
}

// Appends to the status window's text while it is shown.
void addToStatusWindow(const QString& text) {
    frmStatus* w = frmStatus::loaded();
    if (!w) return;
    // Moving to the end first also drops a selection; without it the insert would replace text the
    // user has selected or land where the user last clicked.
    w->Text1->moveCursor(QTextCursor::End);
    w->Text1->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    w->Text1->moveCursor(QTextCursor::End);
}

// The cell at column `col` and row `row`, both from 1, of the hidden grid.
QString cell(const data::Sheet& sheet, int col, int row) { return sheet.cell(row - 1, col - 1); }

// Both positions count from 1, as in `cell`. The sheet grows as needed: column 5 of row 3 in a
// sheet of two rows first adds the third row, then widens it to five cells, the first four empty.
// A row or column of 0 would index before the start.
void setCell(data::Sheet& sheet, int col, int row, const QString& text) {
    if (sheet.rows.size() < static_cast<std::size_t>(row)) sheet.rows.resize(static_cast<std::size_t>(row));
    auto& cells = sheet.rows[static_cast<std::size_t>(row - 1)];
    if (cells.size() < static_cast<std::size_t>(col)) cells.resize(static_cast<std::size_t>(col));
    cells[static_cast<std::size_t>(col - 1)] = text;
}

// The match is exact, case included. The pointer leads into `book`, so it holds no longer than
// that workbook does; the loaders therefore return a copy of the sheet.
const data::Sheet* sheetNamed(const data::Workbook& book, const QString& name) {
    for (const data::Sheet& sheet : book.sheets)
        if (sheet.name == name) return &sheet;
    return nullptr;
}

data::Sheet loadXls(const QString& path, const QString& name) {
    if (!data::isXlsFile(path)) raise(45100, QStringLiteral(" Input file is either missing, not a spreadsheet or malformed"));
    data::Workbook book;
    QString error;
    if (!data::readXls(path, book, error)) raise(45101, QStringLiteral(" There was an error opening the input file"));
    if (const data::Sheet* sheet = sheetNamed(book, name)) return *sheet;
    raise(45102, QStringLiteral(" There was an error opening the input file or worksheet"));
}

// The newer form: the sheet of that name; else the dialog takes the last
// sheet and the command line fails as with the older form.
data::Sheet loadXlsx(const QString& path, const QString& name, bool dialog) {
    data::Workbook book;
    QString error;
    // The checks run from left to right, so a file is read once it is known to be of this form.
    // The test for an empty sheet list is what makes taking the last sheet below valid.
    if (!data::isXlsxFile(path) || !data::readXlsx(path, book, error) || book.sheets.empty())
        raise(45100, QStringLiteral(" Input file is either missing, not a spreadsheet or malformed"));
    if (const data::Sheet* sheet = sheetNamed(book, name)) return *sheet;
    if (!dialog) raise(45102, QStringLiteral(" There was an error opening the input file or worksheet"));
    return book.sheets.back();
}

data::Sheet loadSheet(const QString& path, const QString& name, bool dialog) {
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("XLSX")) return loadXlsx(path, name, dialog);
    // The command line sends any extension other than XLSX to the older reader, whose own check
    // then decides. The dialog accepts just the two known extensions and reports others as
    // unsupported.
    if (!dialog || extension == QLatin1String("XLS")) return loadXls(path, name);
    raise(45100, QStringLiteral("The input file does not have a supported file extenstion"));
}

// Moves `from` of the folder (found whatever its case) to `to`, replacing it.
bool moveInFolder(const QDir& folder, const QString& from, const QString& to) {
    const QString source = sys::resolvePath(folder.filePath(from));
    // Tested before the target is removed, so a missing source leaves an existing target alone.
    if (!sys::isFile(source)) return false;
    const QString target = folder.filePath(to);
    // QFile::rename refuses to overwrite, so a report left by an earlier run has to go first.
    QFile::remove(sys::resolvePath(target));
    if (!QFile::rename(source, target)) raise(forms::ERR_PATH_FILE_ACCESS, QStringLiteral("Path/File access error: ") + target);
    return true;
}

// Stems whose reports (.htm, .pro, .mod) would be the engine's own files in
// the workbook's folder, which the next row's run replaces or deletes.
bool engineFileStem(const QString& stem) {
    // A series named "details" shows why: its target details.htm is DETAILS.HTM itself when case
    // is ignored, and moveInFolder would remove the report it is about to move.
    static const QStringList kStems = {"DETAILS",  "STAT",   "INTRVENT", "CONSTRA1", "CONSTRA2", "DETAIL1", "DETAIL2", "DOTSAY",
                                       "FINDSEAS", "FIRMIN", "TESTDAY",  "QUICKF",   "SIMULATE", "SPECIAL", "EXPLICIT", "GROUPT"};
    return kStems.contains(stem, Qt::CaseInsensitive);
}

// The error line in the error log and the trace; `box` also shows it.
// One dated line of the run's error log, velxberr.txt.
void appendErrorLog(const QString& line) {
    // Built with appFile, because the current folder is the workbook's during a run. If the log
    // cannot be opened, the line is dropped and the run goes on.
    QFile log(forms::appFile(QStringLiteral("velxberr.txt")));
    if (log.open(QIODevice::Append))
        log.write((QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral("  ") + line + QStringLiteral("\r\n")).toLocal8Bit());
}

// The log line carries the window and procedure at its end, as in "Error #45201: ..., frmMain,
// XLSEngine"; the trace puts them in front. The box shows the same line as the log.
void logError(const forms::RuntimeError& error, const QString& window, bool box) {
    MainModule& m = vxmain();
    const QString text = QStringLiteral("Error #%1: ").arg(error.number()) + error.description();
    const QString line = text + QStringLiteral(", ") + window + QStringLiteral(", ") + kProc;
    if (m.bTrace) logLine(window + QStringLiteral(" ") + kProc + QLatin1Char(' ') + text);
    appendErrorLog(line);
    if (box) tellUser(line);
}

// The engine inputs of one series row: the only series, so the output.
struct Calendar {
    // The defaults serve the command line, which fills in just the year and the period from the
    // header. The dialog replaces all four values, and does so by position, so the order of these
    // fields matters.
    int seasonality = kSeasonality;
    int year = 0;
    int period = 0;
    int forecasts = kForecasts;
};

// The row's values in the engine's inputs; a cell without a number runs as
// 0, and `zeroed` gets the notice the project road gives for such a value.
EngineInputs seriesInputs(const data::Sheet& sheet, int row, int last, const Calendar& calendar, QStringList& zeroed) {
    EngineInputs in;
    in.objectives = {0, 0, 1};
    // `last` is a column number and column 1 holds the name, so a header that ends in column 25
    // means 24 observations.
    in.dataProp = {1, static_cast<int16_t>(calendar.seasonality), static_cast<int16_t>(calendar.year), static_cast<int16_t>(calendar.period),
                   static_cast<int16_t>(last - 1), 0, 0, static_cast<int16_t>(calendar.forecasts)};
    in.names[0] = cell(sheet, 1, row).toStdString();
    in.types[0] = 0;
    in.sizeValues();
    for (std::size_t k = 0; k < in.hist.size(); ++k) {
        // Observation 0 stands in column 2, right after the name.
        const int column = static_cast<int>(k) + 2;
        const QString text = cell(sheet, column, row);
        double value = 0.0;
        // A cell that holds a real 0 is accepted here and so brings no notice.
        if (readsAsNumber(text, value)) {
            in.hist[k] = value;
            continue;
        }
        // Text that starts with a usable number still gives that number; a notice is added only
        // when the result is 0.
        in.hist[k] = leadingValue(text);
        if (in.hist[k] == 0.0)
            zeroed << nonNumericValueMessage(ValueSection::Historical, QStringLiteral("Row %1, column %2 of the worksheet").arg(row).arg(column));
    }
    return in;
}

}  // namespace

bool headerDate(const QString& text, int& year, int& month) {
    const QString t = text.trimmed();
    // Cutting to ten characters lets a date with a time behind it pass: "2006-01-01 00:00" is read
    // as 2006-01-01.
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid()) {
        year = iso.year();
        month = iso.month();
        return true;
    }
    bool ok = false;
    // `year` is written even when the text turns out to be no date, so callers may use the two
    // results only after true.
    year = t.left(4).toInt(&ok);
    // Four digits and three letters need seven characters; in a shorter text the year and the
    // month would overlap. "2006Jan" just fits, and "2006 Jan" passes too, as what lies between is
    // not looked at.
    if (!ok || t.size() < 7) return false;
    const QString abbreviation = t.right(3);
    for (int m = 1; m <= 12; ++m) {
        // The C locale keeps the month names English whatever the machine's language is, and "JAN"
        // matches as well as "Jan".
        if (QLocale::c().monthName(m, QLocale::ShortFormat).compare(abbreviation, Qt::CaseInsensitive) != 0) continue;
        month = m;
        return true;
    }
    return false;
}

// The reverse of headerDate: 2006 and 1 give "2006Jan", which headerDate reads back. The month
// must be 1 to 12, since monthName gives an empty text for others.
QString periodHeader(int year, int month) {
    return QString::number(year) + QLocale::c().monthName(month, QLocale::ShortFormat);
}

QString outputWorkbookName() { return QStringLiteral("velxb.xlsx"); }

WorkbookRunEnd runWorkbook(const QString& strBatchPath, const QString& strWkShName, const GraphSwitches& switches,
                           const WorkbookRoad& road) {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    WorkbookRunEnd end;
    const bool dialog = road.dialog;
    // Wraps the optional callback, so the steps below can report without testing for null each
    // time.
    const auto status = [&road](const QString& text) {
        if (road.status) road.status(text);
    };
    if (m.bTrace)
        logLine(dialog ? QStringLiteral("Enter: ") + road.window + QStringLiteral(", ") + kProc
                       : QStringLiteral("Enter ") + road.window + QStringLiteral(",") + kProc);
    const QString remembered = QDir::currentPath();
    const QString fileLines =
        QStringLiteral("File Name: ") + strBatchPath + QStringLiteral("\r\nWorksheet: ") + strWkShName + QStringLiteral("\r\n\r\n");
    bool failed = false;
    try {
        if (dialog) {
            if (m.bTrace) logLine(road.window + QStringLiteral("Filename: ") + strBatchPath + QStringLiteral(" Worksheet: ") + strWkShName);
            status(fileLines);
        }
        const QFileInfo info(strBatchPath);
        const QString folder = info.absolutePath();
        if (dialog && m.bTrace) logLine(road.window + QStringLiteral(", working directory: ") + folder);
        // From here on a relative path would be looked up in the workbook's folder, so
        // `strBatchPath` has to be absolute.
        QDir::setCurrent(folder);
        data::Sheet sheet = loadSheet(strBatchPath, strWkShName, dialog);
        // Checked on both roads: this cell is the first period of a header or, on a dialog sheet
        // without one, the first observation.
        if (cell(sheet, 2, 1).trimmed().isEmpty())
            raise(45200, (dialog ? QStringLiteral(" Row1, Col2 appears to be blank, ") : QStringLiteral(" Date in Row1, Col1 is missing or malformed ,")) +
                             road.window + QStringLiteral(", ") + kProc);
        // Row 1 sets the width for the whole sheet, and its first empty cell ends it. With B1 to
        // Y1 filled, `last` is 25, and longer rows are cut there.
        int last = 2;
        while (!cell(sheet, last + 1, 1).isEmpty()) ++last;
        Calendar calendar;
        int total = 0;
        int firstRow = 2;
        if (dialog) {
            calendar = {road.seasonality, road.major, road.minor, road.forecasts};
            // A sheet laid out for the command line: its date header is no series.
            int year = 0, month = 0;
            // The date read here is thrown away, because the dialog's boxes give the calendar; it
            // just decides whether series start in row 1 or 2.
            if (!headerDate(cell(sheet, 2, 1), year, month)) firstRow = 1;
            while (!cell(sheet, 1, firstRow + total).isEmpty()) ++total;
        } else if (!headerDate(cell(sheet, 2, 1), calendar.year, calendar.period)) {
            raise(forms::ERR_TYPE_MISMATCH, QStringLiteral("Type mismatch"));
        }
        if (road.progress) road.progress(0, total);
        if (!dialog) status(fileLines);
        d.sOutputPath = folder + QLatin1Char('/');
        const QDir runFolder(folder);
        // Stays -1 until a row succeeds or returns forecasts, which tells "no results at all" from
        // "a result with 0 forecasts".
        int forecastsOfLast = -1;
        int done = 0;
        QHash<QString, int> stemRows;  // the file names taken, case-folded, and their rows
        // The first row without a name ends the series, even if more rows follow. `done` moves on
        // with `row` in the loop header, so rows skipped by a continue count as progress too.
        for (int row = firstRow; row <= sheet.rowCount() && !cell(sheet, 1, row).isEmpty(); ++row, ++done) {
            // Without the dialog or a status window the flag is not tested here, but the engine
            // call gets it as well and can end the loop as cancelled.
            if ((dialog || road.status) && d.bCancel) break;
            const QString name = cell(sheet, 1, row);
            status(QStringLiteral("Series: ") + name + QStringLiteral(" row: ") + QString::number(row) +
                   (dialog ? QStringLiteral("  ") : QStringLiteral(" ")));
            if (road.progress) road.progress(done, total);
            // The series' files are named after it, inside the workbook's folder only.
            const QString stem = seriesFileStem(name);
            // Names are found whatever their case: a row whose file name another
            // row has taken would replace that row's reports.
            const int owner = stemRows.value(stem.toCaseFolded(), 0);
            if (stem.isEmpty() || owner != 0 || engineFileStem(stem)) {
                const QString reason = stem.isEmpty() ? QStringLiteral(" gives no file name; the row was not run")
                                       : owner != 0   ? QStringLiteral(" gives the file name of row ") + QString::number(owner) +
                                                          QStringLiteral(" (") + stem + QStringLiteral("); the row was not run")
                                                      : QStringLiteral(" gives the file name of one of the engine's own reports (") +
                                                          stem + QStringLiteral("); the row was not run");
                logError(forms::RuntimeError(kNoFileNameError, QStringLiteral("The series name of row ") + QString::number(row) + reason),
                         road.window, false);
                status(QStringLiteral("\r\n"));
                ++end.failedSeries;
                continue;
            }
            // Taken before the engine runs, so a row keeps its name even if it fails: with "Sales"
            // in row 2, "SALES" in row 5 is refused either way.
            stemRows.insert(stem.toCaseFolded(), row);
            QStringList zeroed;
            EngineInputs inputs = seriesInputs(sheet, row, last, calendar, zeroed);
            for (const QString& notice : zeroed) appendErrorLog(notice + QStringLiteral(", ") + road.window + QStringLiteral(", ") + kProc);
            inputs.caller = dialog ? 6 : 4;
            EngineLeftovers leftovers(runFolder);
            WaitSettings wait;
            wait.headless = true;
            const EngineOutcome run = runEngineOnce(inputs, d.bCancel, wait, folder);
            if (run.end == EngineOutcome::End::Cancelled) break;
            // A lost server ends the whole run by an exception, unlike a return code, which
            // concerns this row alone.
            if (run.end == EngineOutcome::End::ServerGone)
                raise(462, QStringLiteral("The engine server stopped before it returned the results of this series: ") + run.message);
            if (run.returnCode != 0) status(QStringLiteral("Engine Error: ") + QString::number(run.returnCode));
            // A positive code is logged and counted as a failed series; a negative one is shown in
            // the status text but does not count here.
            if (run.returnCode > 0) {
                logError(forms::RuntimeError(run.returnCode, QStringLiteral("The engine could not forecast the series of row ") +
                                                                 QString::number(row) + QStringLiteral(" (return code ") +
                                                                 QString::number(run.returnCode) + QLatin1Char(')')),
                         road.window, false);
                ++end.failedSeries;
            }
            // The dialog's run skips a series the engine failed on; the command line's takes what it returned.
            if (dialog && run.returnCode != 0) {
                status(QStringLiteral("\r\n"));
                continue;
            }
            // The move must stay the left operand, so that it is tried whatever the return code
            // is. A missing report is an error just after a run that returned 0; the two moves
            // below may find nothing.
            if (!moveInFolder(runFolder, QStringLiteral("DETAILS.HTM"), stem + QStringLiteral(".htm")) && run.returnCode == 0)
                raise(20000, QStringLiteral("There was an error running the Veltrix Engine\r\n DETAILS.HTM file was not found."), kProc);
            moveInFolder(runFolder, QStringLiteral("vx50pro.123"), stem + QStringLiteral(".pro"));
            moveInFolder(runFolder, QStringLiteral("pass2mod.123"), stem + QStringLiteral(".mod"));
            // The renamed reports are announced before clear is called, since clear tidies up
            // after the engine in this same folder.
            for (const char* extension : {".htm", ".pro", ".mod"}) leftovers.keep(stem + QLatin1String(extension));
            leftovers.clear();
            // The engine's own count of forecasts, taken as 0 when the results are too short to
            // hold it.
            const int returned = run.results.dataProp.size() >= 8 ? run.results.dataProp[7] : 0;
            // Forecasts go right behind the last observation: with `last` at 25, 36 of them fill
            // columns 26 to 61. The second bound guards against a count larger than the values
            // returned.
            for (int i = 1; i <= returned && static_cast<std::size_t>(i) <= run.results.forecasts.size(); ++i)
                setCell(sheet, last + i, row, QString::number(run.results.forecasts[static_cast<std::size_t>(i - 1)], 'f', 5));
            // A failed row that returned nothing leaves the count of an earlier row in place; the
            // header months below are written from it.
            if (run.returnCode == 0 || returned > 0) forecastsOfLast = returned;
            if (!switches.bNOGRAPHS) {
                status(QStringLiteral("Generating Graphs \r\n"));
                // Has to come before makeGraphs, which receives just the file stem and the kinds,
                // not the data to draw.
                modMakeGraphs::setLastRun(graphRun(inputs, run.results, d.sOutputPath));
                // A row whose images could not all be written has not finished, as a project's file has not.
                if (!modMakeGraphs::makeGraphs(stem, switches.kinds)) {
                    appendErrorLog(QStringLiteral("Row %1 (").arg(row) + stem + QStringLiteral("): ") + modMakeGraphs::imagesLostNotice() +
                                   QStringLiteral(", ") + road.window + QStringLiteral(", ") + kProc);
                    if (run.returnCode <= 0) ++end.failedSeries;  // a failed engine run counted it already
                }
            } else {
                status(QStringLiteral("\r\n"));
            }
        }
        if (road.progress) road.progress(done, total);
        // A cancelled run writes no workbook, though reports already renamed for earlier rows stay
        // in the folder.
        end.cancelled = d.bCancel;
        if (!end.cancelled) {
            status(QStringLiteral("\r\nWriting Forecasts to Spreadsheet.\r\n"));
            if (dialog && m.bTrace) logLine(road.window + QStringLiteral(" Write Forecasts to spreadsheet"));
            // Reached on the command line when no row gave a result and none was counted as
            // failed, as with a sheet that has no series rows. If rows did fail, the workbook is
            // still written.
            if (!dialog && forecastsOfLast < 0 && end.failedSeries == 0)
                raise(forms::ERR_SUBSCRIPT, QStringLiteral("Subscript out of range"));
            // A date header gets the months of the forecasts too.
            if (firstRow == 2 && calendar.seasonality == kSeasonality) {
                // Column 2 is the starting period, so column c lies c - 2 months after it.
                // Starting at 2006Jan with `last` at 25, column 26 gives 0 + 24 = 24 months: 24 /
                // 12 adds two years and 24 % 12 + 1 is month 1, hence 2008Jan.
                for (int c = last + 1; c <= last + std::max(0, forecastsOfLast); ++c) {
                    const int months = (calendar.period - 1) + (c - 2);
                    setCell(sheet, c, 1, periodHeader(calendar.year + months / 12, months % 12 + 1));
                }
            }
            // Our platform writes workbooks of the newer form only.
            QString error;
            // The one write of the sheet, after all rows; an error raised earlier skips it, so
            // forecasts of the rows done until then are not saved.
            if (!data::writeXlsx(runFolder.filePath(outputWorkbookName()), sheet, QStringLiteral("veltrix"), error))
                raise(forms::ERR_PATH_FILE_ACCESS, error);
        }
    } catch (const forms::RuntimeError& error) {
        // The dialog stays open: it shows the error and its run ends as any run does.
        logError(error, road.window, dialog || road.status);
        end.error = error.number();
        failed = true;
    }
    if (dialog || !failed) status(dialog ? QStringLiteral("\r\nFinished Processing.\r\n") : QStringLiteral("\r\nFinished\r\n"));
    // Placed after the catch block, so the folder is set back after a RuntimeError as well.
    QDir::setCurrent(remembered);
    return end;
}

WorkbookRunEnd XLSEngine(const QString& strBatchPath, const QString& strWkShName, const GraphSwitches& switches) {
    // The default road is the command line's. Setting `status` changes more than the text:
    // runWorkbook then also tests for a cancel between rows and shows its errors in a box.
    WorkbookRoad road;
    if (switches.bSTATUS) {
        frmStatus::load();
        road.status = addToStatusWindow;
    }
    const WorkbookRunEnd end = runWorkbook(strBatchPath, strWkShName, switches, road);
    frmStatus::unload();
    return end;
}

}  // namespace batchrun
