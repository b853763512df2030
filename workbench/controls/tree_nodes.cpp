/*
 * Builds, styles and numbers tree nodes, using column 0 for text, key and look. The position
 * lookup and the count walk the tree the same way, so valid numbers run from 1 to nodeCount.
 */
#include "workbench/controls/tree_nodes.h"

#include <QColor>
#include <QFont>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QTreeWidgetItem* addNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& key, const QString& text) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    node->setText(0, text);
    node->setData(0, Qt::UserRole, key);
    return node;
}

void style(QTreeWidgetItem* node, Look look) {
    if (!node) return;
    QFont font = node->font(0);
    font.setBold(look != Look::Plain);
    node->setFont(0, font);
    // Bold matches no branch here, so only the font changes.
    if (look == Look::Plain) {
        node->setBackground(0, QColor(255, 255, 255));
    } else if (look == Look::Green) {
        node->setBackground(0, QColor(0, 255, 0));
    } else if (look == Look::Heading) {
        node->setBackground(0, QColor(0, 0, 255));
        node->setForeground(0, QColor(255, 255, 255));
    }
}

QTreeWidgetItem* node(QTreeWidget& tree, int number) {
    int i = 0;
    // The iterator visits a parent before its children, collapsed ones included. A number of 0 or
    // less matches nothing and gives null.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (++i == number) return *it;
    return nullptr;
}

int nodeCount(QTreeWidget& tree) {
    int i = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++i;
    return i;
}
