// Window positions in twips, the unit the main window's layout rules use:
// 15 twips to a pixel at 96 dots per inch. A hidden work area stands at a
// negative Left in twips; these helpers keep that position exactly.
#pragma once

#include <QWidget>

namespace twips {

constexpr double kPerPixel = 15.0;

inline int toPixels(double value) { return static_cast<int>(value / kPerPixel + (value < 0 ? -0.5 : 0.5)); }
inline double fromPixels(int pixels) { return pixels * kPerPixel; }

inline double left(const QWidget& w) { return fromPixels(w.x()); }
inline double top(const QWidget& w) { return fromPixels(w.y()); }
inline double width(const QWidget& w) { return fromPixels(w.width()); }
inline double height(const QWidget& w) { return fromPixels(w.height()); }

inline void setLeft(QWidget& w, double value) { w.move(toPixels(value), w.y()); }
inline void setTop(QWidget& w, double value) { w.move(w.x(), toPixels(value)); }
// A negative size is no size: the control keeps none.
inline void setWidth(QWidget& w, double value) { w.resize(value > 0 ? toPixels(value) : 0, w.height()); }
inline void setHeight(QWidget& w, double value) { w.resize(w.width(), value > 0 ? toPixels(value) : 0); }

// Places `w` at twips left, top, width, height.
inline void place(QWidget& w, double left, double top, double width, double height) {
    w.setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

}  // namespace twips
