/*
 * Shows a small text card floating over its parent widget and lets the person drag it by its
 * label. The constructor puts an event filter on the label; a left press stores the grab point in
 * dragFrom_, moves shift the window while that point is set, and the release clears it and pulls
 * the card back inside the parent. Resizing the window refits the label.
 */
#include "workbench/dialogs/frmDataPointInfo.h"

#include <QLabel>
#include <QMouseEvent>

#include "common/controls/twips.h"

frmDataPointInfo::frmDataPointInfo(QWidget* tabStrip) : QWidget(tabStrip), Label1(new QLabel(this)) {
    setObjectName(QStringLiteral("frmDataPointInfo"));
    setWindowTitle(QStringLiteral("Data Point Information"));
    resize(twips::toPixels(3000), twips::toPixels(3075));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A white card with a single border on the window's black.
    setAttribute(Qt::WA_StyledBackground);
    // A QWidget subclass paints a style sheet background only with WA_StyledBackground set; the
    // black shows as the border around the label.
    setStyleSheet(QStringLiteral("frmDataPointInfo { background: black; }"
                                 "QLabel { background: white; color: black; border: 1px solid black; padding: 2px; }"));
    Label1->setWordWrap(true);
    // The label covers nearly the whole window, so presses land on it and the window has to watch
    // the label's events.
    Label1->installEventFilter(this);
    hide();
}

void frmDataPointInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitLabel();
}

void frmDataPointInfo::fitLabel() {
    Label1->setGeometry(twips::toPixels(5), twips::toPixels(5), width() - twips::toPixels(10), height() - twips::toPixels(10));
}

bool frmDataPointInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label1) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) dragFrom_ = mapFromGlobal(mouse->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
            // Subtracting the grab point keeps it under the mouse: pressed at (10, 8), with the
            // mouse now at (200, 100) in the parent, the window goes to (190, 92). Nothing limits
            // the position until the button is let go.
            if (dragFrom_ && parentWidget()) move(parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - *dragFrom_);
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton && dragFrom_) {
                dragFrom_.reset();
                keepInsideTabStrip();
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// 50 twips from the strip's left and top edges at least, and inside its
// right and bottom edges.
void frmDataPointInfo::keepInsideTabStrip() {
    const QWidget* strip = parentWidget();
    if (!strip) return;
    const int margin = twips::toPixels(50);
    QPoint at = pos();
    if (at.x() < margin) at.setX(margin);
    if (at.y() < margin) at.setY(margin);
    else if (at.y() + height() > strip->height()) at.setY(std::abs(strip->height() - height()));
    // A card 200 wide at x = 700 in a strip 800 wide moves to 600, flush with the right edge.
    if (at.x() + width() > strip->width()) at.setX(std::abs(strip->width() - width()));
    move(at);
}
