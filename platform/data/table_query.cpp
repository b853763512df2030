/*
 * Answers a query in stages: the sheet or range is found by name, turned whole into a typed table,
 * the column names are resolved to indexes, and the rows are then scanned once in sheet order.
 * Names are thus checked before any row is read, and a wrong one fails even on a table without
 * rows. The result is marked open only on success.
 */
#include "platform/data/table_query.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace data {

namespace {

// Reads by the C locale, so the decimal sign is a point whatever the user's settings.
bool isNumber(const QString& text, double& value) {
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

bool isDate(const QString& text) {
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return date.match(text.trimmed()).hasMatch();
}

// One value that does not fit decides for the whole column: "1", "" and "2.5" give kDouble, and a
// further "n/a" makes it kText. Blank cells have no say, and a column of nothing else is text.
int columnType(const Sheet& sheet, int col, int firstRow) {
    bool any = false, numbers = true, dates = true;
    for (int r = firstRow; r < sheet.rowCount(); ++r) {
        const QString text = sheet.cell(r, col);
        if (text.trimmed().isEmpty()) continue;
        any = true;
        double value = 0;
        numbers = numbers && isNumber(text, value);
        dates = dates && isDate(text);
    }
    if (!any) return kText;
    return numbers ? kDouble : dates ? kDate : kText;
}

// Case is ignored, and of columns with the same name the first is taken.
int columnOf(const RecordSet& table, const QString& name) {
    for (int c = 0; c < table.fieldCount(); ++c)
        if (table.fields[c].name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// An empty cell matches no filter, not even an empty text. Texts must be equal exactly, case and
// blanks included. Numbers are compared by value, so in a text column "1.0" meets the filter value
// 1.
bool holds(const QVariant& cell, const TableFilter& filter, double wanted) {
    if (cell.isNull()) return false;
    if (!filter.numeric) return cell.toString() == filter.value;
    double value = 0;
    return isNumber(cell.toString(), value) && value == wanted;
}

// Sheets are found only with the "$" at the end and come before ranges. The pointer leads into
// `book` and holds only as long as its lists are unchanged.
const Sheet* findTable(const Workbook& book, const QString& table) {
    for (const Sheet& sheet : book.sheets)
        if (tableName(sheet) == table) return &sheet;
    for (const Sheet& range : book.ranges)
        if (range.name == table) return &range;
    return nullptr;
}

}  // namespace

QString tableName(const Sheet& sheet) { return sheet.name + QLatin1Char('$'); }

RecordSet sheetTable(const Sheet& sheet, bool header) {
    RecordSet table;
    table.open = true;
    // The types are judged from this row on, so a heading does not turn a number column into text.
    const int first = header ? 1 : 0;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        QString name = header ? sheet.cell(0, c) : QString();
        if (name.isEmpty()) name = QStringLiteral("F%1").arg(c + 1);
        table.fields.push_back({name, columnType(sheet, c, first)});
    }
    for (int r = first; r < sheet.rowCount(); ++r) {
        std::vector<QVariant> row;
        for (int c = 0; c < table.fieldCount(); ++c) {
            const QString text = sheet.cell(r, c);
            double value = 0;
            if (text.trimmed().isEmpty())
                row.emplace_back();
            else if (table.fields[c].type == kDouble && isNumber(text, value))
                row.emplace_back(value);
            else
                row.emplace_back(text);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

bool runQuery(const Workbook& book, bool header, const TableQuery& query, RecordSet& result, QString& error) {
    result = RecordSet{};
    const Sheet* sheet = findTable(book, query.table);
    if (!sheet) {
        error = QStringLiteral("The table '%1' does not exist.").arg(query.table);
        return false;
    }
    const RecordSet table = sheetTable(*sheet, header);
    std::vector<int> picked;
    if (query.fields.empty()) {
        for (int c = 0; c < table.fieldCount(); ++c) picked.push_back(c);
        result.fields = table.fields;
    }
    for (const FieldPick& pick : query.fields) {
        const int c = columnOf(table, pick.source);
        if (c < 0) {
            error = QStringLiteral("No value given for the column '%1'.").arg(pick.source);
            return false;
        }
        // The same column may be picked more than once, under different aliases.
        picked.push_back(c);
        result.fields.push_back({pick.alias, table.fields[c].type});
    }
    int filterColumn = -1;
    double wanted = 0;
    if (query.filter) {
        filterColumn = columnOf(table, query.filter->column);
        if (filterColumn < 0) {
            error = QStringLiteral("No value given for the column '%1'.").arg(query.filter->column);
            return false;
        }
        if (query.filter->numeric && !isNumber(query.filter->value, wanted)) {
            error = QStringLiteral("Data type mismatch in criteria expression.");
            return false;
        }
    }
    for (const auto& row : table.rows) {
        // Counts the rows already kept, after filter and distinct: values a, a, b with distinct
        // and top 2 give a and b. A top of 0 gives no rows.
        if (query.top >= 0 && result.recordCount() >= query.top) break;
        if (filterColumn >= 0 && !holds(row[filterColumn], *query.filter, wanted)) continue;
        std::vector<QVariant> out;
        for (const int c : picked) out.push_back(row[c]);
        // Compares the picked columns only, against each row kept so far, so the time grows with
        // the square of the number of different rows.
        if (query.distinct && std::find(result.rows.begin(), result.rows.end(), out) != result.rows.end()) continue;
        result.rows.push_back(std::move(out));
    }
    result.open = true;
    return true;
}

}  // namespace data
