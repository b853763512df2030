/*
 * Keeps the enabled flag asked for as a dynamic property on the action, apart from what Qt
 * reports.
 */
#include "workbench/controls/menu_items.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kEnabled = "vxEnabled";

}  // namespace

void setItemEnabled(QAction* item, bool enabled) {
    item->setProperty(kEnabled, enabled);
    item->setEnabled(enabled);
}

bool itemEnabled(const QAction* item) {
    // An action that setItemEnabled has not touched has no such property, so its own state
    // answers.
    const QVariant kept = item->property(kEnabled);
    return kept.isValid() ? kept.toBool() : item->isEnabled();
}

void offer(QAction* item, bool on) {
    setItemEnabled(item, on);
    item->setVisible(on);
}

void offer(QWidget* control, bool on) {
    control->setEnabled(on);
    control->setVisible(on);
}
