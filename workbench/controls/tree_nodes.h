// Nodes of the work areas' trees: added under a key, found by their
// position (numbered from 1 in display order) and shown in one of the
// trees' looks.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Plain: not bold on white; Green: bold on green (the current step or
// view); Heading: bold white on blue; Bold: bold, colours unchanged.
enum class Look { Plain, Bold, Green, Heading };

// A node with `text` and `key` at the end of `parent`'s children, or at
// the root of `tree` when `parent` is null.
QTreeWidgetItem* addNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& key, const QString& text);
// Gives `node` the look; a null node is left alone.
void style(QTreeWidgetItem* node, Look look);
// The node at position `number`; null past the last.
QTreeWidgetItem* node(QTreeWidget& tree, int number);
// Number of nodes of the tree, children included.
int nodeCount(QTreeWidget& tree);
