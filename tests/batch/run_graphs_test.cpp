// The graph images of a batch run and the report tree's branches: which
// builder draws what, its tree flag, and the nodes a run adds.
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <thread>

#include "batch/run/engine_inputs.h"
#include "batch/run/graph_labels.h"
#include "batch/run/image_texts.h"
#include <QLocale>
#include "batch/run/make_graphs.h"
#include "batch/run/run_driver.h"
#include "batch/run/run_tree.h"
#include "batch/run/tree_targets.h"
#include "common/foundation/periods.h"
#include "platform/chart/GraphControl.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

using modMakeGraphs::LastRun;

class BatchGraphs : public BatchTest {
public:
    QString out() const { return appFolder() + QStringLiteral("/OUTPUT/"); }
    void SetUp() override {
        BatchTest::SetUp();
        QDir().mkpath(out());
    }
    // 36 monthly observations from 2001/1 with 12 forecasts and their limits,
    // 30 fitted values and residuals; `missingAt` (1-based) holds the missing marker.
    LastRun monthly(int missingAt = 0) const {
        LastRun r;
        r.outputFolder = out();
        r.seasonality = 12;
        r.beginYear = 2001;
        r.beginPeriod = 1;
        for (int t = 0; t < 36; ++t) r.actuals.push_back(100 + 10 * std::sin(t * M_PI / 6) + t);
        if (missingAt > 0) r.actuals[static_cast<std::size_t>(missingAt - 1)] = -999.999;
        r.modelP = {12, 3, 5, 0, 30, 30, 0, 36};
        r.forecasts.assign(1800, 0.0);
        for (int h = 0; h < 12; ++h) {
            r.forecasts[static_cast<std::size_t>(h)] = 140 + h;
            r.forecasts[static_cast<std::size_t>(12 + h)] = 130;
            r.forecasts[static_cast<std::size_t>(24 + h)] = 150 + 2 * h;
        }
        r.fitted.assign(10000, 0.0);
        r.residuals.assign(10000, 0.0);
        for (int k = 0; k < 30; ++k) {
            r.fitted[static_cast<std::size_t>(k)] = r.actuals[static_cast<std::size_t>(6 + k)] - 1;
            r.residuals[static_cast<std::size_t>(k)] = (k % 2 ? 1.0 : -1.0);
        }
        r.adjusted.assign(10000, 0.0);
        return r;
    }
    bool image(const char* suffix) const { return exists(QStringLiteral("OUTPUT/SALES") + QLatin1String(suffix)); }
    int16_t flag(int n) const { return batchData().bTreeShown.graph[static_cast<std::size_t>(n)]; }
};

TEST_F(BatchGraphs, EachBuilderDrawsWhatTheRunReturned) {
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::makeAllGraphs(QStringLiteral(" SALES "));
    struct Case {
        const char* suffix;
        int node;
        bool drawn;  // no adjusted values were returned: no cleansed graph
    };
    for (const Case& c : {Case{"act.jpg", 9, true}, Case{"fore.jpg", 8, true}, Case{"actfit.jpg", 1, true},
                          Case{"actfore.jpg", 2, true}, Case{"fitfore.jpg", 3, true}, Case{"actfitfore.jpg", 4, true},
                          Case{"actcleanse.jpg", 5, false}, Case{"res.jpg", 6, true}, Case{"actres.jpg", 7, true}}) {
        EXPECT_EQ(image(c.suffix), c.drawn) << c.suffix;
        EXPECT_EQ(flag(c.node), c.drawn ? -1 : 0) << c.suffix;
        if (!c.drawn) continue;
        QImage picture(appPath(QStringLiteral("OUTPUT/SALES") + QLatin1String(c.suffix)), "JPEG");
        EXPECT_EQ(picture.size(), QSize(800, 500)) << c.suffix;
    }
}

