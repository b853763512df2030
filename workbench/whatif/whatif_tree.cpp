// The scenario tree of the what-if area: each node's view or command, the
// highlight of both trees, and the what-if values the person changes.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/whatif/whatif_views.h"

namespace {

const QString kTitle = QStringLiteral("What If Values");

// Node `p` bold on green, the other nodes at 2..8 and 10..16 plain; 1 and 9 keep their look.
void highlight(QTreeWidget& tree, int p) {
    const int count = nodeCount(tree);
    for (int i = 2; i <= std::min(count, 16); ++i) {
        if (i == 9 || (i == 16 && count != 16)) continue;
        style(node(tree, i), i == p ? Look::Green : Look::Plain);
    }
}

// Steps of the instruction list: those in `green` highlighted, the others of `from`..`to` plain.
void steps(QTreeWidget& list, int from, int to, std::initializer_list<int> green) {
    for (int i = from; i <= to; ++i)
        style(node(list, i), std::find(green.begin(), green.end(), i) != green.end() ? Look::Green : Look::Plain);
}

// False for a position beyond the end of the tree, so TreeView2_Click can test all positions even
// after the tree has shrunk to five nodes.
bool selected(QTreeWidget& tree, int p) {
    const int count = nodeCount(tree);
    if (p > count || (p == 16 && count != 16)) return false;
    QTreeWidgetItem* n = node(tree, p);
    return n && n->isSelected();
}

// Takes back a click whose command was declined or has nothing to work on, so the node does not
// stay selected.
void deselect(QTreeWidget& tree, int p) {
    if (QTreeWidgetItem* n = node(tree, p)) n->setSelected(false);
}

int ask(const QString& text) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(text + QStringLiteral("\r\n"), forms::vbYesNo, kTitle);
    // The answer is copied out before the box is released, because `box` is only a reference to an
    // object that vxmain() owns.
    const int answer = box.Response;
    vxmain().releaseMsgBox();
    return answer;
}

void tell(const QString& text) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(text + QStringLiteral("\r\n"), forms::vbOKOnly, kTitle);
    vxmain().releaseMsgBox();
}

// Removes the change colour that fpSpecifiedValues_Change leaves. Starts at 1, so header row and
// column 0 keep their format, and the block is cut to the grid's own size when the caller's is
// larger.
void whiteBlock(SpreadGrid& values, int rows, int cols) {
    for (int c = 1; c <= std::min(cols, values.MaxCols()); ++c)
        for (int r = 1; r <= std::min(rows, values.MaxRows()); ++r) {
            CellFormat f = values.cellFormat(c, r);
            f.backColor = 255 + 255 * 256 + 255 * 65536;
            values.setCellFormat(c, r, f);
        }
}

}  // namespace

