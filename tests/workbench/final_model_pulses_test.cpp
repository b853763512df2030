// Every pulse the run detected has its row in the grid of the final model's
// series ("Actuals & FVs In Final Model"), as the interventions page lists it.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <random>

#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_writer.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/graph_checks.h"

namespace {

using FinalModelPulses = vxtest::WorkbenchTest;

// The periods that the matches of `pattern` (its first group) name.
QSet<int> periods(const QString& text, const QString& pattern) {
    QSet<int> found;
    const QRegularExpression named(pattern);
    for (auto match = named.globalMatch(text); match.hasNext();) found.insert(match.next().captured(1).toInt());
    return found;
}

// White noise about 100 with three outliers; without the constancy trim,
// which could take the first away with the span it drops.
TEST_F(FinalModelPulses, EveryDetectedPulseHasItsSeriesInTheGrid) {
    std::mt19937 draws(2145);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> y(120);
    for (double& v : y) v = 100.0 + noise(draws);
    y[29] += 9.0;
    y[69] -= 8.0;
    y[99] += 9.0;
    problemset::ProblemSet set;
    const std::int16_t props[8] = {1, 12, 2010, 1, 120, 0, 0, 12};
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = props[i];
    set.names << QStringLiteral("SALES");
    set.types.push_back(0);
    set.history.push_back(y);
    set.retained.push_back({});
    const QString path = appPath("PULSES.ASC");
    problemset::writeProblemSet(path, set, problemset::WriteForm{});
    touch("NOPARCON.ZMT");

    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    vxtest::runSet(w, replies, path);
    QFile page(appPath("INTRVENT.HTM"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page the workbench writes names each pulse by the period it occurred in.
    const QString text = QString::fromLatin1(page.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    const QSet<int> listed = periods(text, QStringLiteral("Pattern\\s*Pulse\\s*Point Intervention Occurred\\s*(\\d+)"));
    EXPECT_EQ(listed, (QSet<int>{30, 70, 100}));

    QString headers;
    for (int c = 2; c <= w.fpPlotForeFV->MaxCols(); ++c) headers += w.fpPlotForeFV->cellText(c, 1) + QLatin1Char(' ');
    EXPECT_EQ(periods(headers, QStringLiteral("I~P(\\d{5})")), listed) << headers.toStdString();
    EXPECT_FALSE(headers.contains(QChar(0))) << "no terminator in a name";
    w.close();
}

}  // namespace
