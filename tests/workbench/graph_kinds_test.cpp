// The graphs a forecaster judges a model by, after whole runs through the
// server: residuals, correlations with their confidence band, forecasts,
// retained values against forecasts, future values and the scatter of two
// series. Each graph holds what the run's files say and its image shows it.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTextStream>
#include <cmath>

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
#include "workbench/dialogs/PlotValues.h"
#include "workbench/graph/cGraph.h"
#include "workbench/main/frmtamberly.h"

namespace {

using GraphKinds = vxtest::WorkbenchTest;
using vxtest::Block;
using vxtest::correlationBlock;
using vxtest::fittedResiduals;
using vxtest::startUpRows;

struct Sample {
    int set, point;
    double value;
};

// Draws the chooser's entry `entry`; false when it is not offered or failed.
void choose(frmtamberly& w, const char* entry) {
    const int index = w.Combo1->findText(QLatin1String(entry));
    ASSERT_GE(index, 1) << entry << " offered";
    w.Combo1->setCurrentIndex(index);
    w.Combo1_Click();
    ASSERT_FALSE(vxmain().bExit);
}

// Every sample in the control and at its place in the image file.
void expectSamples(const GraphControl& graph, const QString& imageFile, const std::vector<Sample>& samples) {
    const QImage picture(imageFile);
    ASSERT_FALSE(picture.isNull()) << imageFile.toStdString();
    for (const Sample& s : samples) {
        EXPECT_FALSE(graph.isEmptyPoint(s.set, s.point)) << "set " << s.set << " point " << s.point;
        EXPECT_NEAR(graph.value(s.set, s.point), s.value, 1e-9 * (1 + std::fabs(s.value)))
            << "set " << s.set << " point " << s.point;
        const QPointF at = graph.pointPosition(picture.rect(), s.point, s.value);
        EXPECT_TRUE(vxtest::colourNear(picture, at, GraphControl::paletteColor(graph.ColorData(s.set))))
            << "set " << s.set << " point " << s.point << " value " << s.value;
    }
}

// The example with its hundredth month raised by 150: the log model the
// example takes keeps no intervention of its own, and the cleansed graph
// needs one.
void prepareExample(const vxtest::WorkbenchTest& t) {
    std::istringstream in(vxtest::readFile(vxtest::fixture("../../examples/AIRLINE.ASC")));
    std::string text;
    int row = 0;
    for (std::string line; std::getline(in, line); ++row)
        text += (row == 13 + 99 ? " " + std::to_string(std::stoi(line) + 150) : line) + "\n";
    vxtest::writeFile(t.appPath("AIRLINE.ASC").toStdString(), text);
    vxtest::writeFile(t.appPath("SEED.ZMT").toStdString(), "12345\n");
    vxtest::writeFile(t.appPath("NOPARCON.ZMT").toStdString(), "\n");
}

// The run's rules with the variance stage off, and the power test with it:
// the raised month's growing swing would take the log too, and this test
// reads the levels model's cleansed values.
void levelsRules(const vxtest::WorkbenchTest& t) {
    const std::string on = "DISCRETE CHANGE TEST FOR VARIANCE                 |   1";
    std::string rules = vxtest::readFile(t.appPath("ENGINE.CND").toStdString());
    rules.replace(rules.find(on), on.size(), on.substr(0, on.size() - 1) + "0");
    vxtest::writeFile(t.appPath("ENGINE.ZMT").toStdString(), rules);
}

// Opens the workbench at a fixed size and runs the set at `path` through
// the server.
void openAndRun(frmtamberly& w, forms::ScriptedReplies& replies, const QString& path) {
    w.Form_Load();
    w.resize(1280, 800);
    vxtest::runSet(w, replies, path);
}

}  // namespace

