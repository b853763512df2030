/*
 * Decides whether a selection can be pooled and builds the problem set that stacks it.
 * checkMembers compares the headers and hands back the shared PoolHeader, which inputNames,
 * readMemberValues and totalLines then use as the shape of each file. It must therefore pass
 * before writeTotal is called with its header. writeTotal joins these steps, writes the file and
 * reads it back for the size check.
 */
#include "batch/pooling/pool_total.h"

#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/parent_build.h"
#include "batch/run/asc_checks.h"
#include "batch/run/validate_asc.h"

namespace pooling {

namespace {

// Eleven header lines are followed by S series names, S data types and then the values, where S is
// the number of series.
constexpr int HEADER_LINES = 11;
// The member values a total keeps of each member.
constexpr std::size_t MAX_MEMBER_VALUES = 10001;
const QString kReview = QStringLiteral("  Please review all selected asc files for accuracy.");
const QString kReviewWide = QStringLiteral("   Please review all selected asc files for accuracy.");


// Text that is no number, or a negative one, counts as 0, so the later casts to size_t cannot wrap
// to huge sizes.
int count(const QString& text) { return std::max(0, text.toInt()); }

}  // namespace

QString selectionRefusal(int count) {
    if (count < 2) return QStringLiteral("FYI!  The range for selection is from 2 to %1.").arg(MAX_MEMBERS);
    if (count > MAX_MEMBERS)
        return QStringLiteral("You have selected %1 asc files. The allowable limit of Series in an Pooling is %2. "
                              "You must delete the excess asc files.\r\n\r\n")
            .arg(count)
            .arg(MAX_MEMBERS);
    return {};
}

MemberCheck checkMembers(const QString& inDirectory, const QStringList& chosen) {
    MemberCheck check;
    // All names are tested before any file is opened, so a bad name is reported ahead of a header
    // that differs.
    for (const QString& entry : chosen)
        if (aggregation::reservedOrForeign(entry)) {
            check.message = aggregation::refusal(entry, QStringLiteral(" cannot be a member: the pooling writes its total under this "
                                                          "name, and only files of the project's folder can be members.") +
                                               kReview);
            return check;
        }
    // This refers to the result's own header, so the references set through agrees() reach the
    // caller.
    PoolHeader& h = check.header;
    // With A, B and C chosen, C sets the references, then B and A are compared with them. If both
    // differ, the message names B.
    for (int i = static_cast<int>(chosen.size()) - 1; i >= 0; --i) {
        const QString& entry = chosen[i];
        const QStringList lines = batchrun::readAscLines(inDirectory + entry);
        // Counts lines from 1 as the header does, so line(8) reads index 7. A line past the end
        // gives an empty text.
        const auto line = [&](int n) { return n <= lines.size() ? lines[n - 1].trimmed() : QString(); };
        QString text;
        // The first test that fails supplies the message, and the later header lines of that
        // member are not compared.
        if (lines.isEmpty() || lines.size() < 8) text = QStringLiteral(" is an empty or malformed file.") + kReview;
        else if (!aggregation::agrees(h.series, line(4)))
            text = QStringLiteral(" does not have the same number of series as the other series.") + kReview;
        else if (!aggregation::agrees(h.seasonality, line(5)))
            text = QStringLiteral(" does not have the same seasonality as the other series.") + kReview;
        else if (!aggregation::agrees(h.startYear, line(6)))
            text = QStringLiteral(" does not have the same Major Period as the other series.") + kReview;
        else if (!aggregation::agrees(h.startPeriod, line(7)))
            text = QStringLiteral(" does not have the same Minor Period as the other series.") + kReviewWide;
        else if (!aggregation::agrees(h.observations, line(8)))
            text = QStringLiteral(" does not have the same number of observations as the other series.") + kReviewWide;
        if (!text.isEmpty()) {
            check.message = aggregation::refusal(entry, text);
            return check;
        }
    }
    check.passed = true;
    return check;
}

QStringList inputNames(const QString& path, const PoolHeader& header) {
    const QStringList lines = batchrun::readAscLines(path);
    QStringList names;
    const int series = count(header.series);
    // The last series name is left out, since the total puts its own there: with 3 series, indexes
    // 11 and 12 are read. A missing line still adds an empty name, which keeps the number of names
    // fixed.
    for (int k = 0; k + 1 < series; ++k) {
        const int n = HEADER_LINES + k;
        names << (n < lines.size() ? lines[n].trimmed() : QString());
    }
    return names;
}

std::vector<std::vector<double>> readMemberValues(const QString& inDirectory, const QStringList& chosen, const PoolHeader& header) {
    const int series = count(header.series);
    // The limit applies to all series of a member together: 3 series of 4000 observations make
    // 12000 values, of which 10001 are kept.
    const std::size_t values = std::min(MAX_MEMBER_VALUES, static_cast<std::size_t>(series) * static_cast<std::size_t>(count(header.observations)));
    std::vector<std::vector<double>> members;
    for (const QString& entry : chosen) {
        const QStringList lines = batchrun::readAscLines(inDirectory + entry);
        // Rows start as zeros and all have the same length, so short files and unreadable lines
        // need no handling of their own.
        std::vector<double> row(values, 0.0);
        // Skips the header, names and types: with 2 series the names are at 11 and 12, the types
        // at 13 and 14, and the values start at index 15.
        const std::size_t first = static_cast<std::size_t>(2 * series + HEADER_LINES);
        for (std::size_t k = 0; k < values && first + k < static_cast<std::size_t>(lines.size()); ++k) {
            double v = 0.0;
            if (batchrun::readsAsNumber(lines[static_cast<qsizetype>(first + k)], v)) row[k] = v;
        }
        members.push_back(std::move(row));
    }
    return members;
}

// A member's row holds its series one after another, so series s starts at s * nob. With 2 series,
// 3 observations and members A and B, the order is A[0..2], B[0..2], A[3..5], B[3..5]. Putting the
// member loop outermost would mix the series.
QStringList totalLines(const std::array<int, 3>& objectives, const PoolHeader& header, const QStringList& names,
                       const std::vector<std::vector<double>>& members) {
    using aggregation::printedNumber;
    const std::size_t series = static_cast<std::size_t>(count(header.series));
    const std::size_t nob = static_cast<std::size_t>(count(header.observations));
    QStringList lines;
    for (int o : objectives) lines << printedNumber(o);
    // The first four texts pass on unchanged, but the observations are multiplied: 40 in each of 3
    // members gives 120.
    lines << header.series << header.seasonality << header.startYear << header.startPeriod
          << QString::number(static_cast<long long>(nob) * static_cast<long long>(members.size()));
    lines << printedNumber(0) << printedNumber(0) << printedNumber(0);
    // The S - 1 names and "TOTALPOOL" make S lines, and S zero types follow. Both counts must
    // hold, or readers would look for the values at the wrong index.
    lines << names << QStringLiteral("TOTALPOOL");
    for (std::size_t s = 0; s < series; ++s) lines << printedNumber(0);
    // A member cut short at the store's end leaves the total shorter than its header: its size check refuses it.
    for (std::size_t s = 0; s < series; ++s)
        for (const std::vector<double>& member : members)
            for (std::size_t t = 0; t < nob && s * nob + t < member.size(); ++t) lines << printedNumber(member[s * nob + t]);
    return lines;
}

bool writeTotal(const QString& inDirectory, const QStringList& chosen, const PoolHeader& header, QString& why) {
    const QString path = inDirectory + QLatin1String(TOTAL_FILE);
    // The objectives are those of the rules wizard, which starts cleared.
    const QStringList lines = totalLines({0, 0, 0}, header, inputNames(inDirectory + chosen.value(0), header),
                                         readMemberValues(inDirectory, chosen, header));
    if (!batchrun::replaceFileLines(path, lines, why)) {
        why = path + QStringLiteral(" cannot be written: ") + why;
        return false;
    }
    // The size check works on the file as read back from disk, not on the lines in memory. An
    // empty message means it passed, so `why` also decides the return value.
    why = batchrun::generatedSeriesSizeRefusal(batchrun::readAscLines(path), path);
    return why.isEmpty();
}

}  // namespace pooling
