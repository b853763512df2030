// Forecast tables (*.pro) of a hierarchy and their reconciliation: the
// parent replaced by the sums of its children, or each child scaled so that
// the children add up to the parent. Results go to "<base name>.rec" beside
// the inputs, which are never changed.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct ProRow {
    QString label1, label2;
    std::array<double, 3> values{};
};

struct ProTable {
    QString header;  // the header line as read
    QString date, time, name;
    int n = 0;
    std::vector<ProRow> rows;  // as many as the file holds
};

// Reads `path`; false when it cannot be opened.
bool readProTable(const QString& path, ProTable& table);

// One line of a result table: the labels, the three values, the name and the row number.
QString recRow(const ProRow& row, const QString& name, int u);

// "<parent base>.rec" in `folder` from the children's sums (children taken
// from the last to the first). False when the parent cannot be read.
bool childrenToParent(const QString& folder, const QString& parent, const QStringList& children);
// "<child base>.rec" for each child, its values times parent / children's sum
// per period and column (0 where the sum is 0). False when the parent cannot be read.
bool parentToChildren(const QString& folder, const QString& parent, const QStringList& children);
