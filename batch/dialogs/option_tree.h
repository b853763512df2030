// The Command Line Runner's graph selection: a two-level tree whose nodes
// are check boxes of three states. A parent shows whether none, some or all
// of its children are ticked; ticking a node ticks all below it.
#pragma once

#include <QTreeWidget>

#include "batch/run/graph_switches.h"

// The state a node's picture shows.
enum class CheckState { None, Some, All };

class OptionTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit OptionTree(QWidget* parent = nullptr);

    // The root "Enable Charts" and its ten children, all "None".
    void InitGraphTree();
    // The node of the order the tree was built in, from 1 (the root).
    QTreeWidgetItem* node(int index) const;

    static CheckState state(const QTreeWidgetItem& node);
    static void setState(QTreeWidgetItem& node, CheckState state);
    // Toggles `node` and brings its children and ancestors into line.
    static void ProcessStateChange(QTreeWidgetItem& node);
    static void CheckChildren(QTreeWidgetItem& node);
    static void CheckParent(QTreeWidgetItem& node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What the tree selects: the graph kinds and whether no image is drawn, and
// whether forecasts are drawn without their limits.
struct TreeOptions {
    batchrun::GraphSwitches switches;
    bool noLimits = true;
};
TreeOptions CMDLineOptions(const OptionTree& tree);
