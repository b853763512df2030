/*
 * Corrects fixed-place layouts after the fact: a one-line caption narrower than its size hint is
 * widened up to its frame's right edge, and siblings that start in the strip it gained are
 * shifted. Captions are handled one at a time, so a later one is measured where an earlier push
 * left it. Apart from that, a window's minimum width can be raised to fit its title.
 */
#include "platform/forms/caption_widths.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace forms {

namespace {

bool oneLineCaption(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) return !box->text().isEmpty();
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) return !option->text().isEmpty();
    return false;
}

// Siblings on the caption's line that begin where it now ends move right by
// what it grew, as far as the frame allows.
void pushAlong(QWidget* caption, int oldRight, int grown) {
    QWidget* frame = caption->parentWidget();
    for (QWidget* sibling : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == caption || sibling->isWindow()) continue;
        const QRect g = sibling->geometry();
        const bool sameLine = g.top() < caption->geometry().bottom() && g.bottom() > caption->geometry().top();
        // With oldRight 100 and grown 20, siblings starting at 101 to 120 move; one at 121 is
        // already clear of the caption.
        if (!sameLine || g.left() <= oldRight || g.left() > oldRight + grown) continue;
        const int room = frame->contentsRect().right() - g.right();
        // The max keeps the shift from turning negative, so a sibling already past the frame's
        // edge stays put.
        sibling->move(g.left() + std::min(grown, std::max(room, 0)), g.top());
    }
}

}  // namespace

void widenCaptionsToText(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!oneLineCaption(w) || !w->parentWidget()) continue;
        const int wanted = w->sizeHint().width();
        if (w->width() >= wanted) continue;
        // right() is the last pixel inside the frame, hence the + 1: x 10 and right 99 leave 90
        // pixels.
        const int room = w->parentWidget()->contentsRect().right() - w->x() + 1;
        const int oldRight = w->geometry().right();
        // The inner max keeps a caption that already sticks out of its frame from being shrunk.
        w->resize(std::min(wanted, std::max(room, w->width())), w->height());
        pushAlong(w, oldRight, w->geometry().right() - oldRight);
    }
}

void fitWidthToTitle(QWidget* window) {
    const int wanted = window->fontMetrics().horizontalAdvance(window->windowTitle()) + kTitleBarRoom;
    window->setMinimumWidth(std::max(window->minimumWidth(), wanted));
}

}  // namespace forms
