/*
 * Small helpers over Qt for event processing, window placement, the wait cursor and option
 * buttons.
 */
#include "platform/forms/window_services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace forms {

void DoEvents() { QCoreApplication::processEvents(); }

void setTopMost(QWidget& window, bool onTop) {
    // Changing a window flag hides the window and may move it, so its place is saved, put back and
    // the window shown again.
    const QRect geometry = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.setGeometry(geometry);
    window.show();
}

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window.move(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

BusyPointer::BusyPointer() {
    // Override cursors form a stack, so nested BusyPointer objects each undo their own.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}

void setOption(QRadioButton& option, bool on) {
    const bool exclusive = option.autoExclusive();
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the change and then restored.
    if (!on) option.setAutoExclusive(false);
    option.setChecked(on);
    option.setAutoExclusive(exclusive);
}

}  // namespace forms