// A job's images drawn all at once, on threads of their own and last
// first, are those the builders draw one after another on the window
// thread, and its settle sets the same tree flags; the second job draws in
// the controls the first handed back.
TEST_F(BatchGraphs, ImagesDrawnAtOnceAreThoseDrawnOneAfterAnother) {
    modMakeGraphs::GraphJob::SpareControls spare;
    for (const bool withAdjusted : {false, true}) {
        SCOPED_TRACE(withAdjusted);
        LastRun run = monthly();
        if (withAdjusted) run.modelP[6] = 30;
        modMakeGraphs::setLastRun(run);
        batchData().bTreeShown = {};
        modMakeGraphs::makeAllGraphs(QStringLiteral("SALES"));
        const auto oneAfterAnother = batchData().bTreeShown.graph;
        batchData().bTreeShown = {};
        run.outputFolder = appPath(QStringLiteral("AT-ONCE/"));
        QDir().mkpath(run.outputFolder);
        EXPECT_EQ(spare.size(), withAdjusted ? 10U : 0U);
        modMakeGraphs::GraphJob job(run, QStringLiteral("SALES"), spare);
        std::vector<std::thread> threads;
        for (std::size_t image = modMakeGraphs::GraphJob::kImages; image-- > 0;) threads.emplace_back([&job, image] { job.draw(image); });
        for (std::thread& t : threads) t.join();
        job.settle();
        job.handBack(spare);
        EXPECT_EQ(batchData().bTreeShown.graph, oneAfterAnother);
        for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds()) {
            const QString one = QStringLiteral("OUTPUT/SALES") + QLatin1String(kind.suffix);
            const QString all = QStringLiteral("AT-ONCE/SALES") + QLatin1String(kind.suffix);
            EXPECT_EQ(exists(all), exists(one)) << kind.suffix;
            if (exists(one)) { EXPECT_EQ(belowImageTitle(read(all)), belowImageTitle(read(one))) << kind.suffix; }
        }
    }
}

// One observation near the largest double, or near the smallest, still
// gives every image its size: the value labels fit and the plot keeps its room.
TEST_F(BatchGraphs, ExtremeObservationsAreDrawnLikeAnyOther) {
    for (double extreme : {1e308, -1e308, 1e300, 1e-300}) {
        SCOPED_TRACE(extreme);
        LastRun r = monthly();
        r.actuals[5] = extreme;
        modMakeGraphs::setLastRun(r);
        modMakeGraphs::makeAllGraphs(QStringLiteral("SALES"));
        for (const char* suffix : {"act.jpg", "actfit.jpg", "actfore.jpg", "actres.jpg"}) {
            const QImage picture(appPath(QStringLiteral("OUTPUT/SALES") + QLatin1String(suffix)), "JPEG");
            EXPECT_EQ(picture.size(), QSize(800, 500)) << suffix;
        }
    }
}

TEST_F(BatchGraphs, PreferencesAndMissingResultsSkipTheirKinds) {
    // A graph selection without fitted graphs: actfit keeps its earlier
    // flag, the forecasts' goes off.
    batchData().prefs.bPrefSelGraphs = true;
    batchData().prefs.bPrefAct = true;
    batchData().bTreeShown.graph[1] = -1;
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::makeAllGraphs(QStringLiteral("SALES"));
    EXPECT_TRUE(image("act.jpg"));
    EXPECT_FALSE(image("actfit.jpg"));
    EXPECT_FALSE(image("fore.jpg"));
    EXPECT_EQ(flag(1), -1);
    EXPECT_EQ(flag(8), 0);

    // No fitted values and no forecasts: actfit's flag stays as it was, the forecasts' go off.
    batchData().prefs = GraphPreferences{};
    batchData().bTreeShown.graph[1] = -1;
    batchData().bTreeShown.graph[4] = -1;
    LastRun bare = monthly();
    bare.modelP = {0, 3, 5, 0, 0, 0, 0, 0};
    modMakeGraphs::setLastRun(bare);
    modMakeGraphs::makeAllGraphs(QStringLiteral("BARE"));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/BAREact.jpg")));
    for (const char* suffix : {"fore.jpg", "actfit.jpg", "actfore.jpg", "fitfore.jpg", "actfitfore.jpg", "res.jpg", "actres.jpg"})
        EXPECT_FALSE(exists(QStringLiteral("OUTPUT/BARE") + QLatin1String(suffix))) << suffix;
    EXPECT_EQ(flag(1), -1);
    EXPECT_EQ(flag(4), 0);
    EXPECT_EQ(flag(2), 0);

    // Forecast values that are neither NF nor 3 NF are no forecasts.
    LastRun odd = monthly();
    odd.modelP[7] = 20;
    modMakeGraphs::setLastRun(odd);
    modMakeGraphs::Make_Fore_Graph(QStringLiteral("ODD"));
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/ODDfore.jpg")));
}

