// Sheets of a workbook read as tables: named columns of typed values, and
// the few queries an import asks of them (chosen columns under new names,
// the first rows, distinct rows, rows where one column has one value).
//
// Queries are structures, never text: a sheet or column name is looked up,
// so no name can change what a query does.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/data/workbook.h"

namespace data {

// Column types, by the numbers the import windows show.
enum FieldType { kInteger = 3, kDouble = 5, kCurrency = 6, kDate = 7, kBoolean = 11, kChar = 129, kText = 202 };

struct RecordField {
    QString name;
    int type = kText;
};

// Rows of values: a double for a number column, a text otherwise; a null
// (invalid) QVariant for an empty cell.
struct RecordSet {
    bool open = false;
    std::vector<RecordField> fields;
    std::vector<std::vector<QVariant>> rows;

    int fieldCount() const { return static_cast<int>(fields.size()); }
    int recordCount() const { return static_cast<int>(rows.size()); }
    bool eof() const { return rows.empty(); }
};

// The table name of a sheet, as the workbook's table list gives it; a
// named range is listed under its own name.
QString tableName(const Sheet& sheet);

// The whole sheet as a table. With `header` the first row names the
// columns (an empty heading is F and the column's number); without it the
// columns are F1, F2 ... A column of numbers (empty cells aside) is of the
// double type, one of dates of the date type, any other of the text type.
RecordSet sheetTable(const Sheet& sheet, bool header);

struct FieldPick {
    QString source;  // column name in the table
    QString alias;   // name in the result
};

struct TableFilter {
    QString column;    // column name in the table
    QString value;     // the value the rows must hold
    bool numeric = false;  // compared as numbers, else as texts
};

struct TableQuery {
    QString table;                    // a name of the table list: a sheet or a named range
    std::vector<FieldPick> fields;    // empty: every column under its own name
    int top = -1;                     // at most this many rows; -1 all
    bool distinct = false;            // each different row once, in first-seen order
    std::optional<TableFilter> filter;
};

// Runs the query; false with the reason when the table or a column does
// not exist or a numeric filter value is not a number.
bool runQuery(const Workbook& book, bool header, const TableQuery& query, RecordSet& result, QString& error);

}  // namespace data
