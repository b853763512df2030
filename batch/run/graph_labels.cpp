#include "batch/run/graph_labels.h"

#include <algorithm>
#include <optional>

#include "common/foundation/periods.h"
#include "common/problemset/observation_days.h"
#include "platform/chart/GraphControl.h"
#include "platform/chart/date_ticks.h"

namespace modMakeGraphs {

void labelPoints(GraphControl& graph, const LastRun& run, int firstObservation, int points) {
    const std::optional<int> firstDay =
        run.firstDate.isValid() ? std::optional<int>(problemset::dayNumber(run.firstDate)) : std::nullopt;
    int16_t year = 0, period = 0;
    for (int p = 1; p <= points; ++p) {
        const int n = firstObservation + p - 1;
        const auto count = static_cast<int16_t>(std::min(n, 32767));
        // A period on from the last point's date (none past the last count):
        // each point's date counted from the first again made a long
        // series' labels cost the square of its length.
        if (p == 1 || run.seasonality < 2 || count < 2) EndPeriod(run.beginYear, run.beginPeriod, run.seasonality, count, year, period);
        else if (n <= 32767) NextPeriod(run.seasonality, year, period);
        graph.setLabelText(p, run.seasonality > 1 ? QString::number(year) + QLatin1Char('/') + QString::number(period)
                                                 : QString::number(year));
        if (firstDay)
            graph.setPointDate(p, problemset::observationDate(run.seasonality, *firstDay, n));
        else if (run.seasonality == 52)
            graph.setPointDate(p, chart::weekStart(year, period));
    }
    graph.setLabelEvery(1);
}

}  // namespace modMakeGraphs
