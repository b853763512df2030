/*
 * Paints the graph control into an image and reads the pixels where pointPosition says a value
 * belongs, so the mapping and the drawing have to agree. Data go in through a selection:
 * setThisSet and setThisPoint choose where the next value, gap, colour or legend text lands, and
 * the selection stays until it is changed. The axis scale is tested on its own through niceScale,
 * without a control. Settings and pictures are written to a temporary folder and read back. A
 * QApplication must exist before a control is built, so the tests that use one obtain it first.
 */
#include "platform/chart/GraphControl.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "platform/chart/axis_scale.h"
#include "tests/platform/qt_app.h"

namespace {

// True when a pixel within `radius` of `at` is close to `colour`: lines
// are antialiased, so the exact pixel may be blended.
bool colourNear(const QImage& picture, QPointF at, const QColor& colour, int radius = 2) {
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            // The position is rounded to its nearest pixel first, so a radius of 2 searches a
            // square of 5 by 5 pixels around it.
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
            // A position near the border puts part of the square outside the picture, where there
            // is no pixel to read.
            if (!picture.rect().contains(p)) continue;
            const QColor c = picture.pixelColor(p);
            // The three channel differences are added up and must stay below 60. Against pure red,
            // (235, 20, 19) differs by 59 and counts as close, while (235, 20, 20) differs by 60
            // and does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 60)
                return true;
        }
    return false;
}

// One set of `values` over as many points, on a 400 x 300 graph; NaN marks an empty point.
void fill(GraphControl& graph, int set, const std::vector<double>& values) {
    // Neither the number of points nor the axis ranges are set here, so the caller has to do that.
    // The set stays selected after the call, and later per-set settings go to it unless another is
    // chosen.
    graph.setThisSet(set);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Points count from 1, so values[0] becomes point 1.
        graph.setThisPoint(static_cast<int>(i) + 1);
        if (std::isnan(values[i])) {
            graph.setNoData();
        } else {
            graph.setGraphData(values[i]);
        }
    }
}

}  // namespace

TEST(GraphControl, AnEmptyGraphShowsItsPlotFrameOnWhite) {
    vxtest::qtApp();
    GraphControl graph;
    graph.resize(200, 120);
    const QImage picture = graph.image();
    ASSERT_EQ(picture.size(), QSize(200, 120));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(Qt::white));
    // The frame's lower left corner is where point 0 at the axis' low end lands.
    const QPointF corner = graph.pointPosition(picture.rect(), 0, 0);
    // The match is exact, unlike in colourNear, so the frame has to be painted in unblended dark
    // grey. Row 60 is half way down the picture and column 100 half way across, well clear of the
    // corners.
    EXPECT_EQ(picture.pixelColor(static_cast<int>(corner.x()), 60), QColor(Qt::darkGray));  // left edge
    EXPECT_EQ(picture.pixelColor(100, static_cast<int>(corner.y())), QColor(Qt::darkGray));  // bottom edge
}

// ---- readable axis steps ----------------------------------------------------

TEST(AxisScale, WidensTheRangeToWholeStepsOfOneTwoOrFive) {
    struct Case {
        double min, max;
        int wanted;
        double low, high, step;
    } cases[] = {
        {-2, 7.5, 5, -2, 8, 2},           // the values of a small graph
        {104, 622, 6, 100, 700, 100},     // the example's passengers
        {0.013, 0.047, 4, 0.01, 0.05, 0.01},
        {0, 1, 4, 0, 1, 0.5},             // 0.25 rounds up to 0.5
        {-999, -3, 5, -1000, 0, 200},
        {5, 5, 4, 4.6, 5.4, 0.2},         // a flat series gets a band around its value
        {0, 0, 4, -1, 1, 0.5},
        {3, 1, 4, 0, 1, 0.5},             // no values: the unit range
    };
    for (const Case& c : cases) {
        // The span divided by the wanted steps is rounded up to 1, 2 or 5 times a power of ten,
        // and the ends then move outwards to whole steps. For -2 to 7.5 in 5 steps, 9.5 / 5 = 1.9
        // gives a step of 2 and an axis from -2 to 8.
        const AxisScale scale = niceScale(c.min, c.max, c.wanted);
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        EXPECT_NEAR(scale.step, c.step, 1e-12);
        // The smaller of the two is taken because the last case passes its ends swapped, 3 and 1,
        // and is given the axis from 0 to 1.
        EXPECT_LE(scale.low, std::min(c.min, c.max) + 1e-12);
        EXPECT_NEAR(scale.low, c.low, 1e-9);
        EXPECT_NEAR(scale.high, c.high, 1e-9);
        // The ticks include both ends of the axis, not only the steps between them.
        const std::vector<double> ticks = scale.ticks();
        EXPECT_NEAR(ticks.front(), scale.low, 1e-12);
        EXPECT_NEAR(ticks.back(), scale.high, 1e-9);
    }
    // The step is 0.2 and the axis runs from -0.4 to 0.4, so the third tick is zero. It is
    // compared exactly, since a remainder such as 1e-17 would show up in the label.
    EXPECT_EQ(niceScale(-0.3, 0.3, 3).ticks()[2], 0.0) << "zero, not a rounding remainder";
}

