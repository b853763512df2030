/*
 * Moves rows by copying their text and deleting the original items.
 */
#include "workbench/controls/list_moves.h"

#include <QListWidget>

bool moveHighlighted(QListWidget& from, QListWidget& to) {
    bool moved = false;
    // Counting down keeps the indices still to visit valid after takeItem.
    for (int i = from.count() - 1; i >= 0; --i) {
        if (!from.item(i)->isSelected()) continue;
        to.addItem(from.item(i)->text());
        delete from.takeItem(i);
        moved = true;
    }
    return moved;
}
