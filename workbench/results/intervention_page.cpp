/*
 * Turns a flat table of doubles, five per intervention, into an HTML page of fixed-width text and
 * one-line list entries for the pulses. The input size is checked first, because the loop then
 * indexes the table directly. Each block of five has its observation shifted to the whole series,
 * turned into a major and minor period by EndPeriod and written as labelled lines. An error leaves
 * by exception, so no partial page is returned.
 */
#include "workbench/results/intervention_page.h"

#include <cmath>

#include "common/foundation/periods.h"
#include "platform/forms/runtime_error.h"

namespace {

// Every value starts in column 33.
QString field(const char* label, const QString& value) {
    // A label longer than 32 characters is not cut, so it would push its value to the right.
    return QString::fromLatin1(label).leftJustified(32, QLatin1Char(' ')) + value;
}

QString blanks(int count) { return QString(std::max(0, count), QLatin1Char(' ')); }

QString general(double value) { return QString::number(value, 'g', 15); }

// Whoever ships the system, as the page's heading names it.
const char* const kPublisher[] = {"Veltrix", "Automatic forecasting", "Intervention report"};

}  // namespace

QString patternText(int code) {
    switch (code) {
        case 1: return QStringLiteral("Pulse");
        case 2: return QStringLiteral("Level Shift");
        case 3: return QStringLiteral("Seasonal Pulse");
        case 4: return QStringLiteral("Trend");
        case 5: return QStringLiteral("Dynamic Pulse");
        default: return {};
    }
}

InterventionPage interventionPage(const InterventionInput& in) {
    if (in.values < 0 || static_cast<std::size_t>(in.values) > in.table.size())
        throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    InterventionPage page;
    QStringList& out = page.lines;
    out << QStringLiteral("<html>") << QStringLiteral("<body>") << QStringLiteral("<pre>") << QString();
    out << blanks(5) + QLatin1String(kPublisher[0]) << blanks(9) + QLatin1String(kPublisher[1])
        << blanks(12) + QLatin1String(kPublisher[2]) << QString();
    out << blanks(34) + QStringLiteral("Time=") + in.time << blanks(34) + QStringLiteral("Date=") + in.date
        << QStringLiteral("<br>");
    const bool dated = in.seasonality == 7 || in.seasonality == 5;
    // Five values per intervention; a last incomplete one is not read.
    for (int k = 0; k + 5 <= in.values; k += 5) {
        // Positions count from 1 within the block: in the second block k is 5, so value(2) reads
        // table[6].
        const auto value = [&](int i) { return in.table[static_cast<std::size_t>(k + i - 1)]; };
        double v = value(2);
        // With 120 observations and 100 used, observation 15 of the model becomes 35 of the
        // series.
        if (in.observations > in.used) v += in.observations - in.used;
        const double nearest = std::nearbyint(v);  // a half goes to the even neighbour
        // An observation outside the series is a value outside the table.
        if (!(nearest >= 1 && nearest <= 32767)) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        // NaN has failed both comparisons above, and 32767 is the largest int16_t, so the casts
        // here and in the EndPeriod call keep the value.
        const int n = static_cast<int>(nearest);
        int16_t major = 0, minor = 0;
        EndPeriod(in.beginYear, in.beginPeriod, in.seasonality, static_cast<int16_t>(n), major, minor);
        const QString nText = QString::number(n);
        // Two blanks fewer per digit: n = 35 is followed by 8, n = 120 by 6.
        const int e = 12 - 2 * static_cast<int>(nText.size());
        // Table values 12 and 3 give l = 2 + 1 + 1 = 4 and so 6 blanks; a length outside 3 to 7
        // gives 2.
        const int l = static_cast<int>(general(value(3)).size() + general(value(4)).size()) + 1;
        const int d = l >= 3 && l <= 7 ? 10 - l : 2;
        const QString date = dated && in.rowHeading ? in.rowHeading(n).right(10) : QString();
        // A fractional code such as 2.5 truncates to 2, fails the comparison and gets no pattern
        // line; the rest of its block is still written.
        const int code = static_cast<int>(value(1));
        const QString pattern = code == value(1) ? patternText(code) : QString();
        if (!pattern.isEmpty()) out << field("Pattern", pattern);
        if (code == 1 && !pattern.isEmpty())
            page.pulses << QStringLiteral("Period ") + nText + blanks(e) + QString::number(major) + QLatin1Char('/') +
                               QString::number(minor) + blanks(d) + QString::number(value(5), 'f', in.decimals) + blanks(4) + date;
        out << field("Point Intervention Occurred", nText) << field("Major Period", QString::number(major))
            << field("Minor Period", QString::number(minor));
        if (dated) out << field("Date", date.trimmed());
        out << field("Impact Value", general(value(5))) << QString();
    }
    out << QStringLiteral("</pre>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}
