// The time axis of daily and weekly problem sets in the workbench's graphs:
// every point carries its calendar day, and the axis is labelled by date at
// steps that suit the span (years for eight years of days, quarters for two
// years of weeks).
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QStringList>

#include "platform/chart/GraphControl.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/graph/cGraph.h"
#include "workbench/main/frmtamberly.h"

namespace {

using GraphDates = vxtest::WorkbenchTest;

// A one-series problem set: `seasonality`, beginning year and period, the
// values a slow rise with a pattern of seven.
void writeSet(const QString& path, int seasonality, int year, int observations, const QString& name) {
    QStringList lines{"0", "0", "0", "1", QString::number(seasonality), QString::number(year), "1",
                      QString::number(observations), "0", "0", "7", name, "0"};
    for (int t = 0; t < observations; ++t) lines << QString::number(100 + 0.05 * t + (t % 7) * 3, 'f', 2);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
}

QStringList texts(const std::vector<chart::AxisLabel>& labels) {
    QStringList t;
    for (const auto& l : labels) t << l.text;
    return t;
}

void showGraphTab(frmtamberly& w) {
    for (int i = 0; i < w.MainTab->Tabs(); ++i)
        if (w.MainTab->TabCaption(i) == "Graph") w.MainTab->setTab(i);
    w.MainTab_Click();
}

void open(frmtamberly& w, forms::ScriptedReplies& replies, const QString& path) {
    w.Form_Load();
    w.resize(1280, 800);
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
}

}  // namespace

// 3,000 days from 1 January 2010, the date in the series' name: the quick
// graph and the Graph tab label the years.
TEST_F(GraphDates, ThreeThousandDaysAreLabelledByYear) {
    writeSet(appPath("VISITS.ASC"), 7, 1, 3000, QStringLiteral("__010110VISITS"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    open(w, replies, appPath("VISITS.ASC"));
    const GraphControl& quick = *w.Graph3;
    ASSERT_EQ(quick.NumPoints(), 3000);
    EXPECT_EQ(quick.PointDate(1), QDate(2010, 1, 1));
    EXPECT_EQ(quick.PointDate(3000), QDate(2018, 3, 19));
    EXPECT_EQ(texts(quick.timeAxisLabels(800)),
              (QStringList{"2010", "2011", "2012", "2013", "2014", "2015", "2016", "2017", "2018"}));
    showGraphTab(w);
    EXPECT_EQ(w.Graph1->PointDate(366), QDate(2011, 1, 1));
    vxtest::grab(*w.Graph1, "graph-daily-dates");
    // The last 90 days in view: every second Monday, by day.
    w.Graph1->setShownPeriods(90);
    const QStringList lastDays = texts(w.Graph1->timeAxisLabels(800));
    ASSERT_FALSE(lastDays.isEmpty());
    EXPECT_EQ(lastDays.front(), QStringLiteral("1 Jan 2018"));
    vxtest::grab(*w.Graph1, "graph-daily-dates-last-90");
    w.Graph1->setShownPeriods(0);

    // A graph that starts a week later, as after observations a run set
    // aside: its dates start a week later too, with its labels.
    cGraph later;
    later.gPlotHistData = true;
    later.NumberofPlotSeries = 1;
    later.NumberofActualData = 100;
    later.SSeasonality = 7;
    later.BegYear = 2;
    later.BegPeriod = 1;
    later.ActualsGrid = w.fpSpread1;
    later.CtrolGraphRefObj = w.Graph1;
    later.DrawGraph();
    EXPECT_EQ(w.Graph1->LabelText(1), QStringLiteral("2/1"));
    EXPECT_EQ(w.Graph1->PointDate(1), QDate(2010, 1, 8));
    w.close();
}

// Two years of weeks from 2010 week 1: quarters, named by month and year.
TEST_F(GraphDates, TwoYearsOfWeeksAreLabelledByQuarter) {
    writeSet(appPath("SHIP.ASC"), 52, 2010, 104, QStringLiteral("SHIP"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    open(w, replies, appPath("SHIP.ASC"));
    const GraphControl& quick = *w.Graph3;
    ASSERT_EQ(quick.NumPoints(), 104);
    EXPECT_EQ(quick.PointDate(2), QDate(2010, 1, 8));
    EXPECT_EQ(quick.PointDate(53), QDate(2011, 1, 1));
    EXPECT_EQ(texts(quick.timeAxisLabels(800)), (QStringList{"Jan 2010", "Apr 2010", "Jul 2010", "Oct 2010", "Jan 2011",
                                                            "Apr 2011", "Jul 2011", "Oct 2011"}));
    showGraphTab(w);
    EXPECT_EQ(w.Graph1->PointDate(104), QDate(2011, 12, 24));
    vxtest::grab(*w.Graph1, "graph-weekly-dates");
    w.close();
}

// A daily set whose first day is not known keeps its week and day numbers.
TEST_F(GraphDates, DaysWithoutAFirstDateKeepTheirPeriodNumbers) {
    writeSet(appPath("PLAIN.ASC"), 7, 1, 70, QStringLiteral("PLAIN"));
    forms::ScriptedReplies replies;
    replies.modal([](QDialog& window) { window.reject(); });  // no date given for the first observation
    frmtamberly w;
    open(w, replies, appPath("PLAIN.ASC"));
    EXPECT_FALSE(w.Graph3->PointDate(1).isValid());
    EXPECT_EQ(w.Graph3->LabelText(1), QStringLiteral("1/1"));
    w.close();
}