// The limits are drawn as a shaded band; without them (the no-limits
// preference) the forecast line is alone. Told by the pixels between the
// limits at the last forecast.
TEST_F(BatchGraphs, LimitsAreDrawnUnlessSwitchedOff) {
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::Make_Fore_Graph(QStringLiteral("WITH"));
    batchData().prefs.bPrefNoLimits = true;
    modMakeGraphs::Make_Fore_Graph(QStringLiteral("WITHOUT"));
    const QImage with(appPath(QStringLiteral("OUTPUT/WITHfore.jpg")), "JPEG");
    const QImage without(appPath(QStringLiteral("OUTPUT/WITHOUTfore.jpg")), "JPEG");
    ASSERT_FALSE(with.isNull());
    ASSERT_FALSE(without.isNull());
    EXPECT_NE(with, without);
}

// The forecast line goes on from the last point of the history (the last
// actual, the last fit on the fitted graph), as on the workbench's graphs;
// the forecasts' own image starts at the first forecast. Told by the
// leftmost forecast-coloured pixel: at the history's last point, not a
// point later. The points run from the value axis to the plot's right edge;
// the actual, fitted and forecast image is kept as a screen.
TEST_F(BatchGraphs, ForecastsGoOnFromTheLastPointOfTheHistory) {
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::makeAllGraphs(QStringLiteral("SALES"));
    const QColor forecast = GraphControl::paletteColor(3);
    struct Case {
        const char* suffix;
        int points;  // of the image; the forecasts are the last 12
        int joined;  // the point the forecast line starts from
    };
    for (const Case& c : {Case{"actfore.jpg", 48, 36}, Case{"fitfore.jpg", 42, 30}, Case{"actfitfore.jpg", 48, 36},
                          Case{"fore.jpg", 12, 1}}) {
        SCOPED_TRACE(c.suffix);
        const QImage picture(appPath(QStringLiteral("OUTPUT/SALES") + QLatin1String(c.suffix)), "JPEG");
        ASSERT_FALSE(picture.isNull());
        const int plotBottom = picture.height() * 4 / 5;  // the legend lies below
        // The plot's frame: a column grey over most of the plot's height.
        const auto frame = [&](int x) {
            int dark = 0;
            for (int y = 0; y < plotBottom; ++y) dark += qGray(picture.pixel(x, y)) < 200;
            return dark > plotBottom / 2;
        };
        int first = 0, last = picture.width() - 1;
        while (first < picture.width() / 3 && !frame(first)) ++first;
        while (last > picture.width() * 2 / 3 && !frame(last)) --last;
        ASSERT_LT(first, picture.width() / 3) << "no value axis found";
        ASSERT_GT(last, picture.width() * 2 / 3) << "no right edge found";
        const double step = double(last - first) / (c.points - 1);
        const double joined = first + (c.joined - 1) * step;
        // The leftmost forecast-coloured pixel right of halfway from the point before.
        int left = last;
        for (int y = 0; y < plotBottom; ++y)
            for (int x = std::max(first + 1, int(joined - step / 2)); x < left; ++x) {
                const QColor p = picture.pixelColor(x, y);
                if (std::abs(p.red() - forecast.red()) + std::abs(p.green() - forecast.green()) + std::abs(p.blue() - forecast.blue()) < 110)
                    left = x;
            }
        EXPECT_NEAR(left, joined, step / 3) << "plot " << first << ".." << last;
        if (std::string_view(c.suffix) == "actfitfore.jpg") keepScreen(picture, "batch-graph-actfitfore");
    }
}

