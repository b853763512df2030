// The Graph tab after a run of the example problem set, as a forecaster
// uses it: every graph of the chooser is drawn, its image file is written,
// and the plotted values lie in the image where the run's values say.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <map>
#include <string>

#include "common/forecast/frmProgress.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/graph_checks.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/main/frmtamberly.h"

namespace {

using GraphTab = vxtest::WorkbenchTest;

using vxtest::colourNear;

struct Sample {
    int set;       // the set whose colour the point has
    int point;     // point number on the graph
    double value;  // the run's value there
};

// Where the forecast line leaves the history: the forecast set, the last
// point of the history and its value.
struct Join {
    int set;
    int point;
    double value;
};

struct Kind {
    const char* entry;   // the chooser's text
    const char* image;   // the image file it writes
    const char* screen;  // screenshot name
    int sets;
    const char* title;   // start of the graph title
    const char* bottom;  // the horizontal axis' title
    std::vector<const char*> legends;
};

}  // namespace

TEST_F(GraphTab, EveryGraphOfTheExampleIsDrawnAndWrittenWhereTheValuesSay) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    // The graphs are checked over the whole example: without this the
    // constancy test sets the untransformed series' early years aside.
    vxtest::writeFile(appPath("NOPARCON.ZMT").toStdString(), "\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    vxtest::runSet(w, replies, path);
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);

    const WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1), fitted = d.iMOdelP(5);
    const int H = d.DataProp(5) - n;
    ASSERT_GT(n, 0);
    ASSERT_EQ(d.iMOdelP(8), 3 * n) << "the example's run returns limits";
    ASSERT_GT(fitted, 0);
    // The switch to the Graph tab drew the default choice already.
    EXPECT_EQ(w.Combo1->currentText(), "Actuals, Fit & Forecasts");
    EXPECT_TRUE(exists("ACCFF.JPG"));

    const auto actual = [&](int i) { return d.dHistDataCopy((d.DataProp(1) - 1) * d.DataProp(5) + i); };
    const auto forecast = [&](int k) { return d.dForecasts(k); };
    const auto lower = [&](int k) { return d.dForecasts(n + k); };
    const auto upper = [&](int k) { return d.dForecasts(2 * n + k); };
    // Where the fit lies over the actuals only one colour shows: sample the
    // actuals where the two differ most.
    int apart = 2;
    for (int i = 2; i < fitted; ++i)
        if (std::fabs(actual(i) - d.dFitted(i)) > std::fabs(actual(apart) - d.dFitted(apart))) apart = i;
    const std::vector<std::pair<Kind, std::vector<Sample>>> kinds = {
        {{"Actuals, Fit & Forecasts", "ACCFF.JPG", "graph-actuals-fit-forecasts", 5,
          "Actuals, Fit, Forecasts, Lower & Upper Limits - AIRLINE", "Periods 1949/1 to 1962/6(Seasonality of 12)", {"Actuals", "Fit", "Upper Limit", "Forecasts", "Lower Limit"}},
         {{1, apart, actual(apart)}, {2, fitted - 3, d.dFitted(fitted - 3)},
          {3, fitted + n, upper(n)}, {4, fitted + 1, forecast(1)}, {5, fitted + n, lower(n)}}},
        {{"Actuals & Forecasts", "ACTFORE.JPG", "graph-actuals-forecasts", 4, "Actuals and Forecasts - AIRLINE", "Periods 1949/1 to 1962/6(Seasonality of 12)",
          {"Actuals", "Upper Limit", "Forecasts", "Lower Limit"}},
         {{1, 1, actual(1)}, {1, H, actual(H)}, {2, H + n / 2, upper(n / 2)}, {3, H + n, forecast(n)}, {4, H + 2, lower(2)}}},
        {{"Actuals & Forecasts-NL", "ACTFORENL.JPG", "graph-actuals-forecasts-nl", 2,
          "Actuals and Forecasts(No limits) - AIRLINE", "Periods 1949/1 to 1962/6(Seasonality of 12)", {"Actuals", "Forecasts"}},
         {{1, 30, actual(30)}, {1, H - 1, actual(H - 1)}, {2, H + 1, forecast(1)}, {2, H + n, forecast(n)}}},
        {{"Fit & Forecasts", "FITFORE.JPG", "graph-fit-forecasts", 4, "Fit and Forecasts - AIRLINE", "Periods 1949/1 to 1962/6(Seasonality of 12)",
          {"Fit", "Upper Limit", "Forecasts", "Lower Limit"}},
         {{1, 20, d.dFitted(20)}, {2, fitted + n, upper(n)}, {3, fitted + 6, forecast(6)}, {4, fitted + n, lower(n)}}},
        {{"Plot Historical Values", "ACT.JPG", "graph-historical-values", 1, "Actuals - AIRLINE", "Periods 1949/1 to 1960/12(Seasonality of 12)", {}},
         {{1, 1, actual(1)}, {1, 60, actual(60)}, {1, H, actual(H)}}},
    };
    // The forecasts go on from the last actual (the last fit without actuals).
    const std::map<std::string, Join> joins = {
        {"Actuals, Fit & Forecasts", {4, fitted, actual(fitted)}},
        {"Actuals & Forecasts", {3, H, actual(H)}},
        {"Actuals & Forecasts-NL", {2, H, actual(H)}},
        {"Fit & Forecasts", {3, fitted, d.dFitted(fitted)}},
    };
    for (const auto& [kind, samples] : kinds) {
        SCOPED_TRACE(kind.entry);
        const int index = w.Combo1->findText(QLatin1String(kind.entry));
        ASSERT_GE(index, 1) << "offered by the chooser";
        QFile::remove(appPath(kind.image));
        w.Combo1->setCurrentIndex(index);
        w.Combo1_Click();
        ASSERT_FALSE(vxmain().bExit);
        EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);

        const GraphControl& graph = *w.Graph1;
        EXPECT_TRUE(graph.isVisible());
        EXPECT_EQ(graph.NumSets(), kind.sets);
        EXPECT_TRUE(graph.GraphTitle().startsWith(QLatin1String(kind.title))) << graph.GraphTitle().toStdString();
        EXPECT_EQ(graph.BottomTitle().toStdString(), kind.bottom);
        for (int s = 1; s <= static_cast<int>(kind.legends.size()); ++s)
            EXPECT_EQ(graph.LegendText(s).toStdString(), kind.legends[s - 1]) << "set " << s;
        EXPECT_EQ(graph.LabelText(1).toStdString(), "1949/1");

        const QImage picture(appPath(kind.image));
        ASSERT_FALSE(picture.isNull()) << kind.image;
        EXPECT_EQ(picture.size(), graph.size());
        for (const Sample& sample : samples) {
            const QPointF at = graph.pointPosition(picture.rect(), sample.point, sample.value);
            const int colour = graph.ColorData(sample.set);
            EXPECT_TRUE(colourNear(picture, at, GraphControl::paletteColor(colour)))
                << "set " << sample.set << " point " << sample.point << " value " << sample.value;
        }
        if (const auto join = joins.find(kind.entry); join != joins.end()) {
            const Join& j = join->second;
            const QPointF at = graph.pointPosition(picture.rect(), j.point + 0.3, 0.7 * j.value + 0.3 * forecast(1));
            EXPECT_TRUE(colourNear(picture, at, GraphControl::paletteColor(graph.ColorData(j.set))))
                << "the forecast line joins point " << j.point;
        }
        vxtest::grab(*w.Graph1, kind.screen);
    }
    w.close();
}