TEST_F(GraphKinds, ResidualCleansedAndForecastGraphsOfTheExampleHoldTheRunsValues) {
    prepareExample(*this);
    levelsRules(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);
    const WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1), H = d.DataProp(5) - n;
    const std::vector<double> csv = fittedResiduals(appPath("FITTED.CSV"));
    ASSERT_EQ(static_cast<int>(csv.size()), H) << "one residual per observation";
    ASSERT_EQ(d.iMOdelP(6), H);
    ASSERT_EQ(d.iMOdelP(8), 3 * n);
    const auto actual = [&](int i) { return d.dHistDataCopy((d.DataProp(1) - 1) * d.DataProp(5) + i); };
    const auto residual = [&](int i) { return csv[static_cast<std::size_t>(i - 1)]; };
    const GraphControl& graph = *w.Graph1;

    choose(w, "Residuals");
    EXPECT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.NumPoints(), H);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Residuals - AIRLINE");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 1949/1 to 1960/12(Seasonality of 12)");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "Residuals");
    EXPECT_EQ(graph.LabelText(15).toStdString(), "1950/3");
    double low = 0, high = 0;
    for (double r : csv) low = std::min(low, r), high = std::max(high, r);
    EXPECT_LT(low, 0) << "residuals lie on both sides of zero";
    EXPECT_GT(high, 0);
    // The axis is centred on zero and reaches the farthest residual.
    EXPECT_NEAR(graph.YMax(), std::max(-low, high), 1e-9);
    EXPECT_NEAR(graph.YMin(), -graph.YMax(), 1e-12);
    expectSamples(graph, appPath("RES.JPG"), {{1, 15, residual(15)}, {1, 60, residual(60)}, {1, H, residual(H)}});
    vxtest::grab(*w.Graph1, "graph-residuals");

    choose(w, "Actuals & Residuals");
    EXPECT_EQ(graph.NumSets(), 2);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals And Residuals - AIRLINE");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "Actuals");
    EXPECT_EQ(graph.LegendText(2).toStdString(), "Residuals");
    expectSamples(graph, appPath("ACTRES.JPG"),
                  {{1, 30, actual(30)}, {1, H, actual(H)}, {2, 40, residual(40)}, {2, 130, residual(130)}});
    vxtest::grab(*w.Graph1, "graph-actuals-residuals");

    ASSERT_GT(d.iMOdelP(7), 0) << "the example's run returns its cleansed values";
    // The start-up values of the seasonal difference have no fit to draw.
    const int startUp = startUpRows(appPath("FITTED.CSV"));
    EXPECT_GT(startUp, 12);
    const std::pair<const char*, int> fitSets[] = {{"Actuals, Fit & Forecasts", 2}, {"Fit & Forecasts", 1}};
    for (const auto& [entry, set] : fitSets) {
        SCOPED_TRACE(entry);
        choose(w, entry);
        for (int i = 1; i <= startUp; ++i) EXPECT_TRUE(graph.isEmptyPoint(set, i)) << i;
        EXPECT_FALSE(graph.isEmptyPoint(set, startUp + 1));
        if (set == 2) { EXPECT_FALSE(graph.isEmptyPoint(1, 1)) << "the actuals stay"; }
    }

    choose(w, "Actuals & Cleansed Data");
    EXPECT_EQ(graph.NumSets(), 2);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals and Cleansed Data - AIRLINE");
    EXPECT_EQ(graph.LegendText(2).toStdString(), "Cleansed Data");
    // The cleansed values differ from the actuals where the run found outliers.
    int apart = 1;
    for (int i = 1; i <= H; ++i)
        if (std::fabs(actual(i) - d.dAdjusted(i)) > std::fabs(actual(apart) - d.dAdjusted(apart))) apart = i;
    expectSamples(graph, appPath("ACTOUT.JPG"), {{1, apart, actual(apart)}, {2, apart, d.dAdjusted(apart)}});
    vxtest::grab(*w.Graph1, "graph-actuals-cleansed");

    choose(w, "Forecasts");
    EXPECT_EQ(graph.NumSets(), 3);
    EXPECT_EQ(graph.NumPoints(), n);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Forecasts, Lower and Upper Limits - AIRLINE");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 1961/1 to 1962/6(Seasonality of 12)");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "1961/1") << "the calendar goes on after the history";
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(graph.LegendText(s).toStdString(), (std::vector<std::string>{"Upper Limit", "Forecasts", "Lower Limit"})[s - 1]);
    expectSamples(graph, appPath("FORE.JPG"),
                  {{1, n, d.dForecasts(3 * n)}, {2, 1, d.dForecasts(1)}, {2, n / 2, d.dForecasts(n / 2)}, {3, n, d.dForecasts(2 * n)}});
    vxtest::grab(*w.Graph1, "graph-forecasts");
    w.close();
}

