/*
 * Sums the children's values row by row into a parent series and writes that parent as a
 * problem-set file. readChildValues comes first and fills AggValues; its parent column is then
 * what writeParent puts below a header of 13 lines. Both return false with a message in their last
 * argument when a file cannot be used.
 */
#include "batch/aggregation/parent_build.h"

#include <cmath>

#include "batch/run/asc_checks.h"
#include "batch/run/validate_asc.h"

namespace aggregation {

namespace {

// Counted from 1, as in the messages; the index into the list is one less.
constexpr int FIRST_VALUE_LINE = 14;

// The tolerance absorbs rounding in the text: -999.9988 counts as missing, -999.998 does not.
bool missing(double v) { return std::fabs(v - MISSING_VALUE) < 5e-4; }

}  // namespace

bool readChildValues(const QString& inDirectory, const QStringList& chosen, int nob, AggValues& values, QString& why) {
    values = AggValues{};
    // A negative count is held at 0, which gives an empty parent. On a false return the parent
    // still holds these zeros and must not be used.
    values.parent.assign(static_cast<std::size_t>(std::max(nob, 0)), 0.0);
    for (const QString& entry : chosen) {
        const QString path = inDirectory + entry;
        const QStringList lines = batchrun::readAscLines(path);
        std::vector<double> column;
        for (int t = 0; t < nob; ++t) {
            double v = 0;
            const int n = FIRST_VALUE_LINE - 1 + t;
            if (n >= lines.size() || !batchrun::readsAsNumber(lines[n], v)) {
                why = path + (n >= lines.size()
                                  ? QStringLiteral(" holds fewer values than its %1 observations.").arg(nob)
                                  : QStringLiteral(" holds no number on its line %1.").arg(n + 1));
                return false;
            }
            column.push_back(v);
        }
        values.children.push_back(std::move(column));
    }
    for (std::size_t t = 0; t < values.parent.size(); ++t) {
        double sum = 0;
        bool gap = false;
        for (const std::vector<double>& child : values.children) {
            // One gap marks the row: 10 and 5 give 15, but 10 and -999.999 give -999.999 and not
            // their sum.
            gap = gap || missing(child[t]);
            sum += child[t];
        }
        values.parent[t] = gap ? MISSING_VALUE : sum;
    }
    return true;
}

QString parentName(const QDate& firstObservation) {
    if (!firstObservation.isValid()) return QStringLiteral("GROUPT");
    // 5 March 2024 gives "__030524GROUPT", which is 14 characters, the longest output name the run
    // accepts.
    return QStringLiteral("__") + firstObservation.toString(QStringLiteral("MMdd")) +
           QStringLiteral("%1").arg(firstObservation.year() % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("GROUPT");
}

QString printedNumber(double v) {
    QString digits = QString::number(std::fabs(v), 'g', 15).toUpper();
    // 0.5 becomes " .5 " and -0.25 becomes "-.25 "; a plain 0 has no point and stays " 0 ".
    if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

bool writeParent(const QString& inDirectory, const ChildHeader& header, const QString& numForecasts,
                 const QDate& firstObservation, const std::vector<double>& parent, bool fixedEffectsOff, QString& why) {
    const QString zero = printedNumber(0);
    // Children without fixed effects start at 1 and 1, and so does their parent.
    QStringList lines{zero,
                      zero,
                      zero,
                      QStringLiteral("1"),
                      header.seasonality,
                      fixedEffectsOff ? printedNumber(1) : header.majorPeriod,
                      fixedEffectsOff ? printedNumber(1) : header.minorPeriod,
                      header.nob,
                      zero,
                      zero,
                      numForecasts.trimmed(),
                      parentName(firstObservation),
                      zero};
    for (double v : parent) lines << printedNumber(v);
    const QString path = inDirectory + PARENT_FILE;
    if (!batchrun::replaceFileLines(path, lines, why)) {
        why = path + QStringLiteral(" cannot be written: ") + why;
        return false;
    }
    // The file is read back from disk, so the check covers what was really written; an empty
    // refusal means success.
    why = batchrun::generatedSeriesSizeRefusal(batchrun::readAscLines(path), path);
    return why.isEmpty();
}

}  // namespace aggregation
