// The graph windows: the data-point window that follows the mouse over the
// Graph tab's graph, the developer's autocorrelation window, the plot of
// actuals against future values and the differences plots, each checked
// against the values it comes from.
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <functional>

#include "common/controls/UpDown.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/graph_checks.h"
#include "tests/workbench/input_set.h"
#include "tests/workbench/run_files.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/dialogs/frmACF.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include <QCursor>
#include "workbench/dialogs/frmDifferences.h"
#include "workbench/dialogs/frmPlotForeFV.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using GraphWindows = vxtest::WorkbenchTest;

void choose(frmtamberly& w, const char* entry) {
    const int index = w.Combo1->findText(QLatin1String(entry));
    ASSERT_GE(index, 1) << entry << " offered";
    w.Combo1->setCurrentIndex(index);
    w.Combo1_Click();
    ASSERT_FALSE(vxmain().bExit);
}

void showGraphTab(frmtamberly& w) {
    for (int i = 0; i < w.MainTab->Tabs(); ++i)
        if (w.MainTab->TabCaption(i) == "Graph") w.MainTab->setTab(i);
    w.MainTab_Click();
}

void openAndRun(frmtamberly& w, forms::ScriptedReplies& replies, const QString& path) {
    w.Form_Load();
    w.resize(1280, 800);
    vxtest::runSet(w, replies, path);
}

// The mouse over point `point` (value `v`) of the graph, as a person moves
// it; the window's text, one line a line.
QString hover(frmtamberly& w, double point, double v, GraphControl* over = nullptr) {
    GraphControl& graph = over ? *over : *w.Graph1;
    QTest::mouseMove(&graph, graph.pointPosition(graph.rect(), point, v).toPoint());
    QCoreApplication::processEvents();
    return w.dataPointInfo()->isVisible() ? w.dataPointInfo()->Label1->text() : QString();
}

// The main window with the data-point window over it, as a person sees them.
void keepWithPointWindow(frmtamberly& w, const char* name) { vxtest::keepScreen(w.grab().toImage(), name); }

// "year/period" of observation `q` of a monthly set that starts at y0/p0.
QString monthOf(int y0, int p0, int q) {
    const int k = p0 - 1 + q - 1;
    return QStringLiteral("%1/%2").arg(y0 + k / 12).arg(k % 12 + 1);
}

// The number after `label` in `text`.
double numberAfter(const QString& text, const QString& label) {
    const int at = text.indexOf(label);
    if (at < 0) return NAN;
    return text.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble();
}

void prepareExample(const vxtest::WorkbenchTest& t) {
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), t.appPath("AIRLINE.ASC"));
    vxtest::writeFile(t.appPath("SEED.ZMT").toStdString(), "12345\n");
    vxtest::writeFile(t.appPath("NOPARCON.ZMT").toStdString(), "\n");
}

// The set at `path` opened in a fresh main window of the usual size.
void openSet(frmtamberly& w, forms::ScriptedReplies& replies, const QString& path) {
    w.Form_Load();
    w.resize(1280, 800);
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
}

// The plot window's answer: SALES and PRICE, their differences, as lines or
// as a scatter.
std::function<void(QDialog&)> differencesOfSalesAndPrice(bool scatter) {
    return [scatter](QDialog& window) {
        auto& plot = dynamic_cast<PlotValues&>(window);
        for (const char* name : {"SALES", "PRICE"}) {
            plot.AvailSer->findItems(name, Qt::MatchExactly).front()->setSelected(true);
            plot.SSCommand1->click();
        }
        plot.PlotOption[2]->click();
        if (scatter) plot.Style[1]->click();
        plot.SSCommand3->click();
    };
}

}  // namespace