// The example as it is, modelled in logs with a pulse of about -0.104 at
// 1960/3: its cleansed value there is the month's 419 with the pulse taken
// out on the log scale, 419 e^0.104, about 465; the other months keep their
// values, and the run writes the table of adjusted values as a levels run does.
TEST_F(GraphKinds, TheCleansedDataOfALoggedModelTakeItsPulsesOutOnTheLogScale) {
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), appPath("AIRLINE.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    vxtest::expectNoMessageButTheSetAsideNotice(replies);
    const WorkbenchData& d = wbData();
    const int H = d.DataProp(5) - d.iMOdelP(1);
    ASSERT_EQ(H, 144);
    ASSERT_EQ(d.iMOdelP(7), H) << "a logged run returns its cleansed values";
    const auto actual = [&](int i) { return d.dHistDataCopy((d.DataProp(1) - 1) * d.DataProp(5) + i); };
    const int march1960 = 11 * 12 + 3;
    ASSERT_EQ(actual(march1960), 419);
    EXPECT_NEAR(d.dAdjusted(march1960), 465, 3);
    int apart = 0;
    for (int i = 1; i <= H; ++i)
        if (std::fabs(d.dAdjusted(i) - actual(i)) > 1e-6) ++apart;
    EXPECT_GE(apart, 1);
    EXPECT_LE(apart, 12) << "pulses move their own months only";
    choose(w, "Actuals & Cleansed Data");
    const GraphControl& graph = *w.Graph1;
    expectSamples(graph, appPath("ACTOUT.JPG"), {{1, march1960, 419}, {2, march1960, d.dAdjusted(march1960)}});
    vxtest::grab(*w.Graph1, "graph-actuals-cleansed-logged");
    EXPECT_TRUE(exists("AIRLINE.ADJ") || exists("ADJUSTED.TXT")) << "the table of adjusted values is written";
    w.close();
}

// The workbench's run leaves the correlation files of the residuals and of
// the series itself in the application folder; the graphs are drawn from
// them, the correlations as spikes from zero.
TEST_F(GraphKinds, CorrelationGraphsShowTheAcfFilesWithTheirConfidenceBand) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);
    for (const char* file : {"AIRLINE.ACF", "AIRLINE.AC1"}) ASSERT_TRUE(exists(file)) << file;

    struct Case {
        const char *entry, *file, *image, *screen, *title, *axis;
        int block;
    };
    const Case cases[] = {
        {"ACF Residuals", "AIRLINE.ACF", "ACF.JPG", "graph-acf-residuals", "ACF Residuals - AIRLINE", "ACF", 1},
        {"PACF Residuals", "AIRLINE.ACF", "PACF.JPG", "graph-pacf-residuals", "PACF Residuals - AIRLINE", "PACF", 2},
        {"ACF Originals", "AIRLINE.AC1", "ACF1.JPG", "graph-acf-originals", "ACF Originals - AIRLINE", "ACF", 1},
        {"PACF Originals", "AIRLINE.AC1", "PACF1.JPG", "graph-pacf-originals", "PACF Originals - AIRLINE", "PACF", 2},
    };
    const GraphControl& graph = *w.Graph1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        choose(w, c.entry);
        const Block b = correlationBlock(appPath(c.file), c.block);
        ASSERT_GT(b.lags, 6);
        EXPECT_EQ(graph.NumSets(), 3);
        EXPECT_EQ(graph.NumPoints(), b.lags);
        EXPECT_EQ(graph.GraphTitle().toStdString(), c.title);
        EXPECT_EQ(graph.BottomTitle(), QStringLiteral("Lags  1 to %1").arg(b.lags));
        EXPECT_EQ(graph.LeftTitle().toStdString(), c.axis);
        EXPECT_EQ(graph.LegendText(2).toStdString(), c.axis);
        EXPECT_EQ(graph.LegendText(1), b.level + QStringLiteral("% Confidence Level"));
        EXPECT_EQ(graph.LabelText(7).toStdString(), "7");
        EXPECT_TRUE(graph.isSpikes(2));
        EXPECT_FALSE(graph.isSpikes(1) || graph.isSpikes(3)) << "the band's edges are lines";
        for (int k = 1; k <= b.lags; ++k) {
            const double edge = b.multiplier * b.error[static_cast<std::size_t>(k - 1)];
            EXPECT_NEAR(graph.value(2, k), b.value[static_cast<std::size_t>(k - 1)], 1e-12) << "lag " << k;
            EXPECT_NEAR(graph.value(3, k), edge, 1e-12) << "lag " << k;
            EXPECT_NEAR(graph.value(1, k), -edge, 1e-12) << "lag " << k;
        }
        const std::size_t last = static_cast<std::size_t>(b.lags - 1);
        expectSamples(graph, appPath(c.image),
                      {{2, 1, b.value[0]}, {2, b.lags, b.value[last]}, {3, 2, b.multiplier * b.error[1]},
                       {1, b.lags - 1, -b.multiplier * b.error[last - 1]}});
        vxtest::grab(*w.Graph1, c.screen);
    }
    w.close();
}


