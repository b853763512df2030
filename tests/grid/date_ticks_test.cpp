// The time axis of daily and weekly series: labels by date at calendar
// steps chosen by the span shown.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "platform/chart/GraphControl.h"
#include "platform/chart/date_ticks.h"
#include "tests/platform/qt_app.h"

namespace {

std::vector<QDate> days(const QDate& first, int count) {
    std::vector<QDate> dates;
    for (int i = 0; i < count; ++i) dates.push_back(first.addDays(i));
    return dates;
}

// Monday to Friday from `first`.
std::vector<QDate> workingDays(QDate first, int count) {
    std::vector<QDate> dates;
    for (; static_cast<int>(dates.size()) < count; first = first.addDays(1))
        if (first.dayOfWeek() <= Qt::Friday) dates.push_back(first);
    return dates;
}

// Weeks 1 to 52 of each year from `year`, as weekly sets count them.
std::vector<QDate> weeks(int year, int count) {
    std::vector<QDate> dates;
    for (int i = 0; i < count; ++i) dates.push_back(chart::weekStart(year + i / 52, i % 52 + 1));
    return dates;
}

std::vector<int> points(const std::vector<chart::AxisLabel>& labels) {
    std::vector<int> p;
    for (const auto& l : labels) p.push_back(l.point);
    return p;
}

QStringList texts(const std::vector<chart::AxisLabel>& labels) {
    QStringList t;
    for (const auto& l : labels) t << l.text;
    return t;
}

TEST(DateTicks, ThreeThousandDaysAreLabelledByYear) {
    // 1 January 2010 to 19 March 2018 over 800 pixels.
    const auto labels = chart::dateAxisLabels(days(QDate(2010, 1, 1), 3000), 1, 3000, 800.0 / 3000, 80);
    EXPECT_EQ(points(labels), (std::vector<int>{1, 366, 731, 1097, 1462, 1827, 2192, 2558, 2923}));
    EXPECT_EQ(texts(labels), (QStringList{"2010", "2011", "2012", "2013", "2014", "2015", "2016", "2017", "2018"}));
}

TEST(DateTicks, TheStepFollowsTheSpanShown) {
    const std::vector<QDate> dates = days(QDate(2010, 1, 1), 3000);
    // The last 90 days (21 December 2017 on), 800 pixels: every second Monday.
    const auto lastDays = chart::dateAxisLabels(dates, 2911, 3000, 800.0 / 90, 80);
    ASSERT_GE(lastDays.size(), 5u);
    for (std::size_t i = 0; i < lastDays.size(); ++i) {
        const QDate d = dates[static_cast<std::size_t>(lastDays[i].point - 1)];
        EXPECT_EQ(d.dayOfWeek(), Qt::Monday) << lastDays[i].text.toStdString();
        if (i > 0) { EXPECT_EQ(lastDays[i].point - lastDays[i - 1].point, 14); }
    }
    EXPECT_EQ(lastDays.front().text, QStringLiteral("1 Jan 2018"));
    // 400 days at 2 pixels a day: quarters.
    const auto quarters = chart::dateAxisLabels(dates, 1, 400, 2.0, 80);
    EXPECT_EQ(texts(quarters), (QStringList{"Jan 2010", "Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011"}));
    // 60 days at 3 pixels a day: months.
    const auto months = chart::dateAxisLabels(dates, 1, 60, 3.0, 80);
    EXPECT_EQ(texts(months), (QStringList{"Jan 2010", "Feb 2010", "Mar 2010"}));
    EXPECT_EQ(points(months), (std::vector<int>{1, 32, 60}));
    // Ten days over a wide plot: every day.
    EXPECT_EQ(chart::dateAxisLabels(dates, 1, 10, 100.0, 80).size(), 10u);
    // A first point inside a step is not labelled: the next step begins the labels.
    EXPECT_EQ(points(chart::dateAxisLabels(dates, 20, 60, 3.0, 80)), (std::vector<int>{32, 60}));
}

// A year of working days from Monday 4 January 2010: quarters; the one
// that begins on Saturday 1 January 2011 is labelled on the Monday after.
TEST(DateTicks, WorkingDaysAreLabelledOnTheFirstDayOfAStep) {
    const std::vector<QDate> dates = workingDays(QDate(2010, 1, 4), 262);
    const auto labels = chart::dateAxisLabels(dates, 1, 262, 3.0, 80);
    EXPECT_EQ(points(labels), (std::vector<int>{64, 129, 195, 261}));
    EXPECT_EQ(texts(labels), (QStringList{"Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011"}));
    EXPECT_EQ(dates[260], QDate(2011, 1, 3));
}

TEST(DateTicks, TwoYearsOfWeeksAreLabelledByQuarter) {
    const auto labels = chart::dateAxisLabels(weeks(2010, 104), 1, 104, 800.0 / 104, 80);
    EXPECT_EQ(points(labels), (std::vector<int>{1, 14, 27, 40, 53, 66, 79, 92}));
    EXPECT_EQ(texts(labels), (QStringList{"Jan 2010", "Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011", "Apr 2011",
                                          "Jul 2011", "Oct 2011"}));
}

TEST(DateTicks, TheGraphLabelsByDateOnlyWhenEveryPointHasOne) {
    vxtest::qtApp();
    GraphControl graph;
    graph.resize(900, 400);
    graph.setNumSets(1);
    graph.setNumPoints(104);
    const std::vector<QDate> dates = weeks(2010, 104);
    for (int p = 1; p <= 104; ++p) {
        graph.setThisSet(1);
        graph.setThisPoint(p);
        graph.setGraphData(p);
        graph.setLabelText(p, QStringLiteral("%1/%2").arg(2010 + (p - 1) / 52).arg((p - 1) % 52 + 1));
        graph.setPointDate(p, dates[static_cast<std::size_t>(p - 1)]);
    }
    graph.setXRange(104, 1);
    EXPECT_EQ(texts(graph.timeAxisLabels(800)).value(0), QStringLiteral("Jan 2010"));
    // One point without a date: the period labels again.
    graph.setPointDate(50, QDate());
    const QString first = texts(graph.timeAxisLabels(800)).value(0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("2010")) && !first.contains(QLatin1Char(' '))) << first.toStdString();
    // A reset forgets the dates.
    graph.setPointDate(50, dates[49]);
    graph.resetData();
    EXPECT_FALSE(graph.PointDate(1).isValid());
}

}  // namespace