// The data-point window shows, for the point nearest the mouse, its date,
// the value of every line there and its period; the historical grid holds
// the same value for that row. Off the plot the window goes, and with the
// View menu's entry unchecked it never comes.
TEST_F(GraphWindows, TheDataPointWindowFollowsTheMouseOverTheGraph) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    vxtest::expectNoMessageButTheSetAsideNotice(replies);
    w.mnu_view_DPInfo->setChecked(true);  // as the start-up routine leaves it
    WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1);
    ASSERT_EQ(d.iMOdelP(8), 3 * n) << "forecasts with limits";
    choose(w, "Actuals & Forecasts");
    const cGraph& g = *w.objGraph;
    const int NAD = g.NumberofActualData, NOBS = vxmain().objSeriesProperties().NumberOfObservations();
    const int first = NOBS - NAD;  // observations before the graph's first point
    const SpreadGrid& grid = *w.fpSpread1;
    const GraphControl& graph = *w.Graph1;

    struct Case {
        double at;  // where the mouse is, in points
        int point;  // the nearest point
    };
    for (const Case c : {Case{5, 5}, Case{20.3, 20}, Case{40.6, 41}, Case{NAD + 0.0, NAD}}) {
        SCOPED_TRACE(c.at);
        const QString text = hover(w, c.at, graph.value(1, c.point));
        ASSERT_FALSE(text.isEmpty()) << "the window is shown";
        const int row = first + c.point;
        EXPECT_TRUE(text.startsWith("\n" + monthOf(1949, 1, row) + "\n\n Actual ")) << text.toStdString();
        EXPECT_NEAR(numberAfter(text, "Actual "), grid.cellValue(1, row), 1e-8) << text.toStdString();
        EXPECT_TRUE(text.endsWith("\n\nPeriod " + QString::number(row))) << text.toStdString();
        EXPECT_TRUE(graph.trackingLineShown());
    }

    // A forecast period: the forecast and both limits, as the run returned them.
    const int k = 2;
    const QString text = hover(w, NAD + k, d.dForecasts(k));
    EXPECT_TRUE(text.startsWith("\n" + monthOf(1949, 1, NOBS + k) + "\n\n Forecast ")) << text.toStdString();
    EXPECT_NEAR(numberAfter(text, "Forecast "), d.dForecasts(k), 5e-9);
    EXPECT_NEAR(numberAfter(text, " Lower "), d.dForecasts(n + k), 5e-9);
    EXPECT_NEAR(numberAfter(text, " Upper "), d.dForecasts(2 * n + k), 5e-9);
    EXPECT_TRUE(text.endsWith("Period " + QString::number(NOBS + k))) << text.toStdString();
    keepWithPointWindow(w, "window-data-point-information");

    // The text beside the line names the point under it: point 20 reached
    // from point 5 shows what point 20 reached from itself shows.
    const auto track = [&](int point) {
        const double v = graph.value(1, point);
        w.Graph1_SDKTrack(graph.pointPosition(graph.rect(), point, v).x(), 0, point - 1, v);
    };
    const auto plotAfter = [&](int from) {
        track(from);
        track(20);
        return w.Graph1->grab().toImage();
    };
    EXPECT_TRUE(plotAfter(20) == plotAfter(5)) << "the plot keeps an earlier point's text";

    // Off the plot, to the left of its first point: no line and no window.
    QTest::mouseMove(w.Graph1, QPoint(2, w.Graph1->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.dataPointInfo()->isVisible());
    EXPECT_FALSE(graph.trackingLineShown());

    // The text goes into the window only: the plot's top left corner looks
    // the same with the line far from it as without any line.
    const QRect corner(graph.pointPosition(graph.rect(), 1, graph.axisValueMax()).toPoint(), QSize(220, 90));
    const QImage bare = w.Graph1->grab().toImage().copy(corner);
    EXPECT_FALSE(hover(w, 40, graph.value(1, 40)).isEmpty());
    EXPECT_TRUE(w.Graph1->grab().toImage().copy(corner) == bare) << "no text over the plot";

    // The mouse that leaves the graph takes the line and the window with it.
    QCursor::setPos(0, 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.Graph1, &leave);
    EXPECT_FALSE(w.dataPointInfo()->isVisible());
    EXPECT_FALSE(graph.trackingLineShown());

    // With only the last twelve periods in view, left of the first of them
    // lie periods the graph no longer shows: no window.
    w.Graph1->setShownPeriods(12);
    QTest::mouseMove(w.Graph1, QPoint(2, w.Graph1->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.dataPointInfo()->isVisible());
    w.Graph1->setShownPeriods(0);

    w.mnu_view_DPInfo->trigger();  // unchecked
    EXPECT_FALSE(d.bShowDataPointInfo);
    EXPECT_TRUE(hover(w, 10, graph.value(1, 10)).isEmpty());
    w.mnu_view_DPInfo->trigger();
    EXPECT_FALSE(hover(w, 11, graph.value(1, 11)).isEmpty());

    // A correlation graph names the lag alone.
    choose(w, "ACF Residuals");
    EXPECT_EQ(hover(w, 3, graph.value(2, 3)).toStdString(), "\nLags \n\nLag 3");
    w.close();
}

// A daily set whose output name carries its first day: the point's text
// names the calendar day of its row after the week and day.
TEST_F(GraphWindows, ADailyPointNamesItsCalendarDay) {
    QStringList lines{"0", "0", "0", "1", "7", "1", "1", "70", "0", "0", "7", "__010418VISITS", "0"};
    static const double week[] = {120, 135, 140, 150, 170, 90, 80};
    for (int t = 0; t < 70; ++t) lines << QString::number(week[t % 7] + 0.3 * t + (t % 3), 'f', 2);
    QFile file(appPath("VISITS.ASC"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    file.close();
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("VISITS.ASC"));
    w.mnu_view_DPInfo->setChecked(true);
    ASSERT_GT(wbData().iMOdelP(1), 0) << "the run forecast";
    choose(w, "Actuals & Forecasts-NL");
    const int point = 10;
    const QString text = hover(w, point, w.Graph1->value(1, point));
    const QString day = QDate(2018, 1, 4).addDays(point - 1).toString("MM/dd/yyyy");
    EXPECT_EQ(w.fpSpread1->cellText(0, point).right(10), day) << "the grid's row label";
    EXPECT_TRUE(text.contains("\n" + day + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Value ")) << text.toStdString();
    w.close();
}

// Test > ACF Graph: without the residuals' correlation file an FYI box says
// so; after a run the window draws the file's autocorrelations as bars by
// lag with the two confidence bounds.
TEST_F(GraphWindows, TheAutocorrelationWindowDrawsTheRunsAcfFile) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openSet(w, replies, appPath("AIRLINE.ASC"));
    w.mnu_ACF_Graph->trigger();
    const auto before = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before.back().title.toStdString(), "FYI");
    EXPECT_EQ(before.back().text.toStdString(), "AIRLINE.ACF does not exist and graph cannot be made.\r\n\r\n");
    EXPECT_EQ(w.findChild<frmACF*>("frmACF"), nullptr);

    vxtest::runSet(w, replies, appPath("AIRLINE.ASC"));
    w.mnu_ACF_Graph->trigger();
    auto* window = w.findChild<frmACF*>("frmACF");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    const GraphControl& graph = *window->Graph1;
    EXPECT_EQ(graph.NumSets(), 3) << "the window opens with its graph";
    EXPECT_EQ(graph.GraphTitle().toStdString(), " ACF Data - AIRLINE");
    window->Command1->click();
    const vxtest::Block b = vxtest::correlationBlock(appPath("AIRLINE.ACF"), 1);
    ASSERT_GT(b.lags, 6);
    EXPECT_EQ(graph.NumSets(), 3);
    EXPECT_EQ(graph.NumPoints(), b.lags);
    EXPECT_EQ(graph.GraphTitle().toStdString(), " ACF Data - AIRLINE");
    EXPECT_EQ(graph.LeftTitle().toStdString(), "ACF");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Lag");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "ACF");
    EXPECT_EQ(graph.LegendText(2), b.level + "% Confidence Level");
    EXPECT_TRUE(graph.isSpikes(1));
    EXPECT_FALSE(graph.isSpikes(2));
    for (int k = 1; k <= b.lags; ++k) {
        const double bound = b.multiplier * b.error[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(graph.value(1, k), b.value[static_cast<std::size_t>(k - 1)], 1e-12) << "lag " << k;
        EXPECT_NEAR(graph.value(2, k), bound, 1e-12) << "lag " << k;
        EXPECT_NEAR(graph.value(3, k), -bound, 1e-12) << "lag " << k;
    }
    // The bar of lag 1 in its colour halfway between zero and its value.
    const QImage picture = vxtest::grab(*window, "window-acf");
    const QPointF top = graph.pointPosition(graph.rect(), 1, b.value[0]), zero = graph.pointPosition(graph.rect(), 1, 0);
    EXPECT_TRUE(vxtest::colourNear(picture, (top + zero) / 2, GraphControl::paletteColor(graph.ColorData(1))));
    window->Command2->click();
    EXPECT_FALSE(window->isVisible());

    // The set opened again is not yet run: the earlier run's file is not its.
    replies.file(appPath("AIRLINE.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    ASSERT_TRUE(exists("AIRLINE.ACF"));
    w.mnu_ACF_Graph->trigger();
    const auto after = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().text.toStdString(), "AIRLINE.ACF does not exist and graph cannot be made.\r\n\r\n");
    const auto* again = w.findChild<frmACF*>("frmACF");
    EXPECT_TRUE(!again || !again->isVisible());
    w.close();
}

// "FVs & Actuals Used In Final Model": the output and the chosen input,
// each as its history and its future part on one time axis, from the
// problem set's values; the Test menu opens the same window.
TEST_F(GraphWindows, ActualsAgainstTheFutureValuesOfTheChosenInput) {
    const vxtest::InputSet set = vxtest::writeInputSet(appPath("STORESRD.ASC"));
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("STORESRD.ASC"));
    vxtest::expectNoMessageButTheSetAsideNotice(replies);
    const std::size_t messages = replies.shown(forms::DialogKind::Message).size();

    // Opened from the Test menu: the output alone is refused at OK.
    replies.modal([&](QDialog& window) {
        auto& plot = dynamic_cast<frmPlotForeFV&>(window);
        EXPECT_EQ(plot.windowTitle(), "Plot Forecast Values Used In Final Model");
        // The run's inputs: PRICE and the interventions it added.
        EXPECT_EQ(plot.AvailSer->count(), wbData().iNumFVSeries - 1);
        EXPECT_EQ(plot.AvailSer->findItems("PRICE", Qt::MatchExactly).size(), 1);
        ASSERT_EQ(plot.SelSer->count(), 1);
        EXPECT_EQ(plot.SelSer->item(0)->text().trimmed(), "SALES");
        EXPECT_FALSE(plot.SSCommand2->isEnabled());
        plot.SSCommand3->click();
        EXPECT_TRUE(plot.isVisible()) << "the window stays open";
        vxtest::grab(plot, "window-plot-future-values");
        plot.SSCommand4->click();
    });
    w.mnu_plot_future_values->trigger();
    EXPECT_EQ(replies.pending(), 0);
    auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), messages + 1);
    EXPECT_EQ(shown.back().text.toStdString(), "You must select an input series \r\rbefore you can plot.\r\r");
    EXPECT_EQ(w.findChild<frmPlotForeFV*>("frmPlotForeFV"), nullptr) << "Cancel unloads it";

    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<frmPlotForeFV&>(window);
        plot.AvailSer->findItems("PRICE", Qt::MatchExactly).front()->setSelected(true);
        plot.SSCommand1->click();
        EXPECT_TRUE(plot.SSCommand2->isEnabled());
        plot.SSCommand3->click();
    });
    choose(w, "FVs & Actuals Used In Final Model");
    EXPECT_EQ(replies.pending(), 0);
    const GraphControl& graph = *w.Graph1;
    const int H = static_cast<int>(set.price.size()), F = static_cast<int>(set.futurePrice.size());
    ASSERT_EQ(graph.NumSets(), 4);
    ASSERT_EQ(graph.NumPoints(), H + F);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals And Future Values Used In Final Model");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "SALES Act.");
    EXPECT_EQ(graph.LegendText(2).toStdString(), "SALES FV");
    EXPECT_EQ(graph.LegendText(3).toStdString(), "PRICE Act.");
    EXPECT_EQ(graph.LegendText(4).toStdString(), "PRICE FV");
    for (int p = 1; p <= H; ++p) {
        EXPECT_NEAR(graph.value(1, p), set.sales[static_cast<std::size_t>(p - 1)], 1e-9) << p;
        EXPECT_NEAR(graph.value(3, p), set.price[static_cast<std::size_t>(p - 1)], 1e-9) << p;
        EXPECT_TRUE(graph.isEmptyPoint(2, p) && graph.isEmptyPoint(4, p)) << p;
    }
    for (int p = H + 1; p <= H + F; ++p) {
        EXPECT_NEAR(graph.value(4, p), set.futurePrice[static_cast<std::size_t>(p - H - 1)], 1e-9) << p;
        EXPECT_TRUE(graph.isEmptyPoint(1, p) && graph.isEmptyPoint(3, p)) << p;
        EXPECT_FALSE(graph.isEmptyPoint(2, p)) << p;
    }
    EXPECT_EQ(graph.LabelText(H + 1).toStdString(), "2016/1");
    const QImage picture(appPath("FOREFV.JPG"));
    ASSERT_FALSE(picture.isNull());
    for (const auto& [s, p, v] : {std::tuple{1, 10, set.sales[9]}, std::tuple{4, H + 3, set.futurePrice[2]}})
        EXPECT_TRUE(vxtest::colourNear(picture, graph.pointPosition(picture.rect(), p, v),
                                       GraphControl::paletteColor(graph.ColorData(s))))
            << "set " << s << " point " << p;
    vxtest::grab(*w.Graph1, "graph-future-values-plot");
    w.close();
}

