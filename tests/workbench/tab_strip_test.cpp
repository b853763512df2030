// The main window's tabs as a person meets them: one row of captions that
// stays put when clicked, and no work-area control drawn over the captions,
// whatever tabs a run shows and however the window is sized.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>
#include <vector>

#include "common/foundation/clSeriesProperties.h"
#include "common/help/BrowserView.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/graph_checks.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/dialogs/SeriesProp.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// The example set copied into the test's folder, and the window at a desktop size.
class TabStripWindow : public vxtest::WorkbenchTest {
protected:
    QString airline() {
        const QString path = appPath("AIRLINE.ASC");
        QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
        return path;
    }
    static void showAtDesktopSize(frmtamberly& w) {
        w.Form_Load();
        w.resize(1280, 800);
        w.show();
    }
    // The window after one run of the example.
    void runAirline(frmtamberly& w, forms::ScriptedReplies& replies) {
        showAtDesktopSize(w);
        vxtest::runSet(w, replies, airline());
    }
};

void press(QWidget& widget, QPoint at) {
    QMouseEvent down(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&widget, &up);
}

TEST(TabStrip, TenCaptionsTakeOneRowThatStaysWhenClicked) {
    vxtest::qtApp();
    TabStrip strip;
    for (const char* caption : {"Historical Data", "Future Values", "Retained Data", "Auxiliaries", "Graph", "Model",
                                "Reports", "WhatIf", "Adjusted", "Interventions"})
        strip.addTab(QLatin1String(caption));
    strip.resize(1200, 600);
    strip.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(strip.Rows(), 1);
    QTabBar& bar = *strip.captions();
    std::vector<QRect> before;
    for (int i = 0; i < strip.Tabs(); ++i) {
        before.push_back(bar.tabRect(i));
        EXPECT_EQ(before.back().top(), before.front().top()) << i;
    }
    std::vector<int> previous;
    QObject::connect(&strip, &TabStrip::Click, [&](int p) { previous.push_back(p); });
    press(bar, bar.tabRect(6).center());
    EXPECT_EQ(strip.Tab(), 6);
    ASSERT_EQ(previous, std::vector<int>{0});
    for (int i = 0; i < strip.Tabs(); ++i) EXPECT_EQ(bar.tabRect(i), before[static_cast<std::size_t>(i)]) << i;

    // A setting from code moves the tab without a click event; a disabled tab takes no click.
    strip.setTab(2);
    EXPECT_EQ(previous.size(), 1u);
    strip.setTabEnabled(4, false);
    press(bar, bar.tabRect(4).center());
    EXPECT_EQ(strip.Tab(), 2);
    // Hiding the current tab hands its place to the first visible one.
    strip.setTabVisible(0, false);
    strip.setTabVisible(2, false);
    EXPECT_EQ(strip.Tab(), 1);
    EXPECT_EQ(previous.size(), 1u);

    // Too narrow for every caption: still one row, with scroll buttons.
    strip.resize(400, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(strip.Rows(), 1);
    EXPECT_TRUE(bar.usesScrollButtons());
    EXPECT_LE(bar.height(), strip.TabHeight());
}

// The captions a person can see: each shown tab has a width and stands
// right after the shown tab before it, with no gap; a hidden tab takes no room.
void expectCaptionsSideBySide(const TabStrip& strip, const char* when) {
    const QTabBar& bar = *strip.captions();
    int right = -1;
    for (int i = 0; i < strip.Tabs(); ++i) {
        if (!strip.TabVisible(i)) continue;
        const QRect r = bar.tabRect(i);
        EXPECT_GT(r.width(), 20) << when << ": " << strip.TabCaption(i).toStdString();
        if (right >= 0) {
            EXPECT_EQ(r.left(), right + 1) << when << ": gap before " << strip.TabCaption(i).toStdString();
        }
        right = r.right();
    }
}

// The shown and hidden tabs of a series of changes made while the strip is
// not on screen, as a run makes them behind its progress window.
TEST(TabStrip, TabsShownWhileOffScreenHaveTheirWidthWhenItShows) {
    vxtest::qtApp();
    struct Change {
        int tab;
        bool visible;
    };
    const struct {
        const char* what;
        std::vector<Change> changes;
    } cases[] = {
        {"shown, then an already hidden one hidden again", {{3, true}, {5, true}, {6, true}, {9, false}}},
        {"hidden and shown again, then a hidden one hidden", {{3, false}, {3, true}, {7, false}}},
        {"one hidden after others were shown", {{3, true}, {5, true}, {4, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TabStrip strip;
        for (const char* caption : {"Historical Data", "Future Values", "Retained Data", "Auxiliaries", "Graph", "Model",
                                    "Reports", "WhatIf", "Adjusted", "Interventions"})
            strip.addTab(QLatin1String(caption));
        for (int tab : {1, 2, 3, 5, 6, 7, 8, 9}) strip.setTabVisible(tab, false);
        strip.resize(1200, 600);
        strip.show();
        QCoreApplication::processEvents();
        strip.hide();
        for (const Change& change : c.changes) strip.setTabVisible(change.tab, change.visible);
        strip.show();
        QCoreApplication::processEvents();
        expectCaptionsSideBySide(strip, c.what);
    }
}

// Every visible control on the strip's page stands below the captions.
void expectNothingOverTheCaptions(frmtamberly& w, const char* when) {
    const QRect captions = w.MainTab->captions()->geometry();
    for (QWidget* child : w.MainTab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == w.MainTab->captions() || !child->isVisible()) continue;
        EXPECT_FALSE(child->geometry().intersects(captions))
            << when << ": " << child->objectName().toStdString() << " at " << child->y();
    }
}

TEST_F(TabStripWindow, AfterARunNoTabPageCoversTheCaptions) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    runAirline(w, replies);
    // The strip as the run leaves it: the results' tabs are there to click.
    for (const char* tab : {"Auxiliaries", "Graph", "Model", "Reports"}) {
        int index = 0;
        while (index < w.MainTab->Tabs() && w.MainTab->TabCaption(index) != QLatin1String(tab)) ++index;
        EXPECT_TRUE(w.MainTab->TabVisible(index)) << tab;
    }
    QCoreApplication::processEvents();
    expectCaptionsSideBySide(*w.MainTab, "after the first run");
    vxtest::grab(w, "tabs-after-run");
    // As after a run of a set with future values whose model found pulses.
    for (const char* tab : {"Future Values", "Interventions"}) w.tabManager->EnableTab(QLatin1String(tab), true);
    int shownTabs = 0;
    for (int i = 0; i < w.MainTab->Tabs(); ++i) shownTabs += w.MainTab->TabVisible(i) ? 1 : 0;
    ASSERT_GT(shownTabs, 4) << "more tabs than one row of four";
    // First at the size the run left, then as the person resizes the window.
    for (const QSize size : {QSize(), QSize(900, 700), QSize(1600, 1000), QSize(1280, 800)}) {
        if (size.isValid()) w.resize(size);
        QCoreApplication::processEvents();
        for (int i = 0; i < w.MainTab->Tabs(); ++i) {
            if (!w.MainTab->TabVisible(i)) continue;
            QString caption = w.MainTab->TabCaption(i);
            w.MainTab->setTab(i);
            w.MainTab_Click();
            QCoreApplication::processEvents();
            expectNothingOverTheCaptions(w, caption.toLatin1().constData());
        }
    }
    QString graph = "Graph";
    w.tabManager->selectTab(graph);
    w.Combo1->setCurrentIndex(w.Combo1->findText("Adjustable Forecasts"));
    if (w.Combo1->currentIndex() >= 0) {
        w.tabManager->selectTab(graph);
        expectNothingOverTheCaptions(w, "Adjustable Forecasts");
    }
    expectCaptionsSideBySide(*w.MainTab, "with future values and interventions");
    // The end of the series at full width, as the graph's pop-up menu offers it.
    // Actuals and forecasts alone: the example is modelled in logs, and its fit
    // is handed back on the model's scale.
    w.tabManager->selectTab(graph);
    w.Combo1->setCurrentIndex(w.Combo1->findText("Actuals & Forecasts"));
    ASSERT_GE(w.Combo1->currentIndex(), 0);
    w.Combo1_Click();
    const double wholeBottom = w.Graph1->axisValueMin();
    w.Graph1->setShownPeriods(48);
    // The value axis spans the periods in view, which lie far above the first years.
    EXPECT_LT(wholeBottom, 150);
    EXPECT_GT(w.Graph1->axisValueMin(), 250);
    // The caption names those periods: the last 48 months up to the last forecast.
    EXPECT_EQ(w.Graph1->BottomTitle().toStdString(), "Periods 1958/7 to 1962/6(Seasonality of 12)");
    vxtest::grab(*w.Graph1, "graph-last-periods");
    w.Graph1->setShownPeriods(0);
    EXPECT_EQ(w.Graph1->BottomTitle().toStdString(), "Periods 1949/1 to 1962/6(Seasonality of 12)");
}

}  // namespace

namespace {

// A run whose rules wizard is cancelled leaves the page the person was on.
TEST_F(TabStripWindow, ACancelledWizardShowsThePageAgain) {
    const QString path = airline();
    forms::ScriptedReplies replies;
    frmtamberly w;
    showAtDesktopSize(w);
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    ASSERT_TRUE(w.fpSpread1->isVisible());
    replies.modal([](QDialog& window) { dynamic_cast<frmWizard1&>(window).cmdNav_Click(1); });
    replies.message(forms::vbYes);  // "Are you sure that you want to cancel?"
    w.mnu_forecast_run->trigger();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Historical Data");
    EXPECT_TRUE(w.fpSpread1->isVisible()) << "the data grid is shown again";
    EXPECT_TRUE(w.fraSeriesProperties->isVisible());
    w.close();
}

// File > New cancelled in Series Properties, after a run on the Reports
// tab: the strip selects Historical Data and the window shows that tab's
// data, not the report pane the person was reading.
TEST_F(TabStripWindow, ACancelledNewShowsTheDataOfTheTabItSelects) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    runAirline(w, replies);
    QString reports = "Reports";
    w.tabManager->selectTab(reports);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.WebBrowser1->isVisible());
    vxmain().objSeriesProperties().Dirty = false;
    replies.message(forms::vbOK);  // the advice on the frequency
    replies.modal([](QDialog& dialog) { static_cast<SeriesProp&>(dialog).cmdCancel->click(); });
    w.mnu_File_New_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Historical Data");
    EXPECT_FALSE(w.WebBrowser1->isVisible()) << "the report pane under the Historical Data tab";
    EXPECT_FALSE(w.TreeView1->isVisible());
    EXPECT_TRUE(w.fpSpread1->isVisible()) << "the previous set's data";
    EXPECT_TRUE(w.fraSeriesProperties->isVisible());
    vxtest::grab(w, "new-cancelled");
    w.close();
}

}  // namespace
