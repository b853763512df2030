/*
 * Keeps a tick state in each tree item and shows it as a drawn icon rather than a Qt check box. A
 * click on the icon or the space key goes to ProcessStateChange, which toggles the node, pushes
 * the state down and then recomputes the ancestors. CMDLineOptions reads the finished tree by node
 * number, so the order of kNodes, the table kKindOfNode and the index ranges there must change
 * together.
 */
#include "batch/dialogs/option_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Holds the CheckState as an integer. An item without a value reads as 0, which is None.
constexpr int kStateRole = Qt::UserRole;
constexpr int kPictureSize = 14;

// The node texts in tree order after the root; the last is not a graph kind.
const char* const kNodes[] = {"Actuals",   "Actuals & Cleansed", "Actuals & Fit", "Actuals & Forecasts", "Actuals, Fit & Forecasts",
                              "Actuals & Residuals", "Fit & Forecasts", "Forecasts", "Residuals", "Include Limits"};
// The GraphSwitches kind of the nodes 2 to 10.
constexpr std::size_t kKindOfNode[] = {0, 6, 2, 3, 5, 8, 4, 1, 7};

// An empty white box, a grey box with a grey tick, or a white box with a black tick.
QIcon picture(CheckState state) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.setBrush(state == CheckState::Some ? QColor(0xc0, 0xc0, 0xc0) : QColor(Qt::white));
    // The outline of drawRect reaches one pixel past the given width and height, so 13 covers
    // pixels 0 to 13 of the 14.
    p.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    if (state != CheckState::None) {
        p.setPen(QPen(state == CheckState::All ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80), 2));
        p.drawPolyline(QPolygon({QPoint(3, 7), QPoint(6, 10), QPoint(11, 3)}));
    }
    return QIcon(pixmap);
}

}  // namespace

OptionTree::OptionTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(kPictureSize, kPictureSize));
}

void OptionTree::InitGraphTree() {
    clear();
    auto* root = new QTreeWidgetItem(this, {QStringLiteral("Enable Charts")});
    for (const char* text : kNodes) new QTreeWidgetItem(root, {QString::fromLatin1(text)});
    root->setExpanded(true);
    setState(*root, CheckState::None);
    // The children have no icon yet; passing the root's None down gives each its empty box.
    CheckChildren(*root);
}

// Number 1 is the root and number n is child n - 2, so with ten children 2 to 11 are valid and 11
// is Include Limits. Other numbers, or a tree not yet built, give null.
QTreeWidgetItem* OptionTree::node(int index) const {
    QTreeWidgetItem* root = topLevelItem(0);
    if (!root || index < 1 || index > root->childCount() + 1) return nullptr;
    return index == 1 ? root : root->child(index - 2);
}

CheckState OptionTree::state(const QTreeWidgetItem& node) { return static_cast<CheckState>(node.data(0, kStateRole).toInt()); }

// State and icon are set together here; writing the role alone would leave the old picture
// standing.
void OptionTree::setState(QTreeWidgetItem& node, CheckState state) {
    node.setData(0, kStateRole, static_cast<int>(state));
    node.setIcon(0, picture(state));
}

void OptionTree::ProcessStateChange(QTreeWidgetItem& node) {
    // A partly ticked node becomes fully ticked, as an empty one does; only All goes back to None.
    setState(node, state(node) == CheckState::All ? CheckState::None : CheckState::All);
    CheckChildren(node);
    CheckParent(node);
}

void OptionTree::CheckChildren(QTreeWidgetItem& node) {
    const CheckState to = state(node) == CheckState::All ? CheckState::All : CheckState::None;
    for (int i = 0; i < node.childCount(); ++i) {
        setState(*node.child(i), to);
        CheckChildren(*node.child(i));
    }
}

// Recomputes the parent from its direct children and climbs to the root. One child in state Some
// settles the answer and ends the loop. With three of ten children ticked, both all and none end
// up false, and the parent becomes Some.
void OptionTree::CheckParent(QTreeWidgetItem& node) {
    QTreeWidgetItem* parent = node.parent();
    if (!parent) return;
    bool all = true, none = true, some = false;
    for (int i = 0; i < parent->childCount() && !some; ++i) {
        const CheckState s = state(*parent->child(i));
        some = s == CheckState::Some;
        all = all && s == CheckState::All;
        none = none && s == CheckState::None;
    }
    setState(*parent, some ? CheckState::Some : all ? CheckState::All : none ? CheckState::None : CheckState::Some);
    CheckParent(*parent);
}

void OptionTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // Only a click on the picture at the node's left end toggles it, not one on its text.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item) return;
    const QRect rect = visualItemRect(item);
    const int x = event->position().toPoint().x();
    // The icon's width plus two pixels of slack: with 14-pixel icons, the first 16 pixels of the
    // item react.
    if (x >= rect.left() && x < rect.left() + iconSize().width() + 2) ProcessStateChange(*item);
}

void OptionTree::keyPressEvent(QKeyEvent* event) {
    // A typed character does nothing in the tree but the space, which toggles.
    if (event->text().isEmpty()) {
        // Keys without text, such as the arrows, keep their normal movement. The others stop here,
        // so the view's own search by typed letters does not start.
        QTreeWidget::keyPressEvent(event);
        return;
    }
    if (event->text() == QStringLiteral(" ") && currentItem()) ProcessStateChange(*currentItem());
    event->accept();
}

TreeOptions CMDLineOptions(const OptionTree& tree) {
    TreeOptions options;
    batchrun::GraphSwitches& s = options.switches;
    const QTreeWidgetItem* root = tree.node(1);
    // An unbuilt tree gives the default options, with noLimits still true.
    if (!root) return options;
    switch (OptionTree::state(*root)) {
    case CheckState::None:
        s.bNOGRAPHS = true;
        break;
    case CheckState::All:
        s.kinds.fill(true);
        s.bGSelGraphs = true;
        options.noLimits = false;
        break;
    case CheckState::Some:
        // Nodes 2 to 10 are the graph kinds. Node 3, Actuals & Cleansed, looks up kKindOfNode[1],
        // which is 6, and so sets kinds[6].
        for (int index = 2; index <= 10; ++index)
            if (OptionTree::state(*tree.node(index)) == CheckState::All) s.kinds[kKindOfNode[index - 2]] = true;
        if (OptionTree::state(*tree.node(11)) == CheckState::All) options.noLimits = false;
        s.bGSelGraphs = true;
        break;
    }
    return options;
}