// Test > Plot Diferences opens the historical plot window; its differences
// option draws the period-to-period changes of the chosen series as lines,
// and two series with the scatter style as points, the first series'
// changes against the second's.
TEST_F(GraphWindows, DifferencesOfTheChosenSeriesAsLinesAndAsAScatter) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    openSet(w, replies, copyFixture("SALES.ASC"));
    const SpreadGrid& grid = *w.fpSpread1;
    const auto column = [&](const char* name) {
        for (int c = 1; c <= grid.MaxCols(); ++c)
            if (grid.cellText(c, 0).trimmed() == name) return c;
        return 0;
    };
    const int N = vxmain().objSeriesProperties().NumberOfObservations();
    const auto change = [&](const char* name, int t) { return grid.cellValue(column(name), t + 1) - grid.cellValue(column(name), t); };
    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<PlotValues&>(window);
        plot.AvailSer->findItems("SALES", Qt::MatchExactly).front()->setSelected(true);
        plot.SSCommand1->click();
        plot.SSCommand3->click();
    });
    showGraphTab(w);
    const GraphControl& graph = *w.Graph1;

    replies.modal(differencesOfSalesAndPrice(false));
    // The differencing window that follows refuses a power of 0 and is then
    // cancelled: the first differences stay, and the refusal ends with the window.
    replies.modal([](QDialog& window) {
        auto& diff = dynamic_cast<frmDifferences&>(window);
        diff.txtBackOrderPowers->setText("0");
        diff.SSCommand1->click();
        EXPECT_TRUE(vxmain().bExit);
        diff.SSCommand2->click();
    });
    w.mnbu_Plot_Differences->trigger();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_FALSE(plotSelection().bPlotCanceled);
    ASSERT_EQ(graph.NumSets(), 2);
    ASSERT_EQ(graph.NumPoints(), N - 1);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Differences");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "SALES Diff.");
    EXPECT_EQ(graph.LegendText(2).toStdString(), "PRICE Diff.");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2010/2") << "the first change is the second observation's";
    for (int t = 1; t <= N - 1; ++t) {
        EXPECT_NEAR(graph.value(1, t), change("SALES", t), 1e-9) << t;
        EXPECT_NEAR(graph.value(2, t), change("PRICE", t), 1e-9) << t;
    }
    const QImage lines(appPath("DIFF.JPG"));
    ASSERT_FALSE(lines.isNull());
    EXPECT_TRUE(vxtest::colourNear(lines, graph.pointPosition(lines.rect(), 4, change("SALES", 4)),
                                   GraphControl::paletteColor(graph.ColorData(1))));
    vxtest::grab(*w.Graph1, "graph-differences");

    replies.modal(differencesOfSalesAndPrice(true));
    choose(w, "Plot Historical Values");
    EXPECT_EQ(replies.pending(), 0);
    ASSERT_TRUE(graph.isScatter());
    ASSERT_EQ(graph.NumPoints(), N - 1);
    EXPECT_EQ(graph.LeftTitle().toStdString(), "SALES Series");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "PRICE Series");
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Differences  Periods From 2010/2 To 2010/12(Seasonality:12)");
    double xMin = 1e9, xMax = -1e9;
    for (int t = 1; t <= N - 1; ++t) {
        EXPECT_NEAR(graph.value(1, t), change("SALES", t), 1e-9) << t;
        EXPECT_NEAR(graph.XValue(t), change("PRICE", t), 1e-9) << t;
        xMin = std::min(xMin, change("PRICE", t));
        xMax = std::max(xMax, change("PRICE", t));
    }
    EXPECT_NEAR(graph.XMin(), xMin, 1e-9);
    EXPECT_NEAR(graph.XMax(), xMax, 1e-9);
    const QImage points(appPath("DIFF.JPG"));
    ASSERT_FALSE(points.isNull());
    EXPECT_TRUE(vxtest::colourNear(points, graph.pointPosition(points.rect(), change("PRICE", 3), change("SALES", 3)),
                                   GraphControl::paletteColor(graph.ColorData(1))));
    vxtest::grab(*w.Graph1, "graph-differences-scatter");
    w.close();
}

