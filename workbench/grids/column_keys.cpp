/*
 * Filters key presses in a grid: the supplied test judges the first character of the key's text
 * for the current column, and a refused key is swallowed before the grid sees it. The constructor
 * watches the view and its viewport. The viewport then reports child widgets as they appear, and
 * the same filter is installed on them, so typing inside an open editor is judged too.
 */
#include "workbench/grids/column_keys.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QTableWidget>

#include "platform/grid/SpreadGrid.h"

ColumnKeys::ColumnKeys(SpreadGrid& grid, Accepts accepts)
    : QObject(&grid), grid_(grid), accepts_(std::move(accepts)) {
    grid.view()->installEventFilter(this);
    grid.view()->viewport()->installEventFilter(this);
}

bool ColumnKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildPolished && watched == grid_.view()->viewport()) {
        // A cell editor being opened.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that end or leave an edit are not characters of the cell.
    if (text.isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || (key->modifiers() & Qt::ControlModifier))
        return false;
    // Backspace carries text in Qt as well ("\b"), so the test is asked about it and has to accept
    // it for deleting to work.
    if (accepts_(grid_.currentCol(), text.front())) return false;
    QApplication::beep();
    return true;
}