TEST_F(BatchGraphs, MissingValuesAreNotDrawn) {
    // The missing marker would pull the value axis down to -999.999.
    modMakeGraphs::setLastRun(monthly(10));
    modMakeGraphs::Make_Act_Graph(QStringLiteral("GAP"));
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::Make_Act_Graph(QStringLiteral("FULL"));
    const QImage gap(appPath(QStringLiteral("OUTPUT/GAPact.jpg")), "JPEG");
    const QImage full(appPath(QStringLiteral("OUTPUT/FULLact.jpg")), "JPEG");
    ASSERT_FALSE(gap.isNull());
    // Same axis, one point less: the pictures differ only a little.
    int differing = 0;
    for (int y = 0; y < gap.height(); ++y)
        for (int x = 0; x < gap.width(); ++x)
            if (std::abs(qGray(gap.pixel(x, y)) - qGray(full.pixel(x, y))) > 60) ++differing;
    EXPECT_LT(differing, gap.width() * gap.height() / 50);
}

// The residuals lie around zero and the actuals far above: in one image of
// both, the residuals get a panel and a value axis of their own, so their
// line spreads over the panel instead of lying flat on the actuals' scale.
TEST_F(BatchGraphs, ResidualsUnderTheActualsHaveTheirOwnAxis) {
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::Make_ActRes_Graph(QStringLiteral("SALES"));
    const QImage picture(appPath(QStringLiteral("OUTPUT/SALESactres.jpg")), "JPEG");
    ASSERT_FALSE(picture.isNull());
    const QColor residual = GraphControl::paletteColor(2);
    const auto near = [&](QRgb c) {
        return std::abs(qRed(c) - residual.red()) + std::abs(qGreen(c) - residual.green()) + std::abs(qBlue(c) - residual.blue()) < 90;
    };
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        int hits = 0;
        for (int x = picture.width() / 5; x < picture.width() * 4 / 5; ++x)
            if (near(picture.pixel(x, y))) ++hits;
        if (hits < 8) continue;  // a legend swatch is short; the zigzag crosses many columns
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    ASSERT_GE(bottom, 0) << "no residual line found";
    EXPECT_GT(bottom - top, picture.height() / 8) << top << ".." << bottom;
    EXPECT_GT(top, picture.height() / 2) << "the residual panel lies under the actuals";
}

// The engine hands the start-up values of the differencing back as their
// own fit (fit = actual, residual 0): the images draw no fit and no residual
// there, so the residual line starts at the first real residual.
TEST_F(BatchGraphs, StartUpValuesShowNoResidual) {
    LastRun startUp = monthly();
    for (std::size_t k = 0; k < 6; ++k) {
        startUp.fitted[k] = startUp.actuals[6 + k];
        startUp.residuals[k] = 0.0;
    }
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::Make_Res_Graph(QStringLiteral("FULL"));
    modMakeGraphs::setLastRun(startUp);
    modMakeGraphs::Make_Res_Graph(QStringLiteral("START"));
    const QColor residual = GraphControl::paletteColor(2);
    // Residual-coloured pixels in the picture's left fifth, where the first
    // six of its 30 points lie.
    const auto leftResidualPixels = [&](const char* file) {
        const QImage picture(appPath(QString::fromLatin1(file)), "JPEG");
        int hits = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width() / 5; ++x) {
                const QRgb c = picture.pixel(x, y);
                if (std::abs(qRed(c) - residual.red()) + std::abs(qGreen(c) - residual.green()) + std::abs(qBlue(c) - residual.blue()) < 90)
                    ++hits;
            }
        return hits;
    };
    const int full = leftResidualPixels("OUTPUT/FULLres.jpg"), start = leftResidualPixels("OUTPUT/STARTres.jpg");
    EXPECT_GT(full, 1000);
    // Drawn at zero, the six start-up residuals made a flat line of about 120.
    EXPECT_LT(start, 20) << full << " " << start;
}