namespace {

// The differencing window, as a person fills it in: the number of
// operators by its arrows, the powers typed.
void fillDifferencing(frmDifferences& window, int operators, const char* powers) {
    window.udOperators->setValue(operators);
    window.udOperators_Change();
    window.txtBackOrderPowers->setText(QString::fromLatin1(powers));
}

// STORES.ASC run (36 monthly observations of SALES, ADVERT and PRICE from
// 2015/1, with future values of the inputs), the Graph tab in view.
class Differencing : public GraphWindows {
protected:
    void SetUp() override {
        GraphWindows::SetUp();
        copyFixture(QStringLiteral("STORES.ASC"));
        w = std::make_unique<frmtamberly>();
        openAndRun(*w, replies, appPath("STORES.ASC"));
        ASSERT_GT(wbData().iMOdelP(1), 0) << "the run forecast";
        showGraphTab(*w);
    }
    void TearDown() override {
        if (w) w->close();
        GraphWindows::TearDown();
    }
    std::vector<double> sales() const {
        std::vector<double> x;
        for (int t = 1; t <= N; ++t) x.push_back(w->fpSpread1->cellValue(1, t));
        return x;
    }
    static constexpr int N = 36;
    forms::ScriptedReplies replies;
    std::unique_ptr<frmtamberly> w;
};

}  // namespace

