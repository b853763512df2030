/*
 * Runs the engine once for each record of a record set and hands the outcomes back in memory;
 * beside that it opens a table, judges whether a record looks like a header and creates a test
 * workbook. XLSEngineADO is the main path: it calls CreateXLS, tries the batch file, reads the
 * starting year and month from the name of the second field, then fills one set of engine inputs
 * per record. Failures on that path are shown through showError, and a field name that is no date
 * ends it before the first record.
 */
#include "batch/run/workbook_records_run.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "batch/run/workbook_run.h"
#include "common/import/clsData.h"
#include "platform/data/xlsx_reader.h"
#include "platform/data/xlsx_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace batchrun {
namespace {

constexpr int kSeasonality = 12;
constexpr int kForecasts = 10;
// The number the database driver gives a table that already exists.
constexpr int kTableExists = -2147217900;
const QString kTestTable = QStringLiteral("tblCustomers");

void showError(const forms::RuntimeError& error) {
    tellUser(QStringLiteral("Error #%1: ").arg(error.number()) + error.description(), forms::vbOKOnly);
}

// A null or invalid field counts as 0 and a double passes unchanged; a value of another type goes
// through its text to leadingValue.
double fieldValue(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return 0.0;
    return value.typeId() == QMetaType::Double ? value.toDouble() : leadingValue(value.toString());
}

}  // namespace

void OpenTable(clsData& data, const QString& strWkShName, data::RecordSet& rst) {
    data::TableQuery query;
    query.table = strWkShName;
    QString error;
    // The error text is not passed on: the caller recognises a failure by the fresh record set put
    // into `rst`.
    if (data.OpenRecordSet(query, rst, error, true) != 0) rst = data::RecordSet{};
}

bool CheckHeader(const data::RecordSet& rs, int record) {
    if (record < 0 || record >= rs.recordCount()) return false;
    int text = 0;
    for (const QVariant& value : rs.rows[static_cast<std::size_t>(record)]) {
        bool number = value.typeId() == QMetaType::Double;
        // Text that reads as a number once trimmed counts as a number, so "2006" is no header
        // text; an empty field fails the conversion and counts as text.
        if (!number) value.toString().trimmed().toDouble(&number);
        if (!number) ++text;
    }
    // Doubling avoids the rounding of a division: 3 texts in 5 fields give 6 > 5, a header, while
    // 2 in 4 give 4 > 4, which is none.
    return text * 2 > rs.fieldCount();
}

QString testWorkbookName() { return QStringLiteral("velxbtest.xlsx"); }

void CreateXLS() {
    const QString path = forms::appFile(testWorkbookName());
    data::Workbook book;
    QString error;
    // A missing file is no error: the read is skipped and `book` starts without sheets. An
    // existing one has to be read first, because the write below saves the workbook from `book`
    // alone.
    if (QFileInfo::exists(path) && !data::readXlsx(path, book, error)) {
        showError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS, error));
        return;
    }
    if (std::any_of(book.sheets.begin(), book.sheets.end(), [](const data::Sheet& s) { return s.name == kTestTable; })) {
        showError(forms::RuntimeError(kTableExists, QStringLiteral("Table '%1' already exists.").arg(kTestTable)));
        return;
    }
    // A sheet table is its row of column names; the workbook keeps no column types or lengths.
    data::Sheet table;
    table.name = kTestTable;
    table.rows = {{QStringLiteral("CustomerID"), QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Phone"),
                   QStringLiteral("Email")}};
    book.sheets.push_back(std::move(table));
    if (!data::writeXlsx(path, book, error)) showError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS, error));
}

std::vector<EngineOutcome> XLSEngineADO(const QString& strBatchPath, const data::RecordSet& mrst) {
    std::vector<EngineOutcome> outcomes;
    CreateXLS();
    QFile book(strBatchPath);
    // A batch file that does not open is reported and the run goes on, since the values come from
    // `mrst` and not from this file.
    if (!book.open(QIODevice::ReadOnly)) showError(forms::RuntimeError(forms::ERR_FILE_NOT_FOUND, QStringLiteral("File not found")));
    book.close();
    int year = 0, month = 0;
    // Without a calendar no record can run.
    if (mrst.fieldCount() < 2 || !headerDate(mrst.fields[1].name, year, month)) {
        showError(forms::RuntimeError(forms::ERR_TYPE_MISMATCH, QStringLiteral("Type mismatch")));
        return outcomes;
    }
    // Field 0 holds the name, so 13 fields give 12 observations.
    const int observations = mrst.fieldCount() - 1;
    for (const std::vector<QVariant>& record : mrst.rows) {
        EngineInputs in;
        in.objectives = {0, 0, 1};
        in.dataProp = {1, kSeasonality, static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(observations), 0, 0,
                       kForecasts};
        in.names[0] = record.empty() ? std::string() : record[0].toString().toStdString();
        in.types[0] = 0;
        in.sizeValues();
        // Bounded by the field count and by the size of `hist`; a record shorter than the field
        // list gets 0 for the values it lacks.
        for (int f = 1; f <= observations && static_cast<std::size_t>(f) <= in.hist.size(); ++f)
            in.hist[static_cast<std::size_t>(f - 1)] = static_cast<std::size_t>(f) < record.size() ? fieldValue(record[static_cast<std::size_t>(f)]) : 0.0;
        WaitSettings wait;
        wait.headless = true;
        EngineOutcome run = runEngineOnce(in, batchData().bCancel, wait);
        // An outcome that did not finish is shown and still stored below, so outcome i belongs to
        // row i of `mrst`.
        if (run.end != EngineOutcome::End::Finished)
            showError(forms::RuntimeError(462, QStringLiteral("The remote server machine does not exist or is unavailable: ") + run.message));
        outcomes.push_back(std::move(run));
    }
    return outcomes;
}

}  // namespace batchrun