// Runs one command for the selected node, chosen by its position in the tree and not by its key.
// Adding or moving a node therefore shifts the meaning of every position after it.
void frmtamberly::TreeView2_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("TreeView2_Click"));
    if (m.bTrace) Trace(QStringLiteral("frmtamberly"), QStringLiteral("TreeView2_Click"), QStringLiteral("Entering TreeView2"));
    // Cleared on every click, headings included, so at most one of the three is set once a graph
    // branch has run.
    d.bWhatIfBaseGraph = d.bWhatIfScenarioGraph = d.bWhatIfAllGraph = false;
    QTreeWidget& tree = *TreeView2;
    QTreeWidget& list = *TreeView3;
    // The what-if graphs: drawn into Graph2 by a new graph object of one kind.
    const auto drawWhatIfGraph = [&](bool cGraph::*kind) {
        Graph2->setVisible(false);
        Graph2->resetAll();
        Graph2->drawGraph();
        const QCursor pointer = cursor();
        setCursor(Qt::WaitCursor);
        // A fresh object for each drawing, so a kind flag set for an earlier graph cannot still be
        // on beside the new one.
        objGraph = std::make_shared<cGraph>();
        objGraph->CtrolGraphRefObj = Graph2;
        plotSelection().bPlotOption = false;
        (*objGraph).*kind = true;
        objGraph->ActualsGrid = fpSpread1;
        CreateGraph();
        forms::DoEvents();
        // The pointer is restored before the exit test, so both ways out of the lambda leave the
        // normal cursor.
        setCursor(pointer);
        // DoEvents may have handled an event that ends the program; the graph is then not brought
        // into the pane.
        if (m.bExit) {
            m.releaseMsgBox();
            return;
        }
        showInWhatIfPane(*this, Graph2);
    };

    // These positions are the headings; a click on one leaves the highlight and the pane as they
    // were.
    if (selected(tree, 1) || selected(tree, 4) || selected(tree, 9) || selected(tree, 12)) return;
    if (selected(tree, 2)) {
        highlight(tree, 2);
        // The trees take back the width they have in the window's layout.
        const int trees = twips::toPixels(2700);
        // The second pane gets what remains after the trees and the handle, never below 0 when the
        // splitter is very narrow.
        SSSplitter2->setSizes({trees, std::max(0, SSSplitter2->width() - SSSplitter2->handleWidth() - trees)});
        // fpWhatIfValues is shared by nodes 2, 6 and 13 to 15, so each of them reloads it before
        // showing it.
        LoadOrgFctsFVs();
        showInWhatIfPane(*this, fpWhatIfValues);
    } else if (selected(tree, 3)) {
        highlight(tree, 3);
        d.bWhatIfBaseGraph = true;
        drawWhatIfGraph(&cGraph::gForecasts);
    } else if (selected(tree, 5)) {
        highlight(tree, 5);
        LoadWIValues();
        showInWhatIfPane(*this, fpSpecifiedValues);
        steps(list, 2, 3, {});
        // Changes are pending only when bWhatIfDone is true and bWhatIfProcessed is false; just
        // then the person is asked. Yes leads back to steps 4 and 5, No to step 6, and the run
        // command is offered either way.
        if (d.bWhatIfProcessed || !d.bWhatIfDone) {
            steps(list, 4, 8, {4, 5});
        } else if (ask(QStringLiteral("You have already made change(s) but did not process them. Do you wish to make "
                                      "additional change(s)?")) == forms::vbYes) {
            steps(list, 4, 8, {4, 5});
        } else {
            steps(list, 4, 8, {6});
        }
        mnu_forecast_runwhatif->setEnabled(true);
        mnu_forecast_runwhatif->setVisible(true);
    } else if (selected(tree, 6)) {
        // Without a change there are no what-if results; the highlight stays on the previous node.
        if (!d.bWhatIfDone) return deselect(tree, 6);
        highlight(tree, 6);
        LoadWIForecasts();
        showInWhatIfPane(*this, fpWhatIfValues);
    } else if (selected(tree, 7)) {
        if (!d.bWhatIfDone) return deselect(tree, 7);
        highlight(tree, 7);
        d.bWhatIfScenarioGraph = true;
        drawWhatIfGraph(&cGraph::gWIForecasts);
    } else if (selected(tree, 8)) {
        if (ask(QStringLiteral("Do you wish to restore the original future values?")) != forms::vbYes)
            return deselect(tree, 8);
        // The corner cell is emptied before LoadWIValues here and when all scenarios are deleted,
        // but not on a plain click on node 5. Keep this order.
        fpSpecifiedValues->setCellText(0, 0, QString());
        LoadWIValues();
        whiteBlock(*fpSpecifiedValues, fpWhatIfValues->MaxRows(), fpWhatIfValues->MaxCols());
        showInWhatIfPane(*this, fpSpecifiedValues);
        // setCurrentItem does not emit itemClicked, so this handler is not entered again and the
        // highlight and steps must be set here.
        tree.setCurrentItem(node(tree, 5));
        highlight(tree, 5);
        steps(list, 2, 8, {3});
    } else if (selected(tree, 10)) {
        highlight(tree, 10);
        // An empty first cell means the grid holds no forecasts; the pane then keeps its present
        // view.
        if (!fpWIForecasts->cellText(1, 1).isEmpty()) showInWhatIfPane(*this, fpWIForecasts);
    } else if (selected(tree, 11)) {
        highlight(tree, 11);
        if (!d.bWhatIfDone) return deselect(tree, 11);
        d.bWhatIfAllGraph = true;
        drawWhatIfGraph(&cGraph::gWIAllForecasts);
    } else if (selected(tree, 13) || selected(tree, 14) || selected(tree, 15)) {
        if (selected(tree, 13)) {
            highlight(tree, 13);
            d.iScenarioShown = 1;
        } else if (selected(tree, 14)) {
            // With dScenarioNumber 3 and scenario 2 shown, a click moves to 3; the next click
            // finds 3 == 3, gives the message and returns with number, highlight and grid
            // unchanged.
            if (d.dScenarioNumber == 1 || d.iScenarioShown == d.dScenarioNumber)
                return tell(QStringLiteral("There are no more scenarios to view."));
            highlight(tree, 14);
            d.iScenarioShown += 1;
        } else {
            if (d.iScenarioShown == 1) return tell(QStringLiteral("You are now viewing the first scenario."));
            highlight(tree, 15);
            d.iScenarioShown -= 1;
        }
        // Shared by first, next and previous, each of which has set iScenarioShown by now.
        LoadAllSpecifiedValues();
        showInWhatIfPane(*this, fpWhatIfValues);
    } else if (selected(tree, 16)) {
        if (ask(QStringLiteral("Are you sure you want to delete all scenarios?")) != forms::vbYes)
            return deselect(tree, 16);
        // Deletes all items, so no item pointer taken earlier may be used after it. The rebuilt
        // tree has positions 1 to 5: Base Case, its Spreadsheet and Graph, What If, its
        // Spreadsheet.
        tree.clear();
        QTreeWidgetItem* base = addNode(tree, nullptr, QStringLiteral("BC"), QStringLiteral("Base Case"));
        QTreeWidgetItem* sheet = addNode(tree, base, QStringLiteral("B1"), QStringLiteral("Spreadsheet"));
        addNode(tree, base, QStringLiteral("B2"), QStringLiteral("Graph"));
        QTreeWidgetItem* whatIf = addNode(tree, nullptr, QStringLiteral("WI"), QStringLiteral("What If"));
        addNode(tree, whatIf, QStringLiteral("W1"), QStringLiteral("Spreadsheet"));
        highlight(tree, 2);
        tree.setRootIsDecorated(true);
        tree.setSortingEnabled(false);
        tree.expandAll();
        tree.setCurrentItem(sheet);
        LoadOrgFctsFVs();
        showInWhatIfPane(*this, fpWhatIfValues);
        // Back to the state without changes, so the next click on node 5 asks nothing.
        d.bWhatIfProcessed = d.bWhatIfDone = false;
        fpSpecifiedValues->setCellText(0, 0, QString());
        LoadWIValues();
        whiteBlock(*fpSpecifiedValues, fpWhatIfValues->MaxRows(), fpWhatIfValues->MaxCols());
        // Starts at 0 to clear the headers too, and empties cell (1, 1), which node 10 tests.
        for (int c = 0; c <= fpWIForecasts->MaxCols(); ++c)
            for (int r = 0; r <= fpWIForecasts->MaxRows(); ++r) {
                fpWIForecasts->setCellText(c, r, QString());
                fpWIForecasts->setCellFormat(c, r, CellFormat{});
            }
        // entryList gives bare names; without filePath the removal would look in the current
        // directory.
        const QDir folder(forms::App().Path);
        for (const QString& name : folder.entryList({QStringLiteral("WhatIf*.WI")}, QDir::Files))
            QFile::remove(folder.filePath(name));
        // A zero count also lifts the limit of 20 that fpSpecifiedValues_Change tests.
        d.dScenarioCount = d.dScenarioNumber = 0;
        steps(list, 2, 8, {2});
    }
}