// Test > Plot Diferences: after the first differences of SALES and PRICE the
// differencing window takes SALES through (1 - B)(1 - B^12); the graph then
// holds those values, computed here from the grid, from observation 14 on.
TEST_F(Differencing, TheWindowPlotsTheFirstSeriesAfterItsOperators) {
    replies.modal(differencesOfSalesAndPrice(false));
    replies.modal([](QDialog& window) {
        auto& diff = dynamic_cast<frmDifferences&>(window);
        EXPECT_EQ(diff.txtOperators->text(), "1");
        EXPECT_TRUE(diff.txtOperators->isReadOnly());
        fillDifferencing(diff, 2, "1, 12");
        vxtest::grab(diff, "differencing-window");
        diff.SSCommand1->click();
    });
    const std::size_t messages = replies.shown(forms::DialogKind::Message).size();
    w->mnbu_Plot_Differences->trigger();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), messages) << "the powers were accepted";

    const std::vector<double> x = sales();
    const GraphControl& graph = *w->Graph1;
    ASSERT_EQ(graph.NumSets(), 1);
    ASSERT_EQ(graph.NumPoints(), N - 13);
    EXPECT_EQ(graph.LegendText(1).toStdString(), "SALES Diff.");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2016/2") << "observation 14, the first value of both operators";
    for (int t = 13; t < N; ++t) {
        const double expected = (x[t] - x[t - 1]) - (x[t - 12] - x[t - 13]);
        EXPECT_NEAR(graph.value(1, t - 12), expected, 1e-9) << "observation " << t + 1;
    }
    const std::vector<std::vector<double>>& work = plotSelection().dPlotWork;
    ASSERT_EQ(work.size(), 4u);
    ASSERT_EQ(work[1].size(), static_cast<std::size_t>(N)) << "the observations, not the run's forecast periods too";
    EXPECT_EQ(work[1][0], kMissingPoint);
    EXPECT_NEAR(work[1][1], x[1] - x[0], 1e-9);
    EXPECT_EQ(work[2][12], kMissingPoint) << "before the second operator's start";
    EXPECT_EQ(work[3][N - 1], kMissingPoint) << "no third operator";
    const QImage image(appPath("DIFF.JPG"));
    ASSERT_FALSE(image.isNull());
    vxtest::grab(*w->Graph1, "graph-differencing");
}

