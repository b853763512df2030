/*
 * Keeps one set of measures per thread, for the font last constructed with; another font, or
 * kMostTexts widths found at construction, empties it, and width() refills it text by text.
 */
#include "platform/chart/font_measures.h"

#include <QFontMetrics>

namespace chart {

namespace {

constexpr qsizetype kMostTexts = 4096;  // a long batch of differing values stays small

}  // namespace

// The font is kept by reference and must outlive this object.
FontMeasures::FontMeasures(const QFont& font) : font_(font), known_([]() -> Known& {
    thread_local Known known;
    return known;
}()) {
    const QString key = font.key();
    if (known_.font == key && known_.widths.size() < kMostTexts) return;
    known_.font = key;
    known_.height = QFontMetrics(font).height();
    known_.widths.clear();
}

int FontMeasures::width(const QString& text) const {
    const auto found = known_.widths.constFind(text);
    if (found != known_.widths.cend()) return *found;
    const int width = QFontMetrics(font_).horizontalAdvance(text);
    known_.widths.insert(text, width);
    return width;
}

}  // namespace chart
