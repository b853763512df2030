// Menu items keep their own enabled flag: a hidden QAction reports itself
// disabled, while the window's rules hide items that stay enabled (and show
// them again in that state).
#pragma once

class QAction;
class QWidget;

void setItemEnabled(QAction* item, bool enabled);
bool itemEnabled(const QAction* item);

// Enables and shows, or disables and hides, an item or a control.
void offer(QAction* item, bool on);
void offer(QWidget* control, bool on);