// What the window accepts and refuses, for the 36 observations of SALES.
TEST_F(Differencing, TheWindowChecksTheOperatorsAndTheirPowers) {
    const QString needed2 = QStringLiteral("Since you have indicated there is a total of 2 Differencing Operator(s), "
                                           "you must enter a like number of Differencing Back Order Powers.\r\r");
    const QString needed1 = QStringLiteral("Since you have indicated there is a total of 1 Differencing Operator(s), "
                                           "you must enter a like number of Differencing Back Order Powers.\r\r");
    const QString positive = QStringLiteral("All Back Order Powers must be positive integers from 1 to 104.\r\r");
    const QString tooMany =
        QStringLiteral("Total Back Order Powers for a series cannot exceed the Number of Observations 36\r\r");
    const struct {
        int operators;
        const char* powers;
        QString refusal;  // empty: accepted
        QStringList entries;
    } cases[] = {
        {2, "1, 12", {}, {"1", "12"}},
        {3, "1;2 3", {}, {"1", "2", "3"}},
        {1, "104", tooMany, {"104"}},
        {2, "12, 24", tooMany, {"12", "24"}},
        {2, "12, 23", {}, {"12", "23"}},
        {2, "1, 12,", needed2, {"1", "12"}},
        {1, "", needed1, {}},
        {1, "0", positive, {"0"}},
        {1, "105", positive, {"105"}},
        {1, "1.5", needed1, {"1"}},
        {2, "1.5", positive, {"1", "5"}},
        {2, "1-4", positive, {"1", "4"}},
        {0, "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.powers) + " with " + std::to_string(c.operators));
        frmDifferences window(*w->fpSpread1, w.get());
        window.show();
        fillDifferencing(window, c.operators, c.powers);
        const std::size_t before = replies.shown(forms::DialogKind::Message).size();
        window.SSCommand1->click();
        const auto messages = replies.shown(forms::DialogKind::Message);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(messages.size(), before);
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_FALSE(vxmain().bExit);
        } else {
            ASSERT_EQ(messages.size(), before + 1);
            EXPECT_EQ(messages.back().text, c.refusal);
            EXPECT_TRUE(vxmain().bExit);
            EXPECT_TRUE(window.isVisible()) << "the window stays for a correction";
        }
        QStringList entries;
        for (const QString& e : window.sBackOrderPowers)
            if (!e.isEmpty()) entries << e;
        EXPECT_EQ(entries, c.entries);
    }
}

