/*
 * Writes sheets to a temporary workbook beside the target, then puts it in the target's place.
 * Both public functions pair each sheet with a name and go through writeSheets, which adds the
 * worksheets in order and has writeCells fill them. The formats made on the way are shared by all
 * sheets of the workbook. They belong to it, so they are usable only until workbook_close.
 */
#include "platform/data/xlsx_writer.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <map>
#include <vector>
#include <xlsxwriter.h>

namespace data {
namespace {

// The decimals a number's text shows; -1 when the text is not a plain number.
int decimalsOf(const QString& text, double& value) {
    bool ok = false;
    // The conversion follows the C locale, so "1,5" is not a number and stays text. "nan" and
    // "inf" do convert, which is why the value is tested for being finite as well.
    value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return -1;
    const QString t = text.trimmed();
    // With an exponent, the characters after the point are not all decimals: "1.5e3" would count
    // 3. Such a number gets no fixed format.
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return 0;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // For "12.50" the size is 5 and the point at 2, giving 5 - 2 - 1 = 2 decimals.
    return point < 0 ? 0 : static_cast<int>(t.size() - point - 1);
}

// A sheet to write and the name it is written under.
struct NamedSheet {
    // Borrowed: the sheet must outlive the call to writeSheets.
    const Sheet* sheet;
    QString name;
};

void writeCells(lxw_workbook* book, lxw_worksheet* ws, const Sheet& sheet, std::map<int, lxw_format*>& formats) {
    const auto formatFor = [&](int decimals) -> lxw_format* {
        if (decimals <= 0) return nullptr;
        // A count met for the first time inserts a null entry, which is then filled; two decimals
        // give the format "0.00".
        auto& f = formats[decimals];
        if (!f) {
            f = workbook_add_format(book);
            format_set_num_format(f, (QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))).toLatin1().constData());
        }
        return f;
    };
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const auto& row = sheet.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const QString& text = row[static_cast<std::size_t>(c)];
            // Skipping does not shift the cells after it, since each is written at its own column.
            if (text.isEmpty()) continue;
            double value = 0;
            const int decimals = decimalsOf(text, value);
            const auto rr = static_cast<lxw_row_t>(r);
            const auto cc = static_cast<lxw_col_t>(c);
            if (decimals >= 0) worksheet_write_number(ws, rr, cc, value, formatFor(decimals));
            else worksheet_write_string(ws, rr, cc, text.toUtf8().constData(), nullptr);
        }
    }
}

}  // namespace

QString allowedSheetName(const QString& name) {
    QString allowed = name;
    for (QChar& c : allowed)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('-');
    // The cut comes before the apostrophes are removed, because it can leave a new one at the end.
    allowed = allowed.left(31);
    while (allowed.startsWith(QLatin1Char('\''))) allowed.remove(0, 1);
    while (allowed.endsWith(QLatin1Char('\''))) allowed.chop(1);
    return allowed.isEmpty() ? QStringLiteral("Sheet1") : allowed;
}

namespace {

bool writeSheets(const QString& path, const std::vector<NamedSheet>& sheets, QString& error) {
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    const QString temporary = path + QStringLiteral(".part");
    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book) {
        error = QStringLiteral("The workbook ") + path + QStringLiteral(" could not be created.");
        return false;
    }
    std::map<int, lxw_format*> formats;
    for (const NamedSheet& named : sheets) {
        // Different names can become equal here: "a/b" and "a-b" are both written "a-b", and the
        // second is then refused.
        lxw_worksheet* ws = workbook_add_worksheet(book, allowedSheetName(named.name).toUtf8().constData());
        if (!ws) {
            // A name given twice.
            workbook_close(book);
            QFile::remove(temporary);
            error = QStringLiteral("The workbook ") + path + QStringLiteral(" could not be written: the sheet name ") + named.name +
                    QStringLiteral(" is not allowed.");
            return false;
        }
        writeCells(book, ws, *named.sheet, formats);
    }
    // libxlsxwriter puts the file together on closing, so a full disk or an unwritable folder
    // shows up here, not while cells are added.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temporary);
        error = QStringLiteral("The workbook ") + path + QStringLiteral(" could not be written: ") + QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    // QFile::rename does not replace an existing file, so the target has to be gone first.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        error = QStringLiteral("The workbook ") + path + QStringLiteral(" could not be written.");
        return false;
    }
    return true;
}

}  // namespace

bool writeXlsx(const QString& path, const Sheet& sheet, const QString& sheetName, QString& error) {
    return writeSheets(path, {{&sheet, sheetName}}, error);
}

bool writeXlsx(const QString& path, const Workbook& book, QString& error) {
    std::vector<NamedSheet> sheets;
    for (const Sheet& sheet : book.sheets) sheets.push_back({&sheet, sheet.name});
    return writeSheets(path, sheets, error);
}

}  // namespace data
