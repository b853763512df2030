// The graph images' encoder: the bytes the image writer gives at the same
// quality, for pictures of any size, and a refusal of an empty picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include "batch/run/jpeg_bytes.h"
#include "tests/platform/qt_app.h"

namespace vxtest {
namespace {

// Lines, text and a gradient over every colour, so that every block of
// the picture holds detail in the three colour channels.
QImage picture(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, Qt::red);
    shade.setColorAt(0.5, Qt::green);
    shade.setColorAt(1, Qt::blue);
    painter.fillRect(image.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    for (int x = 0; x < size.width(); x += 7) painter.drawLine(x, 0, size.width() - x, size.height());
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("SALES: Actual Data (1949/1)"));
    return image;
}

QByteArray written(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

TEST(JpegBytes, TheImageWritersBytes) {
    qtApp();
    struct Case {
        QSize size;
        int quality;
        int dotsPerMeter;  // 0: the picture's own
    };
    // The graphs' size, sizes off the encoder's 16-pixel blocks, one pixel,
    // other qualities, and a resolution held per centimetre.
    for (const Case& c : {Case{{800, 500}, 92, 0}, Case{{801, 333}, 92, 0}, Case{{1, 1}, 92, 0}, Case{{37, 1201}, 50, 0},
                          Case{{640, 480}, 100, 0}, Case{{300, 200}, 92, 4000}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " q" << c.quality);
        QImage image = picture(c.size);
        if (c.dotsPerMeter > 0) {
            image.setDotsPerMeterX(c.dotsPerMeter);
            image.setDotsPerMeterY(c.dotsPerMeter);
        }
        QByteArray bytes;
        ASSERT_TRUE(modMakeGraphs::jpegBytes(image, c.quality, bytes));
        EXPECT_EQ(bytes, written(image, c.quality));
    }
}

TEST(JpegBytes, AnEmptyPictureIsRefused) {
    qtApp();
    QByteArray bytes("left over");
    EXPECT_FALSE(modMakeGraphs::jpegBytes(QImage(), 92, bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

}  // namespace
}  // namespace vxtest
