/*
 * Builds the workbooks the import tests read, by two routes: libxlsxwriter for ordinary sheets,
 * and zip parts put together by hand for content that library would not write. On the second route
 * writeXlsxByHand makes the sheet XML, writeXlsxParts adds the workbook around it and addPart
 * stores the pieces. The fixture functions compute their table from formulas, so sheet cells and
 * expected numbers share one source. readSet goes the other way and turns what the problem-set
 * reader complains of into a text.
 */
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <QLocale>

#include "common/problemset/asc_reader.h"
#include "tests/import/import_test.h"

namespace vxtest {

void writeXlsx(const QString& path, const std::vector<SheetCells>& sheets,
               const std::vector<std::pair<QString, QString>>& names) {
    lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
    for (const SheetCells& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        for (size_t r = 0; r < sheet.rows.size(); ++r)
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const QString& text = sheet.rows[r][c];
                // An empty text writes no cell at all, but the column still counts: {"a", "", "c"}
                // fills A and C.
                if (text.isEmpty()) continue;
                bool number = false;
                // The C locale keeps "9.5" a number on a machine whose own decimal sign is a
                // comma.
                const double value = QLocale::c().toDouble(text, &number);
                if (number)
                    worksheet_write_number(ws, r, c, value, nullptr);
                else
                    worksheet_write_string(ws, r, c, text.toUtf8().constData(), nullptr);
            }
    }
    for (const auto& [name, reference] : names)
        workbook_define_name(book, name.toUtf8().constData(), reference.toUtf8().constData());
    // Closing is what writes the file and frees the workbook, so book must not be used afterwards.
    workbook_close(book);
}

namespace {

// A zip archive has one open entry at a time, so a part is opened, written and closed before the
// next begins.
void addPart(zipFile zip, const char* name, const QByteArray& text) {
    zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, text.constData(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zip);
}

}  // namespace

void writeXlsxParts(const QString& path, const QString& sheetName, const QByteArray& sheetXml,
                    const QByteArray& sharedStringsXml) {
    zipFile zip = zipOpen(path.toLocal8Bit().constData(), APPEND_STATUS_CREATE);
    // The id rId1 must match the Relationship below, whose target is relative to xl/. The sheet
    // name is escaped here, while sheetXml goes in as given, so its caller does the escaping.
    addPart(zip, "xl/workbook.xml",
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
            "<sheet name=\"" + sheetName.toHtmlEscaped().toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    addPart(zip, "xl/_rels/workbook.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    addPart(zip, "xl/worksheets/sheet1.xml", sheetXml);
    if (!sharedStringsXml.isEmpty()) addPart(zip, "xl/sharedStrings.xml", sharedStringsXml);
    zipClose(zip, nullptr);
}

void writeXlsxByHand(const QString& path, const SheetCells& sheet) {
    QByteArray data = "<worksheet><sheetData>";
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        data += "<row r=\"" + QByteArray::number(static_cast<int>(r + 1)) + "\">";
        // The column is a single letter, so a row may hold at most 26 cells; row index 1, column
        // index 2 gives C2. Numbers become text cells here too.
        for (size_t c = 0; c < sheet.rows[r].size(); ++c)
            data += "<c r=\"" + QByteArray(1, static_cast<char>('A' + c)) + QByteArray::number(static_cast<int>(r + 1)) +
                    "\" t=\"inlineStr\"><is><t>" + sheet.rows[r][c].toHtmlEscaped().toUtf8() + "</t></is></c>";
        data += "</row>";
    }
    writeXlsxParts(path, sheet.name, data + "</sheetData></worksheet>");
}

std::vector<double> fixtureSeries(int which) {
    std::vector<double> values;
    // For i = 5 this gives SALES 100 + 15 + 5 = 120, PRICE 9.5 + 1.25 = 10.75 and ADVERT 35 % 11 =
    // 2.
    for (int i = 0; i < 16; ++i)
        values.push_back(which == 0 ? 100 + 3 * i + (i % 4) * 5 : which == 1 ? 9.5 + 0.25 * i : (i * 7) % 11);
    return values;
}

SheetCells fixtureDataSheet() {
    SheetCells sheet{QStringLiteral("Data"), {{"SALES", "PRICE", "ADVERT"}}};
    for (int i = 0; i < 16; ++i) {
        std::vector<QString> row;
        for (int s = 0; s < 3; ++s) row.push_back(QString::number(fixtureSeries(s)[i], 'g', 15));
        sheet.rows.push_back(row);
    }
    return sheet;
}

SheetCells fixturePropertiesSheet() {
    return {QStringLiteral("PROPERTIES"),
            {{"PROPERTIES"}, {"SEASONALITY", "4"}, {"MAJOR", "2001"}, {"FORECASTS", "8"}}};
}

QString readSet(const QString& path, problemset::ProblemSet& set) {
    problemset::AscRecords records = problemset::AscRecords::fromFile(path);
    problemset::HeaderRead read;
    problemset::readHeader(records, read);
    // set is assigned at the very end, so a caller that gets a text back still has its old set.
    if (read.refused()) return read.notices.back().text;
    if (!read.notices.empty()) return QStringLiteral("notice: ") + read.notices.front().text;
    const std::vector<double> bad = problemset::readValues(records, read);
    if (!bad.empty()) return QStringLiteral("non-numeric values");
    set = read.set;
    return {};
}

}  // namespace vxtest
