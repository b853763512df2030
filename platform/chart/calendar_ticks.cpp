#include "platform/chart/calendar_ticks.h"

#include <algorithm>
#include <optional>

namespace chart {

namespace {

struct Period {
    long long year;
    int period;  // 0: the label is a year alone
};

bool blank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number of up to `most` digits at `at`, moving past them; none when
// there are no digits there or more than `most`.
std::optional<long long> number(const QString& text, qsizetype& at, int most) {
    long long value = 0;
    const qsizetype from = at;
    for (; at < text.size() && digit(text[at]); ++at) value = value * 10 + (text[at].unicode() - u'0');
    if (at == from || at - from > most) return std::nullopt;
    return value;
}

// Blanks around a year of up to 5 digits, followed or not by "/" and a
// period of up to 4: a label is parsed at every point of every graph.
std::optional<Period> parsed(const QString& label) {
    qsizetype at = 0;
    while (at < label.size() && blank(label[at])) ++at;
    const std::optional<long long> year = number(label, at, 5);
    if (!year) return std::nullopt;
    std::optional<long long> period = 0;
    if (at < label.size() && label[at] == u'/' && !(period = number(label, ++at, 4))) return std::nullopt;
    while (at < label.size() && blank(label[at])) ++at;
    if (at != label.size()) return std::nullopt;
    return Period{*year, static_cast<int>(*period)};
}

// Steps in periods for `s` periods a year: the parts of a year, then years.
std::vector<int> calendarSteps(int s) {
    std::vector<int> steps;
    for (int d : {1, 2, 3, 4, 6, s / 4, s / 2})
        if (d >= 1 && d < s && s % d == 0) steps.push_back(d);
    for (int years : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) steps.push_back(s * years);
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

int firstFitting(const std::vector<int>& steps, double pointWidth, int room, int every) {
    for (int step : steps)
        if (step >= every && step * pointWidth >= room) return step;
    return steps.back();
}

}  // namespace

std::vector<AxisLabel> axisLabels(const QStringList& labels, int first, int last, double pointWidth, int room,
                                  int every) {
    std::vector<AxisLabel> shown;
    first = std::max(first, 1);
    last = std::min<int>(last, static_cast<int>(labels.size()));
    if (first > last) return shown;

    // Calendar labels: all of one form, with or without a period.
    std::vector<std::optional<Period>> periods(static_cast<std::size_t>(last - first + 1));
    bool calendar = true, withPeriod = false, withoutPeriod = false;
    int s = 1;
    for (int p = first; p <= last && calendar; ++p) {
        const QString& label = labels[p - 1];
        if (label.trimmed().isEmpty()) continue;
        auto& at = periods[static_cast<std::size_t>(p - first)];
        at = parsed(label);
        if (!at) calendar = false;
        else if (at->period > 0) withPeriod = true, s = std::max(s, at->period);
        else withoutPeriod = true;
    }
    if (calendar && !(withPeriod && withoutPeriod) && (withPeriod || withoutPeriod)) {
        const int step = firstFitting(calendarSteps(s), pointWidth, room, every);
        for (int p = first; p <= last; ++p) {
            const auto& at = periods[static_cast<std::size_t>(p - first)];
            if (!at) continue;
            const long long k = at->year * s + std::max(at->period, 1) - 1;
            if (k % step != 0) continue;
            shown.push_back({p, step >= s && s > 1 ? QString::number(at->year) : labels[p - 1]});
        }
        return shown;
    }

    std::vector<int> steps;
    for (int scale = 1; scale <= 100000000; scale *= 10)
        for (int m : {1, 2, 5}) steps.push_back(m * scale);
    const int step = firstFitting(steps, pointWidth, room, every);
    for (int p = first; p <= last; ++p)
        if ((p - 1) % step == 0 && !labels[p - 1].isEmpty()) shown.push_back({p, labels[p - 1]});
    return shown;
}

}  // namespace chart
