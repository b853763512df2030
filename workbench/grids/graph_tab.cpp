// The Graph case of the tab switch on the main window's controls.
#include <QAction>
#include <QComboBox>

#include "common/controls/twips.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/grids/graph_view.h"
#include "workbench/grids/problem_grids.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Where the chooser stands while the Graph view shows, in twips.
constexpr double kChooserLeft = 240;

}  // namespace

// Binds the Graph view to the main window's controls. The callbacks hold references to the form
// and the manager and are used only while showGraphView runs, so the panel can live on the stack.
// tabname is passed through by reference because a restart rewrites it.
GraphCase selectGraphTab(clTabManager& manager, QString& tabname) {
    frmtamberly& form = *manager.formRefObj;
    GraphViewPanel panel;
    panel.Combo1 = form.Combo1;
    panel.fpSpread1 = manager.gridRefObj;
    panel.fpRetainedData = manager.GridRetainedDataRefObj;
    panel.showPrint = [&form] { form.mnu_file_print->setVisible(true); };
    panel.showTabOf = [&manager](const QString& caption) {
        TabStrip& tabs = *manager.tabRefObj;
        // When the current tab already has this caption it stays, even if an earlier tab has the
        // same one; otherwise the first match is set, and an unknown caption changes nothing.
        if (tabs.TabCaption(tabs.Tab()) == caption) return;
        for (int i = 0; i < tabs.Tabs(); ++i) {
            if (tabs.TabCaption(i) != caption) continue;
            tabs.setTab(i);
            return;
        }
    };
    panel.ShowTabs = [&manager] { manager.ShowTabs(); };
    panel.selectTab = [&manager](QString& caption) { manager.selectTab(caption); };
    panel.showChooser = [&form] {
        twips::setLeft(*form.Combo1, kChooserLeft);
        form.Combo1->setVisible(true);
    };
    panel.focusWindow = [&form] { form.setFocus(); };
    return showGraphView(panel, tabname);
}