// ---------------------------------------------------------------- dates

// `count` observations of `seasonality` whose first falls on `first` (an
// invalid date: a name without a dated prefix), numbered from week 1, day 5.
LastRun datedRun(int seasonality, const QDate& first, int count) {
    LastRun r;
    r.seasonality = static_cast<int16_t>(seasonality);
    r.beginYear = seasonality == 52 ? 2010 : 1;
    r.beginPeriod = seasonality == 52 ? 1 : 5;
    r.firstDate = first;
    for (int t = 0; t < count; ++t) r.actuals.push_back(100 + 10 * std::sin(t * 2 * M_PI / seasonality) + 0.1 * t);
    r.modelP = {0, 0, 0, 0, 0, 0, 0, 0};
    return r;
}

// The graph's time axis as a batch image labels it: `points` points from
// observation `first` of `run`.
struct LabelledAxis {
    GraphControl graph;
    LabelledAxis(const LastRun& run, int first, int points) {
        graph.setNumSets(1);
        graph.setNumPoints(points);
        modMakeGraphs::labelPoints(graph, run, first, points);
        graph.setXRange(points, 1);
    }
    std::vector<chart::AxisLabel> ticks() const { return graph.timeAxisLabels(700); }
};

// A year of days, of working days and two years of weeks, each dated from
// the day its output series' name carries: the axis names quarters by month
// and year, at the first observation of each quarter.
TEST_F(BatchGraphs, DatedSetsAreLabelledByCalendarQuarters) {
    const struct {
        int seasonality;
        QDate first;
        int count;
        std::vector<int> points;
        QStringList texts;
    } cases[] = {
        {7, QDate(2010, 1, 1), 365, {1, 91, 182, 274}, {"Jan 2010", "Apr 2010", "Jul 2010", "Oct 2010"}},
        // Working days from Friday: 1 April 2010 is the 65th, and 1 January
        // 2011, a Saturday, passes to Monday 3 January, the 262nd.
        {5, QDate(2010, 1, 1), 262, {1, 65, 130, 196, 262}, {"Jan 2010", "Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011"}},
        // Weeks from Monday 4 January: the first in April is the 14th.
        {52, QDate(2010, 1, 4), 104, {14, 27, 40, 53, 66, 79, 92},
         {"Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011", "Apr 2011", "Jul 2011", "Oct 2011"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seasonality);
        const LabelledAxis axis(datedRun(c.seasonality, c.first, c.count), 1, c.count);
        std::vector<int> points;
        QStringList texts;
        for (const chart::AxisLabel& label : axis.ticks()) {
            points.push_back(label.point);
            texts << label.text;
        }
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(texts, c.texts);
    }
}

// Each point is labelled with the date of its observation, whatever the
// first point and the season, up to the last date a count reaches.
TEST_F(BatchGraphs, EachPointIsLabelledWithItsObservationsDate) {
    const struct {
        int16_t seasonality, beginYear, beginPeriod;
        int first, points;
    } cases[] = {
        {12, 1949, 1, 1, 162}, {12, 2001, 11, 5, 30}, {4, 1990, 3, 10, 25}, {52, 2010, 50, 1, 60},
        {7, 1, 5, 3, 30},      {1, 1937, 0, 1, 24},   {12, 1, 1, 32760, 20}, {4, 2000, 4, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seasonality << " " << c.beginYear << "/" << c.beginPeriod << " from " << c.first);
        LastRun run = datedRun(c.seasonality, QDate(), 1);
        run.beginYear = c.beginYear;
        run.beginPeriod = c.beginPeriod;
        const LabelledAxis axis(run, c.first, c.points);
        for (int p = 1; p <= c.points; ++p) {
            int16_t year = 0, period = 0;
            EndPeriod(c.beginYear, c.beginPeriod, c.seasonality, static_cast<int16_t>(std::min(c.first + p - 1, 32767)), year, period);
            const QString expected = c.seasonality > 1 ? QStringLiteral("%1/%2").arg(year).arg(period) : QString::number(year);
            EXPECT_EQ(axis.graph.LabelText(p), expected) << p;
        }
    }
}

// The forecasts' image starts after the observations: its first point is
// dated the day after the last observation (a Monday after a Friday for
// working days).
TEST_F(BatchGraphs, ForecastPointsAreDatedOnFromTheObservations) {
    const struct {
        int seasonality, count;
        QDate first, next;
    } cases[] = {
        {7, 365, QDate(2010, 1, 1), QDate(2011, 1, 1)},
        {5, 5, QDate(2010, 1, 4), QDate(2010, 1, 11)},
        {52, 52, QDate(2010, 1, 4), QDate(2011, 1, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seasonality);
        const LabelledAxis axis(datedRun(c.seasonality, c.first, c.count), c.count + 1, 10);
        EXPECT_EQ(axis.graph.PointDate(1), c.next);
    }
}

// Without a dated name a daily set has no days to show: its points keep
// their week/day labels. Weekly sets count weeks from 1 January.
TEST_F(BatchGraphs, SetsWithoutADatedNameKeepTheirPeriodLabels) {
    const LabelledAxis daily(datedRun(7, QDate(), 28), 1, 28);
    EXPECT_FALSE(daily.graph.PointDate(1).isValid());
    EXPECT_EQ(daily.graph.LabelText(1), QStringLiteral("1/5"));
    EXPECT_EQ(daily.graph.LabelText(4), QStringLiteral("2/1"));
    const LabelledAxis weekly(datedRun(52, QDate(), 104), 1, 104);
    EXPECT_EQ(weekly.graph.PointDate(2), QDate(2010, 1, 8));
}

// The date travels from the output series' name into what the images draw.
TEST_F(BatchGraphs, TheRunTakesTheFirstDayFromTheOutputSeriesName) {
    for (const auto& [name, first] : {std::pair{"__010110SALES", QDate(2010, 1, 1)}, std::pair{"SALES", QDate()}}) {
        SCOPED_TRACE(name);
        batchrun::EngineInputs in;
        in.dataProp = {1, 7, 1, 5, 3, 0, 0, 0};
        in.names[0] = name;
        in.hist = {1, 2, 3};
        const LastRun r = batchrun::graphRun(in, {}, out());
        EXPECT_EQ(r.firstDate, first);
        EXPECT_EQ(r.actuals.size(), 3u);
    }
}

// The images themselves, kept as screens: a year of daily actuals and two
// years of weekly ones.
TEST_F(BatchGraphs, DatedImagesAreWritten) {
    const QByteArray folder = qgetenv("VX_SCREENS_DIR");
    for (const auto& [seasonality, first, count, screen] :
         {std::tuple{7, QDate(2010, 1, 1), 365, "batch-graph-daily-dates.png"},
          std::tuple{52, QDate(), 104, "batch-graph-weekly-dates.png"}}) {
        LastRun r = datedRun(seasonality, first, count);
        r.outputFolder = out();
        modMakeGraphs::setLastRun(r);
        modMakeGraphs::Make_Act_Graph(QStringLiteral("VISITS"));
        const QImage picture(appPath(QStringLiteral("OUTPUT/VISITSact.jpg")), "JPEG");
        ASSERT_FALSE(picture.isNull()) << screen;
        if (!folder.isEmpty()) picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(screen));
    }
}

// ---------------------------------------------------------------- tree

QStringList texts(const QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
}

TEST_F(BatchGraphs, TreeBranchesOfAFileAndOfTheProject) {
    QTreeWidget tree;
    batchrun::addFileNodes(tree, QStringLiteral("SALES.asc"), {"SALES.htm", "SALESINTRVENT.HTM", "SALESVERBAL.TXT"}, {1, 4, 8});
    modMakeGraphs::setLastRun(monthly());
    modMakeGraphs::makeAllGraphs(QStringLiteral("SALES"));
    batchData().bTreeShown.graph[5] = -1;  // kept from an earlier series: no image of this one
    batchrun::addGraphNodes(tree, QStringLiteral("SALES.asc"), QStringLiteral("SALES"), out());

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* file = tree.topLevelItem(0);
    EXPECT_EQ(file->text(0), QStringLiteral("SALES.asc"));
    EXPECT_EQ(texts(file), (QStringList{"Reports", "Graphs"}));
    EXPECT_EQ(texts(file->child(0)), (QStringList{"DETAILS.HTM", "INTRVENT.HTM", "VERBAL.TXT"}));
    EXPECT_EQ(file->child(0)->child(1)->data(0, batchrun::kKeyRole).toString(), QStringLiteral("R4SALES.asc"));
    EXPECT_EQ(texts(file->child(1)), (QStringList{"ACTUALS/FIT", "ACTUALS/FORECASTS", "FITTED/FORECASTS",
                                                  "ACTUALS/FITTED/FORECASTS", "RESIDUALS", "ACTUALS/RESIDUALS", "FORECASTS",
                                                  "ACTUALS"}));
    EXPECT_EQ(file->child(1)->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("SALESactfit.jpg"));

    // The project's branches: report kinds by their flags (the interventions
    // page has none), graph kinds likewise, and the summaries only when one
    // of the first seven files is there.
    write(QStringLiteral("OUTPUT/RUNPARAMETER.TXT"), "p");
    batchrun::addByTypeNodes(tree, out(), QStringLiteral("RUN"));
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("All Reports By Type"));
    EXPECT_EQ(texts(tree.topLevelItem(1)), (QStringList{"ALL DETAILS", "ALL VERBAL"}));
    EXPECT_EQ(texts(tree.topLevelItem(2)).size(), 9);
    EXPECT_EQ(texts(tree.topLevelItem(2)).first(), QStringLiteral("ALL ACTUALS/FIT"));

    write(QStringLiteral("OUTPUT/RUNPULSE.TXT"), "p");
    batchrun::addByTypeNodes(tree, out(), QStringLiteral("RUN"));
    ASSERT_EQ(tree.topLevelItemCount(), 6);
    EXPECT_EQ(tree.topLevelItem(5)->text(0), QStringLiteral("Summary Reports"));
    EXPECT_EQ(texts(tree.topLevelItem(5)), (QStringList{"PULSE", "PARAMETERS"}));

    batchrun::removeFileNodes(tree, QStringLiteral(" SALES.asc "));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("All Reports By Type"));
}

