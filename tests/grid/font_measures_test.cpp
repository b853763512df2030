// The measures kept for a font are its own: another font, or the same one
// again after it, measures as its metrics do.
#include "platform/chart/font_measures.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "tests/platform/qt_app.h"

namespace {

TEST(FontMeasures, EachFontMeasuresAsItsMetrics) {
    vxtest::qtApp();
    QFont plain;
    QFont large = plain;
    large.setPointSizeF(plain.pointSizeF() * 2);
    QFont bold = plain;
    bold.setBold(true);
    const QStringList texts = {QStringLiteral("1949/1"), QStringLiteral("1,234.5"), QString(), QStringLiteral("Forecasts")};
    // Twice over, so that the second round reads what the first kept.
    for (int round = 0; round < 2; ++round)
        for (const QFont& font : {plain, large, bold, plain}) {
            SCOPED_TRACE(testing::Message() << round << " " << font.key().toStdString());
            const chart::FontMeasures measures(font);
            const QFontMetrics metrics(font);
            EXPECT_EQ(measures.height(), metrics.height());
            for (const QString& text : texts) EXPECT_EQ(measures.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
        }
}

}  // namespace