// Fires for any collapsed node but looks only at What If, position 4: while that is open, closing
// Base Case changes nothing in the instructions.
void frmtamberly::TreeView2_Collapse() {
    QTreeWidgetItem* whatIf = node(*TreeView2, 4);
    if (whatIf && whatIf->isExpanded()) return;
    steps(*TreeView3, 2, 8, {2});
}

// Counterpart of TreeView2_Collapse. The style call is qualified because inside a widget class the
// plain name finds QWidget::style().
void frmtamberly::TreeView2_Expand() {
    QTreeWidgetItem* whatIf = node(*TreeView2, 4);
    if (!whatIf || !whatIf->isExpanded()) return;
    steps(*TreeView3, 2, 8, {3});
    ::style(node(*TreeView2, 5), Look::Plain);
}

// Works on the grid's current cell, which the `edited` connection sets beforehand. At 20 scenarios
// it stops before colouring the cell or marking a change.
void frmtamberly::fpSpecifiedValues_Change() {
    WorkbenchData& d = wbData();
    SpreadGrid& g = *fpSpecifiedValues;
    if (d.dScenarioCount == 20) {
        vxmain().objMsgBox().Display(QStringLiteral("You have already reached the limit(20) of What If scenarios "
                                                    "allowed for the current series."),
                                     forms::vbOKOnly);
        vxmain().releaseMsgBox();
        steps(*TreeView3, 4, 8, {8});
        return;
    }
    // Reads the whole format and alters one member, so the cell's other settings survive. Red is
    // the lowest byte: 255, 128, 128 gives a light red.
    CellFormat f = g.cellFormat(g.Col(), g.Row());
    f.backColor = 255 + 128 * 256 + 128 * 65536;
    g.setCellFormat(g.Col(), g.Row(), f);
    // Moves down for the next entry, after the colouring, since setRow changes which cell is
    // current. On the last row the cell stays.
    if (g.Row() + 1 <= g.MaxRows()) {
        g.setRow(g.Row() + 1);
        g.activateCell();
    }
    if (!selected(*TreeView2, 5)) return;
    // This pair marks pending changes: it opens nodes 6, 7 and 11 and makes node 5 ask its
    // question.
    d.bWhatIfDone = true;
    d.bWhatIfProcessed = false;
    steps(*TreeView3, 2, 8, {6});
}

