/*
 * Turns away children that cannot be aggregated together, with a message for the window and no
 * change to a file. checkChildren first tests the names, then reads each file and compares its
 * header with the values in a ChildHeader, which agrees() fills from the first file read. The
 * first failure ends the check, so the header is complete only when passed is true. The functions
 * on names and counts stand alone and can be called before it.
 */
#include "batch/aggregation/child_checks.h"

#include <QFileInfo>
#include <algorithm>

#include "batch/run/asc_checks.h"

namespace aggregation {

namespace {

// The highest header line checkChildren reads; a shorter file is refused before line(n) can index
// past its end.
constexpr int HEADER_LINES = 11;
const QString kReview = QStringLiteral("  Please review all selected asc files for accuracy.");
const QString kReviewWide = QStringLiteral("   Please review all selected asc files for accuracy.");

// Clamped because QString::left returns the whole text for a negative length: a three-letter name
// gives an empty stem.
QString stem(const QString& name) { return name.left(std::max<int>(name.size() - 4, 0)); }

bool numericStem(const QString& name, double& value) {
    bool ok = false;
    // 0012.ASC gives 12; a stem that is no number leaves value at 0.
    value = stem(name).trimmed().toDouble(&ok);
    return ok;
}


}  // namespace

QString refusal(const QString& entry, const QString& text) {
    return entry + text + QStringLiteral("\rWe will now exit the program> \r\r");
}

bool agrees(QString& reference, const QString& value) {
    // Empty means not yet set. The comparison is of texts, so 12 and 12.0 do not agree.
    if (reference.isEmpty()) {
        reference = value;
        return true;
    }
    return reference == value;
}

bool reservedOrForeign(const QString& name) {
    // Upper case makes groupt.asc match too. Two dots anywhere refuse the name, even one such as
    // a..asc that holds no path.
    const QString upper = name.trimmed().toUpper();
    return upper == QLatin1String("GROUPT.ASC") || upper == QLatin1String("TOTALPOOL.ASC") || name.contains('/') ||
           name.contains('\\') || name.contains(QLatin1String("..")) || name.trimmed().isEmpty();
}

QString selectionRefusal(int count) {
    if (count < 2) return QStringLiteral("FYI!  The range for selection is from 2 to %1.").arg(MAX_CHILDREN);
    if (count > MAX_CHILDREN)
        return QStringLiteral("You have selected %1 asc files. The allowable limit of Series in an aggregation is %2. "
                              "You must delete the excess asc files.\r\n\r\n")
            .arg(count)
            .arg(MAX_CHILDREN);
    return {};
}

bool allNumericNames(const QStringList& chosen) {
    double v = 0;
    return std::all_of(chosen.begin(), chosen.end(), [&](const QString& n) { return numericStem(n, v); });
}

QStringList sortedByNumber(const QStringList& chosen) {
    QStringList sorted = chosen;
    // Stable, so names of equal number such as 1.asc and 001.asc stay in the order chosen.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        double x = 0, y = 0;
        numericStem(a, x);
        numericStem(b, y);
        return x < y;
    });
    return sorted;
}

QString nonNumericNamesNotice() {
    return QStringLiteral("Since one or more of your asc names contains nonnumeric characters, The \"Mixed Frequency\" "
                          "option in Aggregation Parameters will not be available\r\r");
}

ChildCheck checkChildren(const QString& inDirectory, const QStringList& chosen) {
    ChildCheck check;
    for (const QString& entry : chosen)
        if (reservedOrForeign(entry)) {
            check.message = refusal(entry, QStringLiteral(" cannot be a child: the aggregation writes its parent and "
                                                          "pooled total under these names, and only files of the "
                                                          "project's folder can be children.") + kReview);
            return check;
        }
    ChildHeader& h = check.header;
    // Going backwards, the last child sets the shared values and the first is read last.
    for (int i = static_cast<int>(chosen.size()) - 1; i >= 0; --i) {
        const QString& entry = chosen[i];
        const QStringList lines = batchrun::readAscLines(inDirectory + entry);
        const auto line = [&](int n) { return lines[n - 1].trimmed(); };
        QString text;
        if (lines.size() < HEADER_LINES) text = QStringLiteral(" is an empty or malformed file.") + kReview;
        else if (batchrun::leadingValue(line(4)) > 1) text = QStringLiteral(" is not an univariate series.") + kReview;
        else if (!agrees(h.seasonality, line(5)))
            text = QStringLiteral(" does not have the same seasonality as the other series.") + kReview;
        else if (!agrees(h.majorPeriod, line(6)))
            text = QStringLiteral(" does not have the same Major Period as the other series.") + kReview;
        else if (!agrees(h.minorPeriod, line(7)))
            text = QStringLiteral(" does not have the same Minor Period as the other series.") + kReviewWide;
        else if (!agrees(h.nob, line(8)))
            text = QStringLiteral(" does not have the same number of observations as the other series.") + kReviewWide;
        else if (batchrun::leadingValue(line(10)) != 0)
            text = QStringLiteral(" contains Retained Data and cannot be processed.") + kReviewWide;
        if (!text.isEmpty()) {
            check.message = refusal(entry, text);
            return check;
        }
        // The number of forecasts is not compared among the children; the first child's is taken,
        // once its own checks are through.
        if (i == 0) h.numForecasts = line(11);
    }
    check.passed = true;
    return check;
}

}  // namespace aggregation