TEST_F(GraphKinds, RetainedFutureAndScatterGraphsOfASetWithAnInput) {
    const vxtest::InputSet set = vxtest::writeInputSet(appPath("STORESRD.ASC"));
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("STORESRD.ASC"));
    vxtest::expectNoMessageButTheSetAsideNotice(replies);
    const WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1);
    ASSERT_EQ(n, 6);
    const GraphControl& graph = *w.Graph1;

    choose(w, "Retained Data & Forecasts");
    const int sets = d.iMOdelP(8) == 3 * n ? 4 : 2;
    EXPECT_EQ(graph.NumSets(), sets);
    EXPECT_EQ(graph.NumPoints(), n);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Retained Data & Forecasts - SALES");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "Retained Data");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 2016/1 to 2016/6(Seasonality of 12)");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2016/1") << "the first period after the history";
    std::vector<Sample> samples;
    // The retained values where the forecast line does not cover them.
    for (int i = 1; i <= n; ++i)
        if (std::fabs(set.retainedSales[static_cast<std::size_t>(i - 1)] - d.dForecasts(i)) > 0.5)
            samples.push_back({1, i, set.retainedSales[static_cast<std::size_t>(i - 1)]});
    EXPECT_GE(samples.size(), 3u);
    samples.push_back({sets == 4 ? 3 : 2, 2, d.dForecasts(2)});
    if (sets == 4) samples.push_back({2, n, d.dForecasts(3 * n)});
    expectSamples(graph, appPath("RDFORE.JPG"), samples);
    vxtest::grab(*w.Graph1, "graph-retained-forecasts");

    // The future values: no chooser entry draws them; the graph object does.
    w.objGraph = std::make_shared<cGraph>();
    w.objGraph->gFV = true;
    w.CreateGraph();
    ASSERT_FALSE(vxmain().bExit);
    EXPECT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.NumPoints(), 6);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Future Values - SALES");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 2016/1 to 2016/6(Seasonality of 12)");
    EXPECT_EQ(graph.LegendText(1).toStdString(), "PRICE");
    samples.clear();
    for (int r = 1; r <= 6; ++r) samples.push_back({1, r, set.futurePrice[static_cast<std::size_t>(r - 1)]});
    expectSamples(graph, appPath("FV.JPG"), samples);
    vxtest::grab(*w.Graph1, "graph-future-values");

    // The scatter of SALES (chosen first, vertical) against PRICE.
    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<PlotValues&>(window);
        for (const char* name : {"SALES", "PRICE"}) {
            plot.AvailSer->findItems(name, Qt::MatchExactly).front()->setSelected(true);
            plot.SSCommand1->click();
        }
        plot.Style[1]->click();
        plot.SSCommand3->click();
    });
    choose(w, "Plot Historical Values");
    EXPECT_EQ(replies.pending(), 0);
    ASSERT_TRUE(graph.isScatter());
    const int H = static_cast<int>(set.sales.size());
    ASSERT_EQ(graph.NumPoints(), H);
    EXPECT_EQ(graph.BottomTitle().toStdString(), "PRICE Series");
    EXPECT_EQ(graph.LeftTitle().toStdString(), "SALES Series");
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Periods From 2012/1 To 2015/12(Seasonality:12)");
    EXPECT_DOUBLE_EQ(graph.XMin(), *std::min_element(set.price.begin(), set.price.end()));
    EXPECT_DOUBLE_EQ(graph.XMax(), *std::max_element(set.price.begin(), set.price.end()));
    EXPECT_DOUBLE_EQ(graph.YMin(), *std::min_element(set.sales.begin(), set.sales.end()));
    EXPECT_DOUBLE_EQ(graph.YMax(), *std::max_element(set.sales.begin(), set.sales.end()));
    const QImage picture(appPath("ACT.JPG"));
    ASSERT_FALSE(picture.isNull());
    const QColor colour = GraphControl::paletteColor(graph.ColorData(1));
    int gaps = 0;
    for (int p = 1; p <= H; ++p) {
        const auto at = [&](int q) {
            return graph.pointPosition(picture.rect(), set.price[static_cast<std::size_t>(q - 1)], set.sales[static_cast<std::size_t>(q - 1)]);
        };
        EXPECT_NEAR(graph.XValue(p), set.price[static_cast<std::size_t>(p - 1)], 1e-12);
        EXPECT_NEAR(graph.value(1, p), set.sales[static_cast<std::size_t>(p - 1)], 1e-12);
        EXPECT_TRUE(vxtest::colourNear(picture, at(p), colour)) << "point " << p;
        // Points, no lines: halfway to the next point far enough away is blank.
        if (p == H) continue;
        const QPointF a = at(p), b = at(p + 1);
        if (std::hypot(a.x() - b.x(), a.y() - b.y()) < 40) continue;
        EXPECT_FALSE(vxtest::colourNear(picture, (a + b) / 2, colour)) << "between points " << p << " and " << p + 1;
        ++gaps;
    }
    EXPECT_GT(gaps, 5);
    vxtest::grab(*w.Graph1, "graph-scatter");
    w.close();
}

