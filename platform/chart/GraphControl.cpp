#include "platform/chart/GraphControl.h"

#include <QPainter>

namespace {

// Margin between the control's edge and the plot frame, in pixels.
constexpr int kFrameMargin = 12;

}  // namespace

GraphControl::GraphControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 48);
}

QImage GraphControl::image() const {
    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    draw(painter, picture.rect());
    return picture;
}

void GraphControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
}

void GraphControl::draw(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, Qt::white);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(area.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin - 1, -kFrameMargin - 1));
}
