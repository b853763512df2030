#include "platform/chart/GraphControl.h"

#include <gtest/gtest.h>

#include "tests/platform/qt_app.h"

TEST(GraphControl, AnEmptyGraphShowsItsPlotFrameOnWhite) {
    vxtest::qtApp();
    GraphControl graph;
    graph.resize(200, 120);
    const QImage picture = graph.image();
    ASSERT_EQ(picture.size(), QSize(200, 120));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(100, 12), QColor(Qt::darkGray));  // top edge of the frame
    EXPECT_EQ(picture.pixelColor(12, 60), QColor(Qt::darkGray));   // left edge
}
