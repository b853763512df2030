// A rule drawn row by row leaves the pixels of the one line it stands for:
// on any fraction of a pixel, at either end, over what is already drawn,
// inside a clip the painter already has, and under a transform.
#include "platform/chart/horizontal_rule.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "tests/platform/qt_app.h"

namespace {

// A picture with something under the rule: a diagonal of another colour.
QImage picture(const std::function<void(QPainter&)>& draw) {
    QImage image(64, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0, 70, 210), 2));
    painter.drawLine(QPointF(0, 0), QPointF(63, 23));
    draw(painter);
    return image;
}

struct Case {
    double left, right, y;
};

TEST(HorizontalRule, DrawsTheLinesPixels) {
    vxtest::qtApp();
    // Every sixteenth of a pixel, and just either side of the half, at ends on and off whole pixels.
    std::vector<Case> cases = {
        {10, 50, 12.4999}, {10, 50, 12.5001}, {50, 10, 15.6}, {-5, 70, 0.2}, {0, 63, 23.7}, {20, 20.5, 10.5}, {3.5, 60.25, 6.125},
    };
    for (int k = 0; k < 16; ++k) {
        cases.push_back({10, 50, 12 + k / 16.0});
        cases.push_back({10.3 + k / 32.0, 49.6 - k / 16.0, 8 + k / 16.0});
    }
    const std::vector<QPen> pens = {QPen(QColor(228, 228, 228), 1), QPen(Qt::black), QPen(QColor(200, 0, 0), 0),
                                    QPen(QColor(0, 0, 0), 1, Qt::DashLine), QPen(QColor(20, 20, 20), 0.5),
                                    QPen(QColor(20, 20, 20), 1.5)};
    for (const Case& c : cases)
        for (const QPen& pen : pens) {
            SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.y << " width " << pen.widthF());
            const auto line = [&](QPainter& p) {
                p.setPen(pen);
                p.drawLine(QPointF(c.left, c.y), QPointF(c.right, c.y));
            };
            const auto rule = [&](QPainter& p) {
                p.setPen(pen);
                chart::drawHorizontalRule(p, c.left, c.right, c.y);
            };
            EXPECT_EQ(picture(rule), picture(line));
            // Within a clip the painter has, which the rule keeps.
            const auto clipped = [](const std::function<void(QPainter&)>& draw) {
                return [draw](QPainter& p) {
                    p.setClipRect(QRect(15, 4, 30, 16));
                    draw(p);
                    p.drawLine(QPointF(0, 3), QPointF(63, 21));  // still clipped afterwards
                };
            };
            EXPECT_EQ(picture(clipped(rule)), picture(clipped(line)));
            // Under a transform, whose device rows are not the painter's.
            const auto scaled = [](const std::function<void(QPainter&)>& draw) {
                return [draw](QPainter& p) {
                    p.translate(0.5, 0.3);
                    p.scale(1, 0.7);
                    draw(p);
                };
            };
            EXPECT_EQ(picture(scaled(rule)), picture(scaled(line)));
        }
}

}  // namespace