// A parent-child run's project branches: no graphs branch when no graph
// was drawn; the aggregation run lists the first seven summaries only, the
// pooling run also its own and the F tables of the application folder.
TEST_F(BatchGraphs, ParentChildRunsListTheirOwnSummaries) {
    batchData().bTreeShown.report[1] = -1;
    for (const char* name : {"OUTPUT/RUNEARLY.TXT", "OUTPUT/RUNPARAMETER.TXT", "OUTPUT/RUNPOOLCOEF.TXT", "OUTPUT/RUNANALYSIS.TXT",
                             "FTable2.html"})
        write(QLatin1String(name), "x");
    struct Case {
        batchrun::TreeRun kind;
        QStringList roots;
        QStringList summaries;
    };
    const Case cases[] = {
        {batchrun::TreeRun::ParentChild, {"All Reports By Type", "Summary Reports"}, {"EARLY SIGNAL"}},
        {batchrun::TreeRun::Pooling,
         {"All Reports By Type", "Summary Reports"},
         {"EARLY SIGNAL", "POOL COEFFICIENCIES", "PARAMETERS", "ANALYSIS", "FTABLE2"}},
        {batchrun::TreeRun::Project, {"All Reports By Type", "All Graphs By Type", "Summary Reports"}, {"EARLY SIGNAL", "PARAMETERS"}},
    };
    for (const Case& c : cases) {
        QTreeWidget tree;
        batchrun::addByTypeNodes(tree, out(), QStringLiteral("RUN"), c.kind);
        QStringList roots;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) roots << tree.topLevelItem(i)->text(0);
        EXPECT_EQ(roots, c.roots);
        EXPECT_EQ(texts(tree.topLevelItem(tree.topLevelItemCount() - 1)), c.summaries);
    }
    QTreeWidget tree;
    batchrun::addByTypeNodes(tree, out(), QStringLiteral("RUN"), batchrun::TreeRun::Pooling);
    const QTreeWidgetItem* analysis = tree.topLevelItem(1)->child(3);
    EXPECT_EQ(analysis->data(0, batchrun::kKeyRole).toString(), QStringLiteral("S11"));
    EXPECT_EQ(tree.topLevelItem(1)->child(4)->data(0, batchrun::kKeyRole).toString(), QStringLiteral("S13"));
    // The viewer opens the pooled F-test report the entry stands for.
    const batchrun::TreeTarget target = batchrun::treeTarget(*analysis, out(), QStringLiteral("RUN"), appFolder());
    EXPECT_EQ(QFileInfo(target.path).fileName(), QStringLiteral("RUNANALYSIS.TXT"));
}

