/*
 * Reads fixed-width forecast tables, adds up the children row by row and writes reconciled tables
 * as .rec files beside the originals. One direction writes the sums as the parent's table; the
 * other scales the children by the ratio of parent to sum, so that they add up to the parent. Both
 * go through readProTable, sumChildren and recRow, so the column positions used for reading and
 * writing must stay in step. A child that cannot be opened is passed over.
 */
#include "workbench/recon/pro_tables.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTime>

#include "workbench/graph/correlation_file.h"

namespace {

// Pads on the left, so "7" at width 4 gets three spaces. Longer text is kept whole and pushes the
// columns after it to the right.
QString right(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' '), false); }

QString number(double v) { return QString::number(v, 'g', 15); }

// Drops just the last extension: "a.b.pro" gives "a.b".
QString baseOf(const QString& file) { return QFileInfo(file).completeBaseName(); }

// Replaces an existing file. The line ends are written out as bytes, which is why the file is not
// opened in text mode: on Windows that would double the carriage return.
bool writeLines(const QString& path, const QStringList& lines) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text;
    for (const QString& line : lines) text += line.toLocal8Bit() + "\r\n";
    return out.write(text) == text.size();
}

// Labels and sums of the children per row of the parent, the children from last to first.
struct Sums {
    std::vector<ProRow> rows;
    int n = 0;  // rows of the child read last
};
Sums sumChildren(const QString& folder, const QStringList& children, int parentRows) {
    Sums sums;
    sums.rows.resize(static_cast<std::size_t>(std::max(parentRows, 0)));
    sums.n = parentRows;
    // Going from last to first lets the first listed child have the final word on labels and row
    // count, while the values add up whatever the order.
    for (int k = children.size() - 1; k >= 0; --k) {
        ProTable child;
        if (!readProTable(folder + QLatin1Char('/') + children[k], child)) continue;
        sums.n = child.n;
        // A child whose header counts no rows adds nothing to the sums, though its count has been
        // taken over in n.
        if (child.n < 1) continue;
        for (std::size_t u = 0; u < child.rows.size(); ++u) {
            // A child longer than the parent extends the sums with zero rows before adding.
            if (u >= sums.rows.size()) sums.rows.resize(u + 1);
            ProRow& row = sums.rows[u];
            row.label1 = child.rows[u].label1;
            row.label2 = child.rows[u].label2;
            for (int c = 0; c < 3; ++c) row.values[c] += child.rows[u].values[c];
        }
    }
    return sums;
}

}  // namespace

bool readProTable(const QString& path, ProTable& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    // Reset after the file has opened, so a failed open leaves the caller's table as it was.
    table = ProTable{};
    table.header = in.readLine();
    table.date = table.header.mid(0, 10).trimmed();
    table.time = table.header.mid(11, 8).trimmed();
    table.name = table.header.mid(24, 14).trimmed();
    // The count is read from behind "TABLE OF ", at characters 47 to 50. It may differ from the
    // number of rows, since the loop below takes lines to the end of the file.
    table.n = static_cast<int>(leadingNumber(table.header.mid(47, 4)));
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ProRow row;
        row.label1 = line.mid(0, 4).trimmed();
        row.label2 = line.mid(5, 3).trimmed();
        // Labels and separators fill the first 9 characters, so the three values start at 9, 34
        // and 59.
        for (int c = 0; c < 3; ++c) row.values[c] = leadingNumber(line.mid(9 + 25 * c, 25));
        table.rows.push_back(row);
    }
    return true;
}

// Writes the columns where readProTable looks for them: 4 + 1 + 3 + 1 characters, then three
// values of 25. The table name and the row number, counted from 1, follow.
QString recRow(const ProRow& row, const QString& name, int u) {
    return right(row.label1, 4) + QLatin1Char('/') + right(row.label2, 3) + QLatin1Char(' ') + right(number(row.values[0]), 25) +
           right(number(row.values[1]), 25) + right(number(row.values[2]), 25) + QLatin1Char(' ') + right(name, 14) +
           QLatin1Char(' ') + right(QString::number(u), 4);
}

bool childrenToParent(const QString& folder, const QString& parent, const QStringList& children) {
    ProTable p;
    if (!readProTable(folder + QLatin1Char('/') + parent, p)) return false;
    const Sums sums = sumChildren(folder, children, p.n);
    const int n = children.isEmpty() ? p.n : sums.n;
    // Date and time are padded to full width so that the header keeps its positions: "3/7/2024"
    // becomes "03/07/2024". Text that does not parse is written as it was read.
    const QDate date = QDate::fromString(p.date, QStringLiteral("M/d/yyyy"));
    const QTime time = QTime::fromString(p.time, QStringLiteral("H:mm:ss"));
    QStringList lines{(date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : p.date) + QLatin1Char(' ') +
                      (time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : p.time) +
                      right(QString::number(n), 4) + QLatin1Char(' ') + right(p.name, 14) + QStringLiteral("TABLE OF ") +
                      right(QString::number(n), 4) + QStringLiteral(" FORECAST VALUES & L/U LIMITS")};
    // Rows beyond the sums are written with blank labels and zeros, so the file has as many rows
    // as its header says.
    for (int u = 1; u <= n; ++u)
        lines << recRow(u <= static_cast<int>(sums.rows.size()) ? sums.rows[static_cast<std::size_t>(u - 1)] : ProRow{},
                        p.name, u);
    return writeLines(folder + QLatin1Char('/') + baseOf(parent) + QStringLiteral(".rec"), lines);
}

bool parentToChildren(const QString& folder, const QString& parent, const QStringList& children) {
    ProTable p;
    if (!readProTable(folder + QLatin1Char('/') + parent, p)) return false;
    const Sums sums = sumChildren(folder, children, p.n);
    std::vector<std::array<double, 3>> factor(sums.rows.size());
    for (std::size_t u = 0; u < sums.rows.size(); ++u)
        for (int c = 0; c < 3; ++c) {
            const double s = sums.rows[u].values[c];
            const double pv = u < p.rows.size() ? p.rows[u].values[c] : 0.0;
            // A parent value of 120 over children of 40 and 60 gives 1.2, which makes them 48 and
            // 72. A zero sum gives factor 0 instead of a division by zero, and so does a row the
            // parent lacks.
            factor[u][c] = s != 0 ? pv / s : 0.0;
        }
    for (int k = children.size() - 1; k >= 0; --k) {
        ProTable child;
        if (!readProTable(folder + QLatin1Char('/') + children[k], child)) continue;
        // The child's header line is copied unchanged. A child with a count below 1 gets that line
        // alone, as it took no part in the sums.
        QStringList lines{child.header};
        if (child.n >= 1)
            for (std::size_t u = 0; u < child.rows.size(); ++u) {
                ProRow row = child.rows[u];
                // The factors reach as far as the longest child summed; a row past them becomes 0.
                for (int c = 0; c < 3; ++c) row.values[c] *= u < factor.size() ? factor[u][c] : 0.0;
                lines << recRow(row, child.name, static_cast<int>(u) + 1);
            }
        writeLines(folder + QLatin1Char('/') + baseOf(children[k]) + QStringLiteral(".rec"), lines);
    }
    return true;
}