// Every entry the chooser offers after the example's run either draws a
// graph with values or says why it cannot: none leaves an empty graph or
// the previous one on screen as if it were drawn.
TEST_F(GraphKinds, EveryEntryOfTheChooserDrawsOrSaysWhyNot) {
    prepareExample(*this);
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);
    for (int index = 1; index < w.Combo1->count(); ++index) {
        const QString entry = w.Combo1->itemText(index);
        SCOPED_TRACE(entry.toStdString());
        // The adjustable forecasts draw into a graph of their own; the one
        // looked at starts empty, so a graph left from the entry before fails.
        GraphControl& graph = entry == QLatin1String("Adjustable Forecasts") ? *w.Graph4 : *w.Graph1;
        graph.resetAll();
        graph.setNumSets(0);
        const std::size_t before = replies.shown(forms::DialogKind::Message).size();
        w.Combo1->setCurrentIndex(index);
        w.Combo1_Click();
        ASSERT_FALSE(vxmain().bExit);
        const auto messages = replies.shown(forms::DialogKind::Message);
        if (messages.size() > before) {
            EXPECT_TRUE(messages.back().text.contains(entry)) << messages.back().text.toStdString();
            EXPECT_EQ(graph.NumSets(), 0) << "no graph of another kind stays on screen";
            continue;
        }
        ASSERT_GT(graph.NumSets(), 0);
        int values = 0;
        for (int p = 1; p <= graph.NumPoints(); ++p) values += graph.isEmptyPoint(1, p) ? 0 : 1;
        EXPECT_GT(values, 0) << "set 1 holds values";
        EXPECT_FALSE(graph.GraphTitle().isEmpty());
    }
    w.close();
}