// No operator: the powers box is emptied, greyed and left alone; OK keeps
// the series itself and changes no stage.
TEST_F(Differencing, NoOperatorDisablesThePowers) {
    frmDifferences window(*w->fpSpread1, w.get());
    window.show();
    window.txtBackOrderPowers->setText("12");
    fillDifferencing(window, 0, "");
    EXPECT_FALSE(window.txtBackOrderPowers->isEnabled());
    EXPECT_TRUE(window.txtBackOrderPowers->text().isEmpty());
    fillDifferencing(window, 1, "1");
    EXPECT_TRUE(window.txtBackOrderPowers->isEnabled());
    fillDifferencing(window, 0, "");
    plotSelection().SelSer = QStringList{"SALES"};
    window.SSCommand1->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const std::vector<std::vector<double>>& work = plotSelection().dPlotWork;
    ASSERT_EQ(work.size(), 4u);
    const std::vector<double> x = sales();
    ASSERT_EQ(work[0].size(), x.size());
    for (std::size_t t = 0; t < x.size(); ++t) EXPECT_NEAR(work[0][t], x[t], 1e-9) << t;
    for (double v : work[1]) EXPECT_EQ(v, kMissingPoint);
    // Shown again, the window starts afresh.
    window.show();
    EXPECT_EQ(window.txtOperators->text(), "1");
    EXPECT_TRUE(window.txtBackOrderPowers->isEnabled());
}

namespace {

// The tab in view and its graph, as the main window shows them.
void expectGraphTabShows(frmtamberly& w, const char* title, int sets, const char* screen) {
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()).toStdString(), "Graph");
    EXPECT_TRUE(w.Graph1->isVisible());
    EXPECT_EQ(w.Graph1->GraphTitle().toStdString(), title);
    EXPECT_EQ(w.Graph1->NumSets(), sets);
    vxtest::grab(w, screen);
}

}  // namespace

// Test > Plot Future Values from the Historical Data tab: the window's OK
// draws the chosen input beside the output on the Graph tab.
TEST_F(GraphWindows, TheTestMenusFutureValuesPlotDrawsOnTheGraphTab) {
    vxtest::writeInputSet(appPath("STORESRD.ASC"));
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("STORESRD.ASC"));
    for (int i = 0; i < w.MainTab->Tabs(); ++i)
        if (w.MainTab->TabCaption(i) == "Historical Data") w.MainTab->setTab(i);
    w.MainTab_Click();
    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<frmPlotForeFV&>(window);
        plot.AvailSer->findItems("PRICE", Qt::MatchExactly).front()->setSelected(true);
        plot.SSCommand1->click();
        plot.SSCommand3->click();
    });
    w.mnu_plot_future_values->trigger();
    EXPECT_EQ(replies.pending(), 0);
    expectGraphTabShows(w, "Actuals And Future Values Used In Final Model", 4, "test-menu-future-values");
    EXPECT_EQ(w.Graph1->LegendText(3).toStdString(), "PRICE Act.");
    w.close();
}

// Test > Plot Diferences on a set just opened, the Graph tab never shown:
// the plot window asks once, and the differences stand on the Graph tab.
TEST_F(GraphWindows, TheTestMenusDifferencesPlotDrawsOnTheGraphTab) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    openSet(w, replies, copyFixture("SALES.ASC"));
    int windows = 0;
    replies.modal([&windows](QDialog& window) {
        ++windows;
        differencesOfSalesAndPrice(false)(window);
    });
    replies.modal([](QDialog& window) { dynamic_cast<frmDifferences&>(window).SSCommand2->click(); });
    w.mnbu_Plot_Differences->trigger();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(windows, 1);
    expectGraphTabShows(w, "Differences", 2, "test-menu-differences");
    EXPECT_EQ(w.Graph1->LegendText(1).toStdString(), "SALES Diff.");
    w.close();
}

// The same on a set of one series, which the plot window never asks about:
// the differencing window takes the series, and its first differences stand
// on the Graph tab.
TEST_F(GraphWindows, TheTestMenusDifferencesPlotOfASingleSeries) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openSet(w, replies, appPath("AIRLINE.ASC"));
    replies.modal([](QDialog& window) {
        auto& diff = dynamic_cast<frmDifferences&>(window);
        fillDifferencing(diff, 1, "1");
        diff.SSCommand1->click();
    });
    w.mnbu_Plot_Differences->trigger();
    EXPECT_EQ(replies.pending(), 0);
    expectGraphTabShows(w, "Differences", 1, "test-menu-differences-one-series");
    EXPECT_EQ(w.Graph1->LegendText(1).toStdString(), "AIRLINE Diff.");
    const SpreadGrid& grid = *w.fpSpread1;
    const int N = vxmain().objSeriesProperties().NumberOfObservations();
    ASSERT_EQ(w.Graph1->NumPoints(), N - 1);
    for (int t = 1; t < N; ++t)
        EXPECT_NEAR(w.Graph1->value(1, t), grid.cellValue(1, t + 1) - grid.cellValue(1, t), 1e-9) << t;
    w.close();
}

