/*
 * Reads the children's and the parent's tables into memory, works out the new values line by line
 * and writes the files from those lines. Both public functions start with the same reading step
 * and write nothing until every table has been read. Bottom-up replaces GROUPT.PRO, top-down the
 * children's .PRO files; each then writes the CON table and, last, the optional REC table. A step
 * that fails ends the function with false, and what earlier steps wrote stays in place.
 */
#include "batch/aggregation/reconcile.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <array>
#include <cstdlib>
#include <vector>

namespace aggregation {
namespace {

const QString kGap9(9, QLatin1Char(' '));
const QString kGap5(5, QLatin1Char(' '));

// Leading number of a field: blanks skipped, reading stops where the number
// cannot go on; no number gives 0.
double leadingNumber(const QString& field) {
    const QByteArray text = field.trimmed().toLatin1();
    if (text.isEmpty()) return 0.0;
    // strtod alone would also read words such as inf and nan; testing the first character turns
    // those into 0. A field 12.5abc gives 12.5.
    const char c = text[0];
    const bool starts = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    return starts ? std::strtod(text.constData(), nullptr) : 0.0;
}

struct Table {
    QString header;
    QStringList periods;  // the period lines as read
};

// Needs the header and at least `periods` lines after it, so 12 periods call for 13 lines. Further
// lines are dropped, which lets callers index periods from 0 to periods - 1 without a check.
bool readTable(const QString& path, int periods, Table& table, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("The forecast file ") + path + QStringLiteral(" could not be read.");
        return false;
    }
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The line end that closes the file leaves an empty last element after the split, which would
    // otherwise count as a period line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() < periods + 1) {
        why = QStringLiteral("The forecast file ") + path + QStringLiteral(" holds fewer than ") + QString::number(periods) +
              QStringLiteral(" forecasts.");
        return false;
    }
    table.header = lines.value(0);
    table.periods = lines.mid(1, periods);
    return true;
}

// tables[i] belongs to childStems[i], and the writers pair the same index with childNames[i], so
// the two lists must agree in length and order.
bool readChildren(const Reconciliation& r, std::vector<Table>& tables, QString& why) {
    tables.resize(static_cast<size_t>(r.childStems.size()));
    for (qsizetype i = 0; i < r.childStems.size(); ++i)
        if (!readTable(r.outputFolder + r.childStems[i] + QStringLiteral(".PRO"), r.forecasts, tables[size_t(i)], why)) return false;
    return true;
}

bool writeLines(const QString& path, const QStringList& lines, QString& why) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = QStringLiteral("The file ") + path + QStringLiteral(" could not be written.");
        return false;
    }
    for (const QString& line : lines) file.write(line.toLatin1() + "\r\n");
    return file.flush();
}

// Written beside the target, then put in its place.
bool replaceFile(const QString& path, const QString& workPath, const QStringList& lines, QString& why) {
    if (!writeLines(workPath, lines, why)) return false;
    // QFile::copy does not overwrite, so the target has to go first. The work file is deleted only
    // once the copy has succeeded; after a failed copy it still holds the new lines.
    QFile::remove(path);
    if (!QFile::copy(workPath, path)) {
        why = QStringLiteral("The file ") + path + QStringLiteral(" could not be replaced.");
        return false;
    }
    QFile::remove(workPath);
    return true;
}

QString stamp() {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ") + locale.toString(now.time(), QLocale::LongFormat) +
           kGap5;
}

// Cuts the last four characters, so the name must end in a dot and three letters: NORTH.ASC gives
// NORTH.
QString childStem(const QString& name) { return name.left(name.size() - 4); }

// Keeps the first 11 characters of the line as read and puts the three values in place of the
// rest.
QString periodLine(const QString& asRead, const std::array<double, 3>& values) {
    QString line = asRead.left(11);
    for (double v : values) line += kGap9 + tenDecimals(v);
    return line;
}

QString conHeader(int count) {
    return stamp() + QStringLiteral("RECONCILED CHILDREN      TABLE OF ") + QString::number(count) + QStringLiteral(" Forecast Values");
}

// Period outer, child inner, both counted from 1; each child's forecast of
// the period from its (reconciled) table.
bool writeWithinPeriod(const Reconciliation& r, const std::vector<Table>& tables, QString& why) {
    QStringList lines{stamp() + QStringLiteral("RECONCILED FORECASTS FOR CHILD WITHIN PERIOD")};
    for (int t = 0; t < r.forecasts; ++t)
        for (size_t n = 0; n < tables.size(); ++n)
            lines << QStringLiteral("    ") + QString::number(t + 1) + QStringLiteral("    ") + QString::number(n + 1) + kGap9 +
                         QString::number(periodValues(tables[n].periods[t]).forecast, 'g', 15);
    return writeLines(r.outputFolder + QStringLiteral("REC") + r.projectStem + QStringLiteral(".CSV"), lines, why);
}

}  // namespace

// Trimming comes first, so the columns count from the first character that is not blank. A line
// too short for a field yields an empty text there, and so 0.
PeriodValues periodValues(const QString& line) {
    const QString t = line.trimmed();
    return {leadingNumber(t.mid(9, 25)), leadingNumber(t.mid(34, 25)), leadingNumber(t.mid(59, 25))};
}

QString tenDecimals(double v) {
    QString text = QString::number(v, 'f', 10);
    // A tiny negative such as -0.00000000001 rounds to -0.0000000000: 13 characters, 11 of them
    // zeros, so the sign is dropped. -0.5000000000 has only 10 zeros and keeps its sign.
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2) text.remove(0, 1);
    return text;
}