TEST_F(GraphTab, BeforeARunTheGraphTabPlotsTheSeriesChosenInThePlotWindow) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    replies.file(copyFixture("SALES.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<PlotValues&>(window);
        EXPECT_EQ(plot.windowTitle(), "Plot Historical Values");
        for (const char* name : {"SALES", "PRICE"}) {  // one at a time: the list takes single selections
            plot.AvailSer->findItems(name, Qt::MatchExactly).front()->setSelected(true);
            plot.SSCommand1->click();
        }
        plot.SSCommand3->click();
    });
    for (int i = 0; i < w.MainTab->Tabs(); ++i)
        if (w.MainTab->TabCaption(i) == "Graph") w.MainTab->setTab(i);
    w.MainTab_Click();
    EXPECT_EQ(replies.pending(), 0) << "the plot window was shown";
    EXPECT_EQ(w.Combo1->currentText(), "Plot Historical Values");
    const GraphControl& graph = *w.Graph1;
    ASSERT_EQ(graph.NumSets(), 2);
    EXPECT_EQ(graph.LegendText(1).toStdString(), "SALES") << "in the order chosen";
    EXPECT_EQ(graph.LegendText(2).toStdString(), "PRICE");
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 2010/1 to 2010/12(Seasonality of 12)");
    const QImage picture(appPath("ACT.JPG"));
    ASSERT_FALSE(picture.isNull());
    const SpreadGrid& grid = *w.fpSpread1;
    const int price = grid.cellText(1, 0).trimmed() == "PRICE" ? 1 : 2;
    for (int point : {2, 7}) {
        const QPointF at = graph.pointPosition(picture.rect(), point, grid.cellValue(price, point));
        EXPECT_TRUE(colourNear(picture, at, GraphControl::paletteColor(graph.ColorData(2)))) << "PRICE at " << point;
    }
    vxtest::grab(*w.Graph1, "graph-historical-two-series");

    // Choosing again: the graph drawn stays on screen while the plot window is open.
    bool shownUnderWindow = false;
    replies.modal([&](QDialog& window) {
        shownUnderWindow = w.Graph1->isVisible();
        auto& plot = dynamic_cast<PlotValues&>(window);
        plot.AvailSer->findItems("SALES", Qt::MatchExactly).front()->setSelected(true);
        plot.SSCommand1->click();
        plot.SSCommand3->click();
    });
    w.Combo1_Click();
    EXPECT_EQ(replies.pending(), 0) << "the plot window was shown";
    EXPECT_TRUE(shownUnderWindow);
    EXPECT_TRUE(w.Graph1->isVisible());
    w.close();
}

