/*
 * Reads the file into lines, takes the counts from its header, runs one chain of checks and then
 * builds the new file as a list of lines. That list keeps the file's order: eleven header lines,
 * names, types, history, future values. The parent goes to the head of each block after the
 * header, so its name, type and values stay in step. The file is not touched before all checks
 * have passed.
 */
#include "batch/aggregation/replacement_causal.h"

#include <QStringList>
#include <algorithm>

#include "batch/aggregation/parent_build.h"
#include "batch/run/asc_checks.h"
#include "batch/run/validate_asc.h"

namespace aggregation {
namespace {

constexpr long long kMaxSeries = 150, kMaxHistory = 22500, kMaxFuture = 90000;

}  // namespace

bool addParentAsCausal(const QString& path, const std::vector<double>& parentHistory,
                       const std::vector<double>& parentForecasts, int forecasts, QString& why) {
    QString unreadable;
    const QStringList lines = batchrun::readAscLines(path, &unreadable);
    if (lines.isEmpty()) {
        why = path + QStringLiteral(" cannot be read") + (unreadable.isEmpty() ? QString() : QStringLiteral(": ") + unreadable) +
              QLatin1Char('.');
        return false;
    }
    const batchrun::HeaderValues h = batchrun::firstHeader(lines);
    const long long n = h.dataProp[0], nob = h.dataProp[4], future = h.dataProp[5], retained = h.dataProp[6];
    const long long inputs = std::count_if(h.types.begin(), h.types.end(), [](int16_t t) { return t >= 1 && t <= 3; });
    const long long history = n * nob, futureLines = future > 0 ? future * inputs : 0;
    const long long start = 11 + 2 * n;  // the first historical value
    // A file of the output series alone gets the parent's forecasts as the
    // children of the set-up do: an input without future values is refused.
    const bool parentFuture = future > 0 || inputs == 0;
    // The first check that fails gives the reason. For 3 series of 24 values, 2 of them inputs
    // with 12 future values, the file needs 17 + 72 + 24 = 113 lines.
    if (n < 1 || n > kMaxSeries || history > kMaxHistory || futureLines > kMaxFuture)
        why = path + QStringLiteral(" has more series or values than a replacement may hold.");
    else if (lines.size() < start + history + futureLines)
        why = path + QStringLiteral(" holds fewer values than its header says.");
    else if (retained > 0)
        why = path + QStringLiteral(" holds retained values, which the parent as its input cannot be given.");
    else if (future > 0 && future != forecasts)
        why = path + QStringLiteral(" holds %1 future values per input series; the aggregation makes %2 forecasts for the parent.")
                         .arg(future)
                         .arg(forecasts);
    else if (parentFuture && static_cast<long long>(parentForecasts.size()) < forecasts)
        why = QStringLiteral("The parent's forecast table GROUPT.PRO holds fewer than %1 forecasts, so ").arg(forecasts) + path +
              QStringLiteral(" cannot take them.");
    // The chain reports only through `why`, so the caller must pass it in empty; text left in it
    // would refuse the file.
    if (!why.isEmpty()) return false;

    const QString zero = printedNumber(0);
    QStringList out{zero, zero, zero, printedNumber(double(n + 1))};
    // Entry 5 is the number of future values. A file of its output series alone has 0 there and
    // now gets `forecasts`; the other entries are carried over.
    for (int j = 1; j < 8; ++j) out << printedNumber(j == 5 && parentFuture ? forecasts : h.dataProp[size_t(j)]);
    out << QStringLiteral("GROUPT") << lines.mid(11, n) << printedNumber(1) << lines.mid(11 + n, n);
    // The header keeps the file's own count of historical values, so parentHistory must hold just
    // that many.
    for (double v : parentHistory) out << printedNumber(v);
    out << lines.mid(start, history);
    if (parentFuture)
        for (int k = 0; k < forecasts; ++k) out << printedNumber(parentForecasts[size_t(k)]).trimmed();
    out << lines.mid(start + history, futureLines);
    if (batchrun::replaceFileLines(path, out, why)) return true;
    why = path + QStringLiteral(" cannot be written: ") + why;
    return false;
}

}  // namespace aggregation
