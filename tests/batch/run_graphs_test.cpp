// The graph images of a batch run and the report tree's branches: which
// builder draws what, its tree flag, and the nodes a run adds.
#include <QTreeWidget>
#include <cmath>

#include "batch/run/make_graphs.h"
#include "batch/run/run_tree.h"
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

// Two years of weekly actuals: the image's axis names quarters by month and
// year (the tick rule's own tests hold the steps); kept as a screen.
TEST_F(BatchGraphs, WeeklyActualsAreDrawnWithTheirDates) {
    LastRun r = monthly();
    r.seasonality = 52;
    r.beginYear = 2010;
    r.actuals.clear();
    for (int t = 0; t < 104; ++t) r.actuals.push_back(100 + 10 * std::sin(t * M_PI / 26) + 0.1 * t);
    r.modelP = {0, 0, 0, 0, 0, 0, 0, 0};
    modMakeGraphs::setLastRun(r);
    modMakeGraphs::Make_Act_Graph(QStringLiteral("SHIP"));
    const QImage picture(appPath(QStringLiteral("OUTPUT/SHIPact.jpg")), "JPEG");
    ASSERT_FALSE(picture.isNull());
    const QByteArray folder = qgetenv("VX_SCREENS_DIR");
    if (!folder.isEmpty()) picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/batch-graph-weekly-dates.png"));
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

}  // namespace
}  // namespace vxtest