// The settings a person sets in the graph's property dialog are saved for
// the kind shown, kept for its next drawing, and come back after the
// workbench is started again: the colours and dashes. Titles come back only
// until the next problem set is opened, as the edited marks last that long.
TEST_F(GraphKinds, SavedGraphSettingsComeBackAfterARestart) {
    prepareExample(*this);
    {
        forms::ScriptedReplies replies;
        frmtamberly w;
        openAndRun(w, replies, appPath("AIRLINE.ASC"));
        choose(w, "Actuals & Residuals");
        EXPECT_EQ(w.Graph1->ColorData(2), 3) << "the default style";
        replies.modal([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("title")->setText("Airline passengers and residuals");
            dialog.findChild<QSpinBox*>("colour2")->setValue(13);
            dialog.findChild<QCheckBox*>("dashed2")->setChecked(true);
            dialog.accept();
        });
        w.Graph1->showProperties();
        EXPECT_EQ(replies.pending(), 0);
        EXPECT_TRUE(exists("ACTRES.GSP"));
        EXPECT_TRUE(wbData().bGraphEdited(9 + 1));
        choose(w, "Residuals");
        choose(w, "Actuals & Residuals");
        EXPECT_EQ(w.Graph1->GraphTitle().toStdString(), "Airline passengers and residuals");
        EXPECT_EQ(w.Graph1->ColorData(2), 13);
        EXPECT_TRUE(w.Graph1->isDashed(2));
        w.close();
    }
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("AIRLINE.ASC"));
    choose(w, "Actuals & Residuals");
    EXPECT_EQ(w.Graph1->ColorData(2), 13);
    EXPECT_TRUE(w.Graph1->isDashed(2));
    EXPECT_FALSE(w.Graph1->isDashed(1));
    EXPECT_EQ(w.Graph1->GraphTitle().toStdString(), "Actuals And Residuals - AIRLINE");
    // The residuals in the saved colour, dashed: most of a few points show it.
    const QImage picture(appPath("ACTRES.JPG"));
    int shown = 0;
    for (int p = 60; p < 70; ++p)
        shown += vxtest::colourNear(picture, w.Graph1->pointPosition(picture.rect(), p, wbData().dResiduals(p)),
                                    GraphControl::paletteColor(13));
    EXPECT_GE(shown, 6);
    w.close();
}

namespace {

// A daily set (seasonality 7) from week 1, day 1: the output VISITS with a
// weekly pattern, 70 observations and 7 forecasts.
void writeDailySet(const QString& path) {
    static const double week[] = {120, 135, 140, 150, 170, 90, 80};
    std::uint32_t state = 77;
    QStringList lines{"0", "0", "0", "1", "7", "1", "1", "70", "0", "0", "7", "VISITS", "0"};
    for (int t = 0; t < 70; ++t) {
        state = state * 1664525u + 1013904223u;
        lines << QString::number(week[t % 7] + 0.3 * t + 10 * (static_cast<double>(state >> 8) / 16777216.0 - 0.5), 'f', 2);
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
}

}  // namespace

TEST_F(GraphKinds, DailyResidualAndForecastGraphsCountWeeksAndDays) {
    writeDailySet(appPath("VISITS.ASC"));
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    openAndRun(w, replies, appPath("VISITS.ASC"));
    vxtest::expectNoMessageButTheSetAsideNotice(replies);
    const WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1), H = d.DataProp(5) - n;
    ASSERT_EQ(n, 7);
    const std::vector<double> csv = fittedResiduals(appPath("FITTED.CSV"));
    ASSERT_EQ(static_cast<int>(csv.size()), H);
    const GraphControl& graph = *w.Graph1;

    choose(w, "Residuals");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "1/1");
    EXPECT_EQ(graph.LabelText(9).toStdString(), "2/2");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 1/1 to 10/7(Seasonality of 7)");
    expectSamples(graph, appPath("RES.JPG"), {{1, H - 20, csv[static_cast<std::size_t>(H - 21)]}, {1, H, csv.back()}});
    vxtest::grab(*w.Graph1, "graph-daily-residuals");

    choose(w, "Forecasts");
    EXPECT_EQ(graph.LabelText(1).toStdString(), "11/1") << "the week after the history";
    EXPECT_EQ(graph.LabelText(7).toStdString(), "11/7");
    std::vector<Sample> samples;
    const int forecastSet = graph.NumSets() == 3 ? 2 : 1;
    for (int k = 1; k <= n; ++k) samples.push_back({forecastSet, k, d.dForecasts(k)});
    expectSamples(graph, appPath("FORE.JPG"), samples);
    vxtest::grab(*w.Graph1, "graph-daily-forecasts");
    w.close();
}