// Each image names its series, its kind and when it was drawn; its time
// axis the periods it covers; its legend the kind's own entries, the limits
// among them only when they are drawn.
TEST_F(BatchGraphs, EachImageSaysWhatItShowsAndOverWhichPeriods) {
    LastRun run = monthly();
    run.beginYear = 1995;
    run.beginPeriod = 3;
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    const QString stamp = QLocale::system().toString(when, QLocale::ShortFormat);
    struct Case {
        const char* suffix;
        int first, last;
        bool limits;
        const char* title;  // after the series' name, before the time
        const char* axis;
        QStringList legend;
    };
    const Case cases[] = {
        {"act.jpg", 1, 36, true, ": Actual Data (", "Periods From 1995/3 to 1998/2(Seasonality=12)", {"Actual Data"}},
        {"actfore.jpg", 1, 48, true, ": Actual and Forecast Data  (", "Periods From 1995/3 to 1999/2(Seasonality=12)",
         {"Actuals ", "Forecasts", "Lower ", "Upper "}},
        {"actfore.jpg", 1, 48, false, ": Actual and Forecasts Data  (", "Periods From 1995/3 to 1999/2(Seasonality=12)",
         {"Actuals ", "Forecasts"}},
        {"actfitfore.jpg", 1, 48, false, ": Actual,Fitted, and Forecast Data (", "Periods From 1995/3 to 1999/2(Seasonality=12)",
         {"Actual", "Fitted", "Forecast"}},
        {"fore.jpg", 37, 48, true, ": Forecast Data (", "Periods From 1998/3 to 1999/2(Seasonality=12)", {"Forecasts", "Lower ", "Upper "}},
        {"res.jpg", 7, 36, true, ": Residual Data (", "Periods From 1995/9 to 1998/2(Seasonality=12)", {"Residuals"}},
        {"actres.jpg", 1, 36, true, ": Actual and Residual Data (", "Periods From 1995/3 to 1998/2(Seasonality=12)",
         {"Actual Data", "Residuals   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const modMakeGraphs::ImageTexts t = modMakeGraphs::imageTexts(c.suffix, QStringLiteral("SALES"), run, c.first, c.last, c.limits, when);
        EXPECT_EQ(t.title, QStringLiteral("SALES") + QLatin1String(c.title) + stamp + QLatin1Char(')'));
        EXPECT_EQ(t.axis, QLatin1String(c.axis));
        EXPECT_EQ(t.legend, c.legend);
    }
    run.seasonality = 1;
    run.beginYear = 1990;
    EXPECT_EQ(modMakeGraphs::imageTexts("act.jpg", QStringLiteral("Y"), run, 1, 36, false, when).axis,
              QStringLiteral("Periods From 1990 to 2025(Seasonality=1)"));
}

}  // namespace
}  // namespace vxtest
