#include "platform/chart/horizontal_rule.h"

#include <algorithm>
#include <cmath>

namespace chart {

// The stroker passes an antialiased line's two pixels of each column to the
// fill one at a time, its batch broken at every step back up a row: a grid
// line cost a fill call per pixel. Under the clip of one pixel row it passes
// that row's pixels in one batch; the rows the line can touch, drawn one
// after another, give each pixel once with the coverage it had.
void drawHorizontalRule(QPainter& painter, double left, double right, double y) {
    const QPointF from(left, y), to(right, y);
    // Rows are device pixels, and a pen of one pixel covers those from y - 0.5 to y + 0.5 (a
    // thinner pen's line is drawn fainter, its end pixels then not alike row by row); far-off
    // coordinates, past whole pixel numbers, are drawn as they are.
    if (painter.deviceTransform().type() != QTransform::TxNone || painter.pen().widthF() != 1 || !(std::abs(y) < 1e6) ||
        !(std::abs(left) < 1e6) || !(std::abs(right) < 1e6)) {
        painter.drawLine(from, to);
        return;
    }
    const int top = static_cast<int>(std::floor(y - 0.5)), bottom = static_cast<int>(std::floor(y + 0.5));
    // A cap reaches half a pixel past either end.
    const int first = static_cast<int>(std::floor(std::min(left, right))) - 2;
    const int width = static_cast<int>(std::ceil(std::abs(right - left))) + 5;
    for (int r = top; r <= bottom; ++r) {
        painter.save();
        painter.setClipRect(QRect(first, r, width, 1), Qt::IntersectClip);
        painter.drawLine(from, to);
        painter.restore();
    }
}

}  // namespace chart