// Meant to run once per window; a second call would connect every handler twice.
void frmtamberly::connectWhatIf() {
    connect(mnu_forecast_runwhatif, &QAction::triggered, this, &frmtamberly::mnu_forecast_runwhatif_Click);
    connect(TreeView2, &QTreeWidget::itemClicked, this, &frmtamberly::TreeView2_Click);
    connect(TreeView2, &QTreeWidget::itemCollapsed, this, &frmtamberly::TreeView2_Collapse);
    connect(TreeView2, &QTreeWidget::itemExpanded, this, &frmtamberly::TreeView2_Expand);
    connect(fpSpecifiedValues, &SpreadGrid::edited, this, [this](int col, int row) {
        // The handler takes no arguments and reads Col() and Row(), so both must be set before the
        // call.
        fpSpecifiedValues->setCol(col);
        fpSpecifiedValues->setRow(row);
        fpSpecifiedValues_Change();
    });
    // The pop-up menu of the what-if grids: Copy everywhere, Paste into the values the person edits.
    for (SpreadGrid* grid : {fpSpecifiedValues, fpWhatIfValues, fpWIForecasts}) {
        QTableWidget* view = grid->view();
        // Qt emits customContextMenuRequested only under this policy.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, grid, view](const QPoint& at) {
            // The shared grid offers Copy only while node 6 is selected, not for original values
            // or stored scenarios.
            if (grid == fpWhatIfValues && !selected(*TreeView2, 6)) return;
            for (QAction* item : {mnu_gridpop_output, mnu_gridpop_hide, mnu_gridpop_restore}) item->setVisible(false);
            mnu_gridpop_copy->setEnabled(true);
            mnu_gridpop_copy->setVisible(true);
            mnu_gridpop_paste->setEnabled(grid == fpSpecifiedValues);
            mnu_gridpop_paste->setVisible(grid == fpSpecifiedValues);
            // For a scrolling view the point is in viewport coordinates, so the viewport does the
            // mapping.
            mnu_gridpop->popup(view->viewport()->mapToGlobal(at));
        });
    }
    connect(SaveChanges, &QPushButton::clicked, this, &frmtamberly::SaveChanges_Click);
    connect(RestoreOrgFcsts, &QPushButton::clicked, this, &frmtamberly::RestoreOrgFcsts_Click);
}
