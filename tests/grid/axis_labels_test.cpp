// The labels under a line graph: at calendar steps for period labels, the
// key to the intervention letters, and the view of the last periods.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/chart/GraphControl.h"
#include "platform/chart/calendar_ticks.h"
#include "platform/chart/marker_key.h"
#include "tests/platform/qt_app.h"

namespace {

// Labels "year/period" for `count` periods from year/period, `s` a year.
QStringList periodLabels(int year, int period, int s, int count) {
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << QStringLiteral("%1/%2").arg(year).arg(period);
        // With s = 12, 1949/12 is followed by 1950/1: the period reaches 13, goes back to 1 and
        // takes the year up with it.
        if (++period > s) period = 1, ++year;
    }
    return labels;
}

std::vector<int> points(const std::vector<chart::AxisLabel>& labels) {
    std::vector<int> p;
    for (const auto& l : labels) p.push_back(l.point);
    return p;
}

TEST(AxisLabels, PeriodLabelsStandAtCalendarSteps) {
    const struct {
        const char* what;
        int year, period, s, count;
        double pointWidth;
        std::vector<int> shown;
        QStringList texts;  // of the first labels
    } cases[] = {
        // 144 months from 1949/1, 4 pixels a month: every second January.
        {"monthly, years", 1949, 1, 12, 144, 4.0, {13, 37, 61, 85, 109, 133}, {"1950", "1952"}},
        // From 1962/6 the first label is the next January of a step.
        {"monthly from mid-year", 1962, 6, 12, 40, 6.0, {8, 20, 32}, {"1963", "1964", "1965"}},
        {"monthly, quarters", 1990, 1, 12, 12, 20.0, {1, 4, 7, 10}, {"1990/1", "1990/4"}},
        {"quarterly, years", 2000, 3, 4, 12, 20.0, {3, 7, 11}, {"2001", "2002"}},
        {"weekly, half years", 2001, 50, 52, 10, 3.0, {4}, {"2002/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList labels = periodLabels(c.year, c.period, c.s, c.count);
        // The case's step is the smallest calendar step that spans at least 60 pixels. At 4 pixels
        // a month a year is 48, too little, so two years (96) are taken and 1950 is the first even
        // January, point 13. At 20 pixels a month a quarter is exactly 60 and is enough.
        const auto shown = chart::axisLabels(labels, 1, c.count, c.pointWidth, 60, 1);
        EXPECT_EQ(points(shown), c.shown);
        // The list of texts covers only the first labels, and a failed comparison of points does
        // not stop the test, so the loop is bounded by both lengths.
        for (int i = 0; i < c.texts.size() && i < static_cast<int>(shown.size()); ++i)
            EXPECT_EQ(shown[static_cast<std::size_t>(i)].text, c.texts[i]);
    }
}

// Two years of quarters, 20 pixels a quarter: at yearly steps (points 1 and 5)
// while the first label reads as a year and period, else at 1-2-5 steps (1, 6).
TEST(AxisLabels, WhatReadsAsAPeriodLabel) {
    // Blanks, tabs and line ends around the label are accepted, and so are leading zeros up to a
    // point. Six digits for the year, five for the period, a blank beside the slash or a no-break
    // space in front are not.
    const struct {
        const char* first;
        std::vector<int> shown;
    } cases[] = {
        {" 2000/1", {1, 5}},     {"2000/1\t\r\n", {1, 5}}, {"02000/0001", {1, 5}}, {"\v\f2000/1 ", {1, 5}},
        {"200000/1", {1, 6}},    {"2000/00001", {1, 6}},    {"2000/", {1, 6}},      {"/1", {1, 6}},
        {"2000 /1", {1, 6}},     {"2000/ 1", {1, 6}},       {"2000/1x", {1, 6}},    {"2000", {1, 6}},
        {"2000/1/1", {1, 6}},    {"\u00a02000/1", {1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        QStringList labels = periodLabels(2000, 1, 4, 8);
        // Only the first label is replaced; the other seven stay proper period labels, so the
        // steps chosen depend on the first one alone.
        labels[0] = QString::fromUtf8(c.first);
        EXPECT_EQ(points(chart::axisLabels(labels, 1, 8, 20.0, 60, 1)), c.shown);
    }
}

TEST(AxisLabels, YearsAndOtherLabelsTakeRoundSteps) {
    QStringList years;
    for (int y = 1901; y <= 2000; ++y) years << QString::number(y);
    // Ten years at 3 pixels take 30, less than the 40 asked for, so the step is 20 and falls on
    // 1920, 1940 and so on rather than counting from 1901.
    for (const auto& l : chart::axisLabels(years, 1, 100, 3.0, 40, 1)) EXPECT_EQ(l.text.toInt() % 20, 0) << l.text.toStdString();
    QStringList names;
    for (int i = 1; i <= 30; ++i) names << QStringLiteral("w%1d3").arg(i);
    // Names such as "w1d3" carry no calendar, so steps count from point 1: two points are 20
    // pixels, five are 50.
    EXPECT_EQ(points(chart::axisLabels(names, 1, 30, 10.0, 40, 1)), (std::vector<int>{1, 6, 11, 16, 21, 26}));
    // Only the points shown are labelled.
    const QStringList months = periodLabels(1990, 1, 12, 36);
    for (const auto& l : chart::axisLabels(months, 25, 36, 30.0, 40, 1)) EXPECT_GE(l.point, 25);
    // Points 40 to 50 lie wholly beyond the 36 labels, which gives an empty result.
    EXPECT_TRUE(chart::axisLabels(months, 40, 50, 30.0, 40, 1).empty());
}

// Blank marks are skipped and a repeated letter is explained once. The order is fixed by the key
// and not by first appearance: S before P still lists P first.
TEST(MarkerKey, ExplainsTheLettersDrawnInOrder) {
    EXPECT_EQ(chart::markerKey({"", "S", "", "P", "P"}), (QStringList{"P = Pulse", "S = Seasonal Pulse"}));
    EXPECT_EQ(chart::markerKey({"T", "L", "D"}), (QStringList{"L = Level Shift", "T = Trend", "D = Dynamic Pulse"}));
    EXPECT_TRUE(chart::markerKey({"", ""}).isEmpty());
}

TEST(ShownPeriods, TheLastPeriodsTakeTheWholeWidth) {
    vxtest::qtApp();
    GraphControl graph;
    graph.resize(600, 300);
    graph.setNumSets(1);
    graph.setNumPoints(3000);
    // The high end of a range is passed first, then the low end.
    graph.setXRange(3000, 1);
    graph.setYRange(3000, 1);
    graph.setThisSet(1);
    for (int p = 1; p <= 3000; ++p) {
        graph.setThisPoint(p);
        graph.setGraphData(p);
    }
    const QRect area(0, 0, 600, 300);
    // Taken before the view is narrowed, as the measure for both later comparisons. These 29
    // intervals share the width with 2999 at first and have it to themselves afterwards, about a
    // hundredfold gain, so the factor 20 below leaves ample margin.
    const double wholeWidth = graph.pointPosition(area, 3000, 1).x() - graph.pointPosition(area, 2971, 1).x();
    graph.setShownPeriods(30);
    const double left = graph.pointPosition(area, 2971, 1).x(), right = graph.pointPosition(area, 3000, 1).x();
    EXPECT_GT(right - left, 20 * wholeWidth);
    EXPECT_LT(graph.pointPosition(area, 1, 1).x(), 0) << "earlier points lie left of the view";
    graph.setShownPeriods(0);
    EXPECT_NEAR(graph.pointPosition(area, 3000, 1).x() - graph.pointPosition(area, 2971, 1).x(), wholeWidth, 1e-9);
}

}  // namespace