// An observation of 1e308 among ordinary ones: the Graph tab draws it with
// labels that fit, and its image is written.
TEST_F(GraphTab, AnExtremeObservationIsPlottedWithinTheImage) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    const QString path = copyFixture("SALES.ASC");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("\n104\r\n", "\n1e308\r\n");  // the second observation of SALES
    vxtest::writeFile(path.toStdString(), text.toStdString());
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    replies.modal([](QDialog& window) {
        auto& plot = dynamic_cast<PlotValues&>(window);
        plot.AvailSer->findItems("SALES", Qt::MatchExactly).front()->setSelected(true);
        plot.SSCommand1->click();
        plot.SSCommand3->click();
    });
    for (int i = 0; i < w.MainTab->Tabs(); ++i)
        if (w.MainTab->TabCaption(i) == "Graph") w.MainTab->setTab(i);
    w.MainTab_Click();
    EXPECT_EQ(replies.pending(), 0) << "the plot window was shown";
    const QImage picture(appPath("ACT.JPG"));
    ASSERT_FALSE(picture.isNull());
    const GraphControl& graph = *w.Graph1;
    ASSERT_EQ(graph.NumSets(), 1);
    ASSERT_EQ(graph.value(1, 2), 1e308) << graph.isEmptyPoint(1, 2);
    const QPointF top = graph.pointPosition(picture.rect(), 2, 1e308);
    EXPECT_TRUE(picture.rect().contains(top.toPoint()));
    EXPECT_TRUE(colourNear(picture, top, GraphControl::paletteColor(graph.ColorData(1))));
    EXPECT_GT(graph.pointPosition(picture.rect(), 12, 0).x() - graph.pointPosition(picture.rect(), 1, 0).x(), 600)
        << "the value labels leave the plot its width";
    w.close();
}
