// A thin antialiased horizontal line (a grid line), drawn so that the raster
// engine's line stroker hands its pixels on in long runs.
#pragma once

#include <QPainter>

namespace chart {

// The pixels of painter.drawLine from (left, y) to (right, y) in the
// painter's pen.
void drawHorizontalRule(QPainter& painter, double left, double right, double y);

}  // namespace chart