// With /DEV every Test menu item either does its command or is greyed.
TEST_F(GraphWindows, TestMenuItemsWithoutACommandAreGreyed) {
    frmtamberly w;
    w.Form_Load();
    for (QAction* item : {w.mnu_Test_Run, w.mnu_test_Options, w.mnu_Area_Graph})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    for (QAction* item : {w.mnu_ACF_Graph, w.mnu_plot_future_values, w.mnbu_Plot_Differences, w.mnu_test_showtab,
                          w.mnu_test_Show_Form1, w.mnu_test_hidetab, w.test_recon})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // ShowTab writes the main graph's picture as a test image.
    w.mnu_test_showtab->trigger();
    EXPECT_FALSE(QImage(appPath("GRAPHTEST.JPG")).isNull());
    w.close();
}

// A middle-button press (press state 4) on a graph ends its tracking: the
// line goes and the pointer waits in the screen's corner; Graph1 stands
// shown at its place again. Other buttons change nothing.
TEST_F(GraphWindows, AMiddlePressEndsTheTrackingOfTheGraph) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    w.mnu_view_DPInfo->setChecked(true);
    choose(w, "Actuals & Forecasts");
    GraphControl& graph = *w.Graph1;
    const QPoint at = graph.pointPosition(graph.rect(), 10, graph.value(1, 10)).toPoint();
    ASSERT_FALSE(hover(w, 10, graph.value(1, 10)).isEmpty());
    const int left = graph.x();

    QCursor::setPos(200, 200);
    QTest::mousePress(&graph, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&graph, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(graph.trackingLineShown()) << "a left press keeps the line";
    EXPECT_EQ(QCursor::pos(), QPoint(200, 200));

    QTest::mousePress(&graph, Qt::MiddleButton, Qt::NoModifier, at);
    EXPECT_FALSE(graph.trackingLineShown());
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
    EXPECT_TRUE(graph.isVisible());
    EXPECT_EQ(graph.x(), left) << "shown again at its place";
    QTest::mouseRelease(&graph, Qt::MiddleButton, Qt::NoModifier, at);
    EXPECT_FALSE(hover(w, 12, graph.value(1, 12)).isEmpty()) << "the next move tracks again";

    // The actuals graph panel: the pointer goes to the corner as well.
    QCursor::setPos(200, 200);
    QTest::mousePress(w.Graph3, Qt::MiddleButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
}

// The what-if graph tracks as the Graph tab's does, with the forecast of
// the point under the mouse; leaving its plot only hides the window, which
// comes back where the person put it. A middle press collapses the graph.
TEST_F(GraphWindows, TheWhatIfGraphTracksItsForecasts) {
    copyFixture(QStringLiteral("STORES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("STORES.ASC"));
    w.show();
    w.mnu_view_DPInfo->setChecked(true);
    WorkbenchData& d = wbData();
    QString tab = QStringLiteral("WhatIf");
    w.tabManager->selectTab(tab);
    QTreeWidgetItem* baseGraph = node(*w.TreeView2, 3);
    ASSERT_NE(baseGraph, nullptr);
    w.TreeView2->setCurrentItem(baseGraph);
    w.TreeView2_Click();
    GraphControl& graph = *w.Graph2;
    ASSERT_TRUE(graph.isVisible());
    ASSERT_EQ(w.objGraph->CtrolGraphRefObj, &graph);

    for (const int k : {1, 3}) {
        SCOPED_TRACE(k);
        const QString text = hover(w, k, d.dForecasts(k), &graph);
        ASSERT_FALSE(text.isEmpty()) << "the window is shown";
        EXPECT_NEAR(numberAfter(text, "Forecasts "), d.dForecasts(k), 5e-9) << text.toStdString();
        EXPECT_TRUE(graph.trackingLineShown());
    }
    keepWithPointWindow(w, "window-data-point-information-whatif");
    QWidget& info = *w.dataPointInfo();
    // Over the what-if graph's top right, on the screen.
    EXPECT_TRUE(graph.rect().contains(graph.mapFromGlobal(info.mapToGlobal(QPoint(info.width() / 2, 0)))));
    const QPoint placed = info.pos() + QPoint(-40, 30);  // where the person dragged it
    info.move(placed);

    QTest::mouseMove(&graph, QPoint(2, graph.height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(info.isVisible());
    EXPECT_FALSE(graph.trackingLineShown());
    ASSERT_FALSE(hover(w, 2, d.dForecasts(2), &graph).isEmpty());
    // Hidden, not unloaded: not put back (the window system may shift the
    // frame by a pixel or two).
    EXPECT_LE((info.pos() - placed).manhattanLength(), 4) << info.pos().x() << "," << info.pos().y();

    QTest::mousePress(&graph, Qt::MiddleButton, Qt::NoModifier, QPoint(graph.width() / 2, graph.height() / 2));
    EXPECT_EQ(graph.width(), graph.minimumWidth());
    EXPECT_FALSE(graph.trackingLineShown());
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
}