// Sums the forecasts and both limits column by column: children of 10 and 15 make a parent of 25.
// The header and the start of each line come from the parent's own table.
bool reconcileBottomUp(const Reconciliation& r, QString& why) {
    std::vector<Table> children;
    Table parent;
    if (!readChildren(r, children, why) || !readTable(r.outputFolder + QStringLiteral("GROUPT.PRO"), r.forecasts, parent, why))
        return false;
    QStringList reconciled{parent.header};
    for (int t = 0; t < r.forecasts; ++t) {
        std::array<double, 3> sum{0.0, 0.0, 0.0};
        for (const Table& child : children) {
            const PeriodValues v = periodValues(child.periods[t]);
            sum[0] += v.forecast;
            sum[1] += v.lower;
            sum[2] += v.upper;
        }
        reconciled << periodLine(parent.periods[t], sum);
    }
    if (!replaceFile(r.outputFolder + QStringLiteral("GROUPT.PRO"), r.outputFolder + QStringLiteral("GROUPT.AJD"), reconciled, why))
        return false;
    QStringList con{conHeader(r.forecasts * static_cast<int>(children.size()))};
    // The children's forecasts do not change in this direction, so the start of each line is
    // copied as read, with the child's chosen name behind it even where a replacement's table was
    // read.
    for (size_t n = 0; n < children.size(); ++n)
        for (const QString& line : children[n].periods) con << line.left(35) + kGap5 + childStem(r.childNames[qsizetype(n)]);
    if (!writeLines(r.outputFolder + QStringLiteral("CON") + r.projectStem + QStringLiteral(".PRO"), con, why)) return false;
    return !r.withinPeriod || writeWithinPeriod(r, children, why);
}

// Splits each column on its own. A parent's 120 over children whose first periods are 10 and 30
// gives 120 / 40 * 10 = 30 and 120 / 40 * 30 = 90, before the small addition. GROUPT.PRO is read
// but not rewritten.
bool reconcileTopDown(const Reconciliation& r, QString& why) {
    std::vector<Table> children;
    Table parent;
    if (!readChildren(r, children, why) || !readTable(r.outputFolder + QStringLiteral("GROUPT.PRO"), r.forecasts, parent, why))
        return false;
    // The shares are those of the children's first period, for every period.
    std::vector<std::array<double, 3>> first;
    std::array<double, 3> total{0.0, 0.0, 0.0};
    for (const Table& child : children) {
        // With no periods to reconcile the list is empty and has no element 0 to read.
        const PeriodValues v = r.forecasts > 0 ? periodValues(child.periods[0]) : PeriodValues{};
        first.push_back({v.forecast, v.lower, v.upper});
        for (int k = 0; k < 3; ++k) total[k] += first.back()[k];
    }
    static const char* const kColumns[] = {"forecasts", "lower limits", "upper limits"};
    std::vector<std::array<double, 3>> whole;
    // Every period is checked before the first child's file is replaced, so a refusal here leaves
    // all tables as they were.
    for (int t = 0; t < r.forecasts; ++t) {
        const PeriodValues p = periodValues(parent.periods[t]);
        whole.push_back({p.forecast, p.lower, p.upper});
        for (int k = 0; k < 3; ++k)
            if (whole.back()[k] > 0.0 && total[k] == 0.0) {
                why = QStringLiteral("The children's first-period ") + QLatin1String(kColumns[k]) +
                      QStringLiteral(" add up to 0, so the parent's cannot be shared among them.");
                return false;
            }
    }
    // The count is of values, not lines: 3 children with 12 periods give 36, though each value
    // takes two lines below.
    QStringList con{conHeader(r.forecasts * static_cast<int>(children.size()))};
    for (size_t i = 0; i < children.size(); ++i) {
        Table& child = children[i];
        QStringList lines{child.header.trimmed()};
        for (int t = 0; t < r.forecasts; ++t) {
            std::array<double, 3> adjusted{};
            // A parent value of 0 or less gives each child 0 and skips the division. A positive
            // one has passed the check above, so its total is not 0 here.
            for (int k = 0; k < 3; ++k) adjusted[k] = whole[size_t(t)][k] > 0.0 ? whole[size_t(t)][k] / total[k] * first[i][k] : 0.0;
            // The written values carry 0.000005 more, as the tables always have.
            for (double& v : adjusted) v += 0.000005;
            // Stored back into the table because the CON and REC files are built from these lines
            // and must show the adjusted values.
            child.periods[t] = periodLine(child.periods[t], adjusted);
            lines << child.periods[t];
        }
        const QString stem = r.outputFolder + r.childStems[qsizetype(i)];
        if (!replaceFile(stem + QStringLiteral(".PRO"), stem + QStringLiteral(".ADJ"), lines, why)) return false;
        for (const QString& line : child.periods) {
            // The second line of the pair repeats the forecast with up to 15 significant digits,
            // right-justified to 25 characters.
            const QString number = QString::number(periodValues(line).forecast, 'g', 15);
            con << line.left(35) + kGap5 + childStem(r.childNames[qsizetype(i)])
                << QString(10, QLatin1Char(' ')) + number.rightJustified(25);
        }
    }
    if (!writeLines(r.outputFolder + QStringLiteral("CON") + r.projectStem + QStringLiteral(".PRO"), con, why)) return false;
    return !r.withinPeriod || writeWithinPeriod(r, children, why);
}

}  // namespace aggregation