// ---- drawing ------------------------------------------------------------------

class GraphDrawing : public ::testing::Test {
protected:
    // Both axes run from 0 to 10 over ten points, so positions in the tests can be read as plain
    // coordinates. Set 3 is still selected when this returns, which is why the tests select a set
    // again before they change one.
    void SetUp() override {
        graph.resize(400, 300);
        graph.setNumSets(3);
        graph.setNumPoints(10);
        graph.setXRange(10, 0);
        graph.setYRange(10, 0);
        for (int s = 1; s <= 3; ++s) {
            graph.setThisSet(s);
            graph.setColorData(s == 1 ? 4 : s == 2 ? 2 : 9);
        }
    }
    // Members are built in the order they are declared, so moving this below the graph would
    // create a widget without an application.
    QApplication& app = vxtest::qtApp();  // before the control
    GraphControl graph;
};

TEST_F(GraphDrawing, EachValueLandsWhereItsPointAndValueSay) {
    // Value p at point p makes a rising diagonal. Point 2 at height 8 is therefore six units above
    // the line and must keep the background.
    fill(graph, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const QImage picture = graph.image();
    const QColor red = GraphControl::paletteColor(4);
    for (int p : {2, 5, 9})
        EXPECT_TRUE(colourNear(picture, graph.pointPosition(picture.rect(), p, p), red)) << "point " << p;
    // Far off the line nothing is drawn.
    EXPECT_FALSE(colourNear(picture, graph.pointPosition(picture.rect(), 2, 8), red));
}

TEST_F(GraphDrawing, AnEmptyPointBreaksTheLineAndAMissingMarkIsNoValue) {
    const double none = std::nan("");
    // Point 3 is empty through NaN and point 6 through the number that marks a missing value. The
    // line should survive only between neighbours that both hold a value.
    fill(graph, 1, {5, 5, none, 5, 5, -999999999, 5, 5, 5, 5});
    const QImage picture = graph.image();
    const QRect r = picture.rect();
    const QColor red = GraphControl::paletteColor(4);
    // Probes halfway between two points at height 5, where a joining segment would run. The
    // smaller radius of 1 used with it keeps the search away from the line's ends at the points
    // themselves.
    const auto between = [&](double a, double b) { return graph.pointPosition(r, (a + b) / 2, 5); };
    EXPECT_TRUE(colourNear(picture, between(1, 2), red, 1)) << "a line between two values";
    EXPECT_FALSE(colourNear(picture, between(2, 3), red, 1)) << "no line into an empty point";
    EXPECT_FALSE(colourNear(picture, between(5, 6), red, 1)) << "no line into the missing mark";
    // Without the special treatment the mark would be a huge negative value, and cutting it to the
    // axis would put it at height 0.
    EXPECT_FALSE(colourNear(picture, graph.pointPosition(r, 6, 0), red)) << "the mark is not drawn at the axis' end";
}

TEST_F(GraphDrawing, TheBandBetweenTheLimitsIsShaded) {
    const double none = std::nan("");
    fill(graph, 1, {1, 2, 3, 4, 5, none, none, none, none, none});
    fill(graph, 2, {none, none, none, none, none, 7, 8, 9, 9.5, 10});  // upper
    fill(graph, 3, {none, none, none, none, none, 3, 2, 1, 0.5, 0});   // lower
    // The upper limit's set comes first, then the lower one's. Both hold values from point 6 on
    // only, so the band has nothing to span over points 1 to 5.
    graph.setBand(2, 3);
    // The last fill left set 3 selected, so set 2 must be chosen again before it is dashed.
    graph.setThisSet(2);
    graph.setDashed(true);
    const QImage picture = graph.image();
    const QRect r = picture.rect();
    // At point 8 the limits are 9 and 1, so height 5 is in the middle of the band, far from either
    // limit's line.
    const QColor inside = picture.pixelColor(graph.pointPosition(r, 8, 5).toPoint());
    EXPECT_NE(inside, QColor(Qt::white)) << "shaded between the limits";
    EXPECT_LT(inside.blue() - inside.red(), 120) << "a light tint, not a line colour";
    EXPECT_EQ(picture.pixelColor(graph.pointPosition(r, 3, 9).toPoint()), QColor(Qt::white)) << "no band over the history";
    // At point 9 the upper limit is 9.5, which puts 9.9 just above the band but still inside the
    // frame.
    EXPECT_EQ(picture.pixelColor(graph.pointPosition(r, 9, 9.9).toPoint()), QColor(Qt::white)) << "none above the upper limit";
}

TEST_F(GraphDrawing, TitlesAndLegendMoveThePlotInsideTheControl) {
    const QRect r(0, 0, 400, 300);
    // Taken before any title is set, because pointPosition answers for the titles and legend in
    // force at the time of the call.
    const QPointF bare = graph.pointPosition(r, 0, 0);
    graph.setGraphTitle("Actuals and Forecasts - AIRLINE");
    graph.setBottomTitle("Periods 1949/1 to 1961/12(Seasonality of 12)");
    graph.setThisSet(1);
    graph.setLegendText("Actuals");
    const QPointF titled = graph.pointPosition(r, 0, 0);
    // Picture rows count downwards, so a smaller y means that the bottom of the plot has moved up.
    EXPECT_LT(titled.y(), bare.y()) << "room below the plot for the axis title and legend";
    EXPECT_GT(graph.pointPosition(r, 0, 10).y(), 20) << "room above the plot for the title";
}

// ---- extreme values ------------------------------------------------------------

TEST(AxisScale, TheLargestAndSmallestDoublesGetAFiniteScale) {
    // The first pair's span, 2e308, is more than a double can hold and would become infinite if it
    // were subtracted directly. The last pair is a flat range at a tiny value, whose band must not
    // shrink to a step of zero.
    for (auto [min, max] : {std::pair{-1e308, 1e308}, {0.0, 1.7e308}, {-1.7e308, 0.0}, {0.0, 1e-300}, {1e-300, 1e-300}}) {
        SCOPED_TRACE(testing::Message() << min << " .. " << max);
        const AxisScale scale = niceScale(min, max, 5);
        EXPECT_TRUE(std::isfinite(scale.low) && std::isfinite(scale.high) && scale.step > 0);
        EXPECT_LE(scale.low, min);
        EXPECT_GE(scale.high, max);
        const std::vector<double> ticks = scale.ticks();
        EXPECT_GE(ticks.size(), 2u);
        // Five steps were asked for; the limits on the count catch a step that came out far too
        // small or too large for the range.
        EXPECT_LE(ticks.size(), 12u);
        EXPECT_GE(scale.fraction(max), 0.4);  // a flat range has its value in the middle
        EXPECT_LE(scale.fraction(max), 1.0);
        EXPECT_NEAR(scale.fraction(scale.low), 0.0, 1e-12);
    }
}

// One huge or tiny observation among ordinary ones: the value labels stay
// short, the plot keeps its room and the line is drawn where it belongs.
TEST(GraphControlExtremes, OneExtremeValueIsDrawnInsideTheFrame) {
    vxtest::qtApp();
    // The last value is the largest finite double, so rounding the axis end up to 2e308 would
    // overflow to infinity.
    for (double extreme : {1e308, 1e300, 1e-300, -1e308, 1.7976931348623157e308}) {
        SCOPED_TRACE(testing::Message() << extreme);
        GraphControl graph;
        graph.resize(400, 300);
        graph.setNumSets(1);
        graph.setNumPoints(12);
        graph.setThisSet(1);
        graph.setColorData(4);
        std::vector<double> values(12, 0.0);
        values[5] = extreme;
        fill(graph, 1, values);
        // The other eleven values are 0, so the range has to include 0 on whichever side the
        // extreme value leaves it: 0 is the low end for 1e308 and the high end for -1e308.
        graph.setYRange(std::max(0.0, extreme), std::min(0.0, extreme));
        graph.setXRange(12, 0);
        const QImage picture = graph.image();
        const QRect r = picture.rect();
        const QPointF corner = graph.pointPosition(r, 0, 0), last = graph.pointPosition(r, 12, extreme);
        EXPECT_GT(last.x() - corner.x(), 200) << "the labels leave the plot most of the width";
        // The extreme value is values[5], which is point 6.
        EXPECT_TRUE(r.contains(graph.pointPosition(r, 6, extreme).toPoint()));
        EXPECT_TRUE(colourNear(picture, graph.pointPosition(r, 6, extreme), GraphControl::paletteColor(4)));
    }
}

TEST(GraphControlExtremes, ATinyControlWithLongTitlesStillDrawsItsLine) {
    vxtest::qtApp();
    GraphControl graph;
    graph.resize(64, 48);
    graph.setNumSets(1);
    graph.setNumPoints(200);
    graph.setGraphTitle("Actuals, Fit, Forecasts, Lower & Upper Limits - AIRLINE");
    graph.setBottomTitle("Periods 1949/1 to 1962/6(Seasonality of 12)");
    graph.setLeftTitle("Passengers");
    graph.setThisSet(1);
    graph.setLegendText("Actuals");
    std::vector<double> values(200);
    // A sawtooth from 0 to 10 that fills the value range set below.
    for (int i = 0; i < 200; ++i) values[static_cast<std::size_t>(i)] = i % 11;
    fill(graph, 1, values);
    graph.setYRange(10, 0);
    graph.setXRange(200, 0);
    const QImage picture = graph.image();
    EXPECT_EQ(picture.size(), QSize(64, 48));
    const QPointF from = graph.pointPosition(picture.rect(), 0, 0), to = graph.pointPosition(picture.rect(), 200, 10);
    // However little room the titles leave, the plot keeps at least 31 pixels each way. It may
    // then reach past the 64 by 48 picture, so only its size is checked and not where it lies.
    EXPECT_GE(to.x() - from.x(), 31);
    EXPECT_GE(from.y() - to.y(), 31);
}

// ---- settings files and images ------------------------------------------------

TEST(GraphControlFiles, SavedSettingsComeBackInANewControl) {
    vxtest::qtApp();
    QTemporaryDir folder;
    const QString file = folder.filePath("ACTFORE2.GSP");
    {
        // This control is gone before the file is read, so what comes back can only come from the
        // file.
        GraphControl graph;
        graph.setNumSets(4);
        graph.setNumPoints(156);
        graph.setThisSet(3);
        graph.setColorData(12);
        graph.setThisSet(2);
        graph.setDashed(true);
        graph.setBand(2, 4);
        graph.setGraphTitle("My passengers");
        graph.setBottomTitle("Months");
        ASSERT_TRUE(graph.saveSettings(file, "ActFore2"));
    }
    GraphControl restored;
    // The name given on saving is checked on loading, and a mismatch or a file that is not there
    // is reported as false instead of an error being raised.
    EXPECT_FALSE(restored.loadSettings(file, "ActFore1")) << "another kind's name";
    EXPECT_FALSE(restored.loadSettings(folder.filePath("NONE.GSP"), "ActFore2"));
    ASSERT_TRUE(restored.loadSettings(file, "ActFore2"));
    EXPECT_EQ(restored.NumSets(), 4);
    EXPECT_EQ(restored.NumPoints(), 156);
    EXPECT_EQ(restored.ColorData(3), 12);
    EXPECT_TRUE(restored.isDashed(2));
    // Dashing belongs to one set, so set 3 comes back undashed although set 2 was dashed.
    EXPECT_FALSE(restored.isDashed(3));
    EXPECT_EQ(restored.GraphTitle(), "My passengers");
    EXPECT_EQ(restored.BottomTitle(), "Months");
    // A new fill keeps the settings; only the data go.
    restored.resetData();
    EXPECT_EQ(restored.GraphTitle(), "My passengers");
    EXPECT_EQ(restored.ColorData(3), 12);
}

TEST(GraphControlFiles, TheImageFileIsJpegOrPngByItsExtension) {
    vxtest::qtApp();
    QTemporaryDir folder;
    GraphControl graph;
    graph.resize(320, 200);
    graph.setNumSets(1);
    graph.setNumPoints(3);
    fill(graph, 1, {1, 3, 2});
    graph.setYRange(3, 1);
    graph.setXRange(3, 0);
    struct Case {
        const char* name;
        QByteArray magic;
    } cases[] = {{"ACT.JPG", QByteArray("\xFF\xD8", 2)}, {"act.png", QByteArray("\x89PNG", 4)}};
    // The leading bytes show the format really written, whatever the name says. The names also
    // differ in case, so the extension must be recognised in capitals too.
    for (const Case& c : cases) {
        const QString path = folder.filePath(c.name);
        ASSERT_TRUE(graph.writeImage(path)) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(c.magic.size()), c.magic) << c.name;
        EXPECT_EQ(QImage(path).size(), QSize(320, 200)) << c.name;
    }
    // A folder that does not exist makes the write fail with false.
    EXPECT_FALSE(graph.writeImage(folder.filePath("no/such/folder/ACT.JPG")));
}
