/*
 * Stores the sets, points and texts of a graph and paints them as lines, spikes, a shaded band or
 * a scatter, on the widget or into an image. Sets and points are numbered from 1, and the setters
 * without a set number act on thisSet_ and thisPoint_. frameFor divides the area and picks the
 * value scale; painting, mouse positions and dragging go through it, so they agree on where a
 * value lies. draw paints the whole picture, and paintEvent lays the dragged value and the
 * tracking line over it. Changing data does not repaint by itself: drawGraph asks for that.
 */
#include "platform/chart/GraphControl.h"

#include <QLineF>
#include <QMouseEvent>

#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QMouseEvent>
#include <QPainterPath>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "platform/chart/axis_scale.h"
#include "platform/chart/calendar_ticks.h"
#include "platform/chart/date_ticks.h"
#include "platform/chart/font_measures.h"
#include "platform/chart/horizontal_rule.h"
#include "platform/chart/marker_key.h"

namespace {

// The value that marks a point without data in the graph code's arrays.
constexpr double kMissing = -999999999;
constexpr int kMargin = 10;      // between the control's edge and any text
constexpr int kTickLength = 4;   // tick marks outside the plot frame
constexpr int kSwatch = 22;      // legend line sample
constexpr int kMinPlot = 32;     // the plot keeps this much room, however wide the labels
constexpr int kLongestFixed = 12;  // longer fixed-point tick texts go to exponent form

// The decimals needed to tell neighbouring ticks apart: a step of 0.05 gives 1.3 and so 2
// decimals. The 1e-9 keeps a step such as 0.001, whose logarithm may come out a hair above 3, from
// getting a fourth.
int decimalsFor(double step) {
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Fixed point while it stays short; for values like 1e308 or 1e-300 the
// significant digits the step needs, in exponent form.
QString tickText(double v, const AxisScale& scale) {
    const QString fixed = QLocale::c().toString(v, 'f', decimalsFor(scale.step));
    if (fixed.size() <= kLongestFixed) return fixed;
    const double largest = std::max(std::fabs(scale.low), std::fabs(scale.high));
    // Counts the places from the largest value's first digit down to the step's. With 1e308 and a
    // step of 2e307 that is 308 - 307 + 1 = 2 digits. More than 17 would add nothing to a double.
    const int digits = static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(scale.step))) + 1;
    return QLocale::c().toString(v, 'g', std::clamp(digits, 1, 17));
}

bool drawable(double v) { return std::isfinite(v) && v != kMissing; }

// A line of many more points than pixels, cut to the first, lowest, highest
// and last point of every pixel column: it looks the same and draws fast.
QPolygonF thinned(const QPolygonF& line) {
    QPolygonF out;
    if (line.isEmpty()) return out;
    int column = static_cast<int>(std::floor(line.front().x()));
    QPointF first = line.front(), low = first, high = first, last = first;
    // Closes one pixel column. The lowest and highest point go out in order of x, so that the line
    // does not run backwards within the column.
    const auto keep = [&] {
        out << first;
        if (low.x() < high.x()) out << low << high;
        else out << high << low;
        out << last;
    };
    for (const QPointF& p : line) {
        const int c = static_cast<int>(std::floor(p.x()));
        if (c != column) {
            keep();
            column = c;
            first = low = high = p;
        }
        // Screen y grows downwards, so the lowest point is the one with the largest y.
        if (p.y() > low.y()) low = p;
        if (p.y() < high.y()) high = p;
        last = p;
    }
    // The last column has no following point to close it in the loop.
    keep();
    return out;
}

}  // namespace

// The layout of one picture, worked out afresh by frameFor on each call and not stored. A title,
// legend or bottom rectangle left null means that part is not shown and took no room.
struct GraphControl::Frame {
    QRect title, plot, labels, bottom, legend, left;
    AxisScale y;
};

GraphControl::GraphControl(QWidget* parent) : QWidget(parent) {
    // Qt need not clear the background first, because draw fills the whole area with white. That
    // fill must stay for this to hold.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 48);
    // Without tracking, Qt sends moves only while a button is down, and SDKTrack would not follow
    // a hovering mouse.
    setMouseTracking(true);
}

// A new set has no room for points yet. Running setNumPoints again gives it points_ values, on
// which the checked indexing elsewhere relies.
void GraphControl::setNumSets(int sets) { sets_.resize(static_cast<std::size_t>(std::max(0, sets))); setNumPoints(points_); }

// Keeps the per-point stores at the same length, points_, which is what lets one point number
// index them all. Existing points survive a growth; new ones are marked empty until a value is
// set. A negative number counts as 0.
void GraphControl::setNumPoints(int points) {
    points_ = std::max(0, points);
    for (DataSet& set : sets_) {
        set.values.resize(static_cast<std::size_t>(points_), 0.0);
        set.empty.resize(static_cast<std::size_t>(points_), 1);
    }
    xValues_.resize(static_cast<std::size_t>(points_), 0.0);
    dates_.resize(static_cast<std::size_t>(points_));
    for (QStringList* texts : {&labels_, &markers_}) {
        while (texts->size() < points_) texts->append(QString());
        while (texts->size() > points_) texts->removeLast();
    }
}

// Null when thisSet_ names no set, which makes the setters built on it do nothing instead of
// failing.
GraphControl::DataSet* GraphControl::currentSet() {
    return thisSet_ >= 1 && thisSet_ <= NumSets() ? &sets_[static_cast<std::size_t>(thisSet_ - 1)] : nullptr;
}

const GraphControl::DataSet* GraphControl::setAt(int set) const {
    return set >= 1 && set <= NumSets() ? &sets_[static_cast<std::size_t>(set - 1)] : nullptr;
}

void GraphControl::setGraphData(double v) {
    DataSet* set = currentSet();
    if (!set || !pointValid(thisPoint_)) return;
    set->values[static_cast<std::size_t>(thisPoint_ - 1)] = v;
    // Storing a value is what turns an empty point into one with data; setNoData raises the flag
    // again but leaves the value in place.
    set->empty[static_cast<std::size_t>(thisPoint_ - 1)] = 0;
}

double GraphControl::GraphData() const { return value(thisSet_, thisPoint_); }

void GraphControl::setNoData() {
    DataSet* set = currentSet();
    if (set && pointValid(thisPoint_)) set->empty[static_cast<std::size_t>(thisPoint_ - 1)] = 1;
}

// A set or point that does not exist counts as empty. Callers can therefore ask about point + 1 at
// the end of the data without a test of their own.
bool GraphControl::isEmptyPoint(int set, int point) const {
    const DataSet* s = setAt(set);
    return !s || !pointValid(point) || s->empty[static_cast<std::size_t>(point - 1)];
}

// Returns 0 for a missing set or point, and whatever is stored for an empty one, so ask
// isEmptyPoint first where the difference matters.
double GraphControl::value(int set, int point) const {
    const DataSet* s = setAt(set);
    return s && pointValid(point) ? s->values[static_cast<std::size_t>(point - 1)] : 0.0;
}

void GraphControl::setXValue(int point, double x) {
    if (pointValid(point)) xValues_[static_cast<std::size_t>(point - 1)] = x;
}

double GraphControl::XValue(int point) const { return pointValid(point) ? xValues_[static_cast<std::size_t>(point - 1)] : 0.0; }

void GraphControl::setLabelText(int point, const QString& text) {
    if (pointValid(point)) labels_[point - 1] = text;
}

QString GraphControl::LabelText(int point) const { return pointValid(point) ? labels_[point - 1] : QString(); }

void GraphControl::setPointDate(int point, const QDate& date) {
    if (pointValid(point)) dates_[static_cast<std::size_t>(point - 1)] = date;
}

QDate GraphControl::PointDate(int point) const {
    return pointValid(point) ? dates_[static_cast<std::size_t>(point - 1)] : QDate();
}

void GraphControl::setLegendText(const QString& text) {
    if (DataSet* set = currentSet()) set->legend = text;
}

QString GraphControl::LegendText(int set) const {
    const DataSet* s = setAt(set);
    return s ? s->legend : QString();
}

void GraphControl::setColorData(int paletteNumber) {
    if (DataSet* set = currentSet()) set->colour = paletteNumber;
}

int GraphControl::ColorData(int set) const {
    const DataSet* s = setAt(set);
    return s ? s->colour : 0;
}

void GraphControl::setDashed(bool dashed) {
    if (DataSet* set = currentSet()) set->dashed = dashed;
}

bool GraphControl::isDashed(int set) const {
    const DataSet* s = setAt(set);
    return s && s->dashed;
}

void GraphControl::setSpikes(bool spikes) {
    if (DataSet* set = currentSet()) set->spikes = spikes;
}

bool GraphControl::isSpikes(int set) const {
    const DataSet* s = setAt(set);
    return s && s->spikes;
}

void GraphControl::setJoinedTo(int set) {
    if (DataSet* s = currentSet()) s->joinedTo = set;
}

int GraphControl::JoinedTo(int set) const {
    const DataSet* s = setAt(set);
    return s ? s->joinedTo : 0;
}

// The value to draw at a point, borrowed from the joined set just before this set begins. Say set
// 1 has data to point 100 and set 2, joined to it, starts at 101: set 2 then gets set 1's value at
// 100, and its line or band starts from there. At 99 it gets nothing, as point 100 of set 2 is
// empty. Use `v` only when the result is true.
bool GraphControl::drawnValue(int set, int point, double& v) const {
    if (!isEmptyPoint(set, point)) {
        v = value(set, point);
        return drawable(v);
    }
    const int from = JoinedTo(set);
    if (from == 0 || from == set || isEmptyPoint(from, point) || isEmptyPoint(set, point + 1)) return false;
    for (int p = 1; p < point; ++p)
        if (!isEmptyPoint(set, p)) return false;  // joins only where the set begins
    v = value(from, point);
    return drawable(v);
}

// Set numbers from 1; a number outside the existing sets, such as 0, leaves the band undrawn.
void GraphControl::setBand(int upperSet, int lowerSet) {
    bandUpper_ = upperSet;
    bandLower_ = lowerSet;
}

// The maximum comes first, here and in setXRange. Swapped arguments would still compile.
void GraphControl::setYRange(double max, double min) {
    yMax_ = max;
    yMin_ = min;
}

void GraphControl::setXRange(double max, double min) {
    xMax_ = max;
    xMin_ = min;
}

QColor GraphControl::paletteColor(int n) {
    // Actuals 4, fit 10, forecasts 9 and the limits 2 and 44 are the graph
    // code's choices: they get colours that tell them apart at a glance.
    static const QColor base[] = {
        QColor(0, 0, 0),       QColor(20, 20, 20),    QColor(90, 140, 200), QColor(0, 128, 128),
        QColor(178, 34, 34),   QColor(128, 0, 128),   QColor(139, 90, 43),  QColor(128, 128, 128),
        QColor(80, 80, 80),    QColor(0, 70, 210),    QColor(0, 140, 60),   QColor(0, 160, 200),
        QColor(220, 30, 30),   QColor(190, 0, 190),   QColor(230, 140, 0),  QColor(200, 200, 200),
    };
    if (n == 44) return QColor(90, 140, 200);
    if (n >= 0 && n < 16) return base[n];
    // Numbers past the table get a hue of their own: 16 gives 752 % 360 = 32. As 47 and 360 share
    // no factor, 360 numbers in a row all differ in hue.
    return QColor::fromHsv((std::abs(n) * 47) % 360, 200, 180);
}

// Clears what belongs to the data and keeps the look: colours, dashes, spikes, titles and ranges
// stay, as do the numbers of sets and points. Joins go, since they depend on where the old data
// began.
void GraphControl::resetData() {
    for (DataSet& set : sets_) {
        std::fill(set.values.begin(), set.values.end(), 0.0);
        std::fill(set.empty.begin(), set.empty.end(), 1);
        set.legend.clear();
        set.joinedTo = 0;
    }
    for (QString& label : labels_) label.clear();
    std::fill(dates_.begin(), dates_.end(), QDate());
    std::fill(xValues_.begin(), xValues_.end(), 0.0);
    clearMarkers();
}

// Also puts the look back to its defaults. The numbers of sets and points and the shown periods
// still remain.
void GraphControl::resetAll() {
    resetData();
    for (DataSet& set : sets_) {
        set.colour = 0;
        set.dashed = false;
        set.spikes = false;
    }
    bandUpper_ = bandLower_ = 0;
    graphTitle_.clear();
    bottomTitle_.clear();
    leftTitle_.clear();
    yMax_ = 1, yMin_ = 0, xMax_ = 1, xMin_ = 0;
    labelEvery_ = 1;
    scatter_ = false;
    trackingShown_ = false;
}

void GraphControl::setMarkerText(int point, const QString& text) {
    if (pointValid(point)) markers_[point - 1] = text;
}

QString GraphControl::MarkerText(int point) const { return pointValid(point) ? markers_[point - 1] : QString(); }

void GraphControl::clearMarkers() {
    for (QString& marker : markers_) marker.clear();
}

void GraphControl::drawGraph() { update(); }

// Saves the counts, colours, dashes, band and titles under the group `name`. Values, dates,
// labels, legends and spikes are not saved, so they must be set again after a load.
bool GraphControl::saveSettings(const QString& file, const QString& name) const {
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(name);
    // Empties the group first, so that no key of an earlier save outlives this one.
    store.remove(QString());
    store.setValue("sets", NumSets());
    store.setValue("points", points_);
    QStringList colours, dashes;
    for (const DataSet& set : sets_) {
        colours << QString::number(set.colour);
        dashes << QString::number(set.dashed ? 1 : 0);
    }
    // One text with a number per set, in set order; loadSettings finds a set's number by its place
    // in the list.
    store.setValue("colours", colours.join(','));
    store.setValue("dashed", dashes.join(','));
    store.setValue("band", QStringLiteral("%1,%2").arg(bandUpper_).arg(bandLower_));
    store.setValue("title", graphTitle_);
    store.setValue("bottomTitle", bottomTitle_);
    store.setValue("leftTitle", leftTitle_);
    store.endGroup();
    // Writes to the file now, so that the status returned covers the writing and not just the
    // calls above.
    store.sync();
    return store.status() == QSettings::NoError;
}

bool GraphControl::loadSettings(const QString& file, const QString& name) {
    // QSettings opens a missing file without an error, as an empty store, so its absence has to be
    // tested here.
    if (!QFileInfo(file).isFile()) return false;
    QSettings store(file, QSettings::IniFormat);
    if (store.status() != QSettings::NoError || !store.childGroups().contains(name)) return false;
    store.beginGroup(name);
    // The sets must exist before their colours and dashes are filled in below. An absent key reads
    // as 0.
    setNumSets(store.value("sets").toInt());
    setNumPoints(store.value("points").toInt());
    const QStringList colours = store.value("colours").toString().split(',', Qt::SkipEmptyParts);
    const QStringList dashes = store.value("dashed").toString().split(',', Qt::SkipEmptyParts);
    for (int k = 0; k < NumSets(); ++k) {
        // A list shorter than the sets leaves the rest at colour 0, which draws a set in the
        // palette colour of its own number.
        sets_[static_cast<std::size_t>(k)].colour = k < colours.size() ? colours[k].toInt() : 0;
        sets_[static_cast<std::size_t>(k)].dashed = k < dashes.size() && dashes[k] == QLatin1String("1");
    }
    const QStringList band = store.value("band").toString().split(',');
    setBand(band.value(0).toInt(), band.value(1).toInt());
    graphTitle_ = store.value("title").toString();
    bottomTitle_ = store.value("bottomTitle").toString();
    leftTitle_ = store.value("leftTitle").toString();
    return true;
}

// A name that ends in neither jpg nor jpeg is written as PNG, whatever its suffix.
bool GraphControl::writeImage(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QImageWriter writer(path, jpeg ? "jpeg" : "png");
    if (jpeg) writer.setQuality(92);
    return writer.write(image());
}

// Draws without the widget being shown. The dragged value and the tracking line belong to
// paintEvent, so they do not appear in the image. A size below the control's minimum is raised to
// it.
QImage GraphControl::image(const QSize& size) const {
    QImage picture(size.expandedTo(minimumSize()), QImage::Format_RGB32);
    QPainter painter(&picture);
    draw(painter, picture.rect());
    return picture;
}

void GraphControl::emitPress(int state, const QPointF& at) {
    const QPointF data = dataPosition(at);
    emit SDKPress(state, at.x(), at.y(), data.x(), data.y());
}

void GraphControl::mousePressEvent(QMouseEvent* event) {
    // Listeners hear of the press first, whether or not it goes on to start a drag.
    emitPress(static_cast<int>(event->buttons().toInt()), event->position());
    dragSet_ = dragPoint_ = 0;
    // Clearing the drag above means that a press which picks no point leaves none being dragged.
    if (!dragging_ || scatter_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The nearest point with data within a few pixels of the press.
    double best = 10;
    for (int s = 1; s <= NumSets(); ++s)
        for (int p = 1; p <= points_; ++p) {
            if (isEmptyPoint(s, p)) continue;
            const QPointF at = pointPosition(rect(), p, value(s, p));
            const double distance = QLineF(at, event->position()).length();
            // `best` starts at 10 pixels and shrinks with each hit. On equal distance the later
            // set wins, which is the one painted on top where lines cross.
            if (distance <= best) {
                best = distance;
                dragSet_ = s;
                dragPoint_ = p;
            }
        }
}

void GraphControl::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit MouseLeft();
}

// A point being dragged follows the mouse; else the position is tracked.
void GraphControl::mouseMoveEvent(QMouseEvent* event) {
    if (dragSet_ == 0) {
        const QPointF at = event->position();
        const QPointF data = dataPosition(at);
        emit SDKTrack(at.x(), at.y(), data.x(), data.y());
        return;
    }
    const Frame f = frameFor(rect());
    if (f.plot.height() <= 0) return;
    // The inverse of pointPosition for y. With the plot's bottom at 300, a height of 200 and the
    // mouse at 250, the share is 0.25, which on an axis from 0 to 40 gives 10. The share is not
    // limited, so a mouse beyond the plot gives a value beyond the axis.
    const double share = (f.plot.bottom() - event->position().y()) / f.plot.height();
    // Written straight into the set, because setGraphData would go by thisSet_ and thisPoint_,
    // which a drag must not move. The point is already marked as having data, since a press picks
    // no other.
    sets_[static_cast<std::size_t>(dragSet_ - 1)].values[static_cast<std::size_t>(dragPoint_ - 1)] =
        f.y.low + share * (f.y.high - f.y.low);
    update();
}

void GraphControl::mouseReleaseEvent(QMouseEvent* event) {
    // Takes the release position as the last move, which must happen while the drag is still on.
    // The signal below goes out after the drag has ended.
    if (dragSet_ != 0) mouseMoveEvent(event);
    dragSet_ = dragPoint_ = 0;
    emitPress(0, event->position());
    QWidget::mouseReleaseEvent(event);
}

QString GraphControl::draggedValueText() const {
    if (dragSet_ == 0) return {};
    // Uses the default locale, while the axis ticks are written in the C locale.
    return QLocale().toString(value(dragSet_, dragPoint_), 'f', 2);
}

void GraphControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
    if (dragSet_ != 0) {
        // The person sees the value the point is moved to, beside it.
        const QPointF at = pointPosition(rect(), dragPoint_, value(dragSet_, dragPoint_));
        const QString text = draggedValueText();
        const QFontMetrics fm(font());
        QRectF box(at + QPointF(8, -fm.height() - 4), QSizeF(fm.horizontalAdvance(text) + 8, fm.height() + 4));
        // A box that would leave the widget flips to the other side of the point: to its left at
        // the right edge, below it at the top.
        if (box.right() > width()) box.moveRight(at.x() - 8);
        if (box.top() < 0) box.moveTop(at.y() + 4);
        painter.fillRect(box, QColor(255, 255, 225));
        painter.setPen(Qt::black);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    if (!trackingShown_) return;
    const Frame f = frameFor(rect());
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    painter.drawLine(QPointF(trackingX_, f.plot.top()), QPointF(trackingX_, f.plot.bottom()));
}

// Turns a widget position into data terms, counting points from 0 although the axis counts from 1.
// With a span of 1 to 11 over 500 pixels from x = 50, a position of 100 is point 2 and comes back
// as 1. The max calls keep a collapsed plot from dividing by zero.
QPointF GraphControl::dataPosition(const QPointF& at) const {
    const Frame f = frameFor(rect());
    const auto [x0, x1] = xSpan();
    const double point = x0 + (at.x() - f.plot.left()) / std::max(1, f.plot.width()) * (x1 - x0);
    const double v = f.y.low + (f.plot.bottom() - at.y()) / std::max(1, f.plot.height()) * (f.y.high - f.y.low);
    return {point - 1, v};
}

double GraphControl::axisValueMax() const { return frameFor(rect()).y.high; }

double GraphControl::axisValueMin() const { return frameFor(rect()).y.low; }

void GraphControl::showTrackingLine(double deviceX) {
    trackingShown_ = true;
    trackingX_ = deviceX;
    update();
}

void GraphControl::hideTrackingLine() {
    if (!trackingShown_) return;
    trackingShown_ = false;
    update();
}

// Cuts strips off the area until the plot remains. The order matters: titles, legend and labels go
// first, since the height left decides the number of ticks; the ticks decide how wide their texts
// are; and that width sets the plot's left edge.
GraphControl::Frame GraphControl::frameFor(const QRect& area) const {
    const chart::FontMeasures measures(font());
    Frame f;
    const int line = measures.height();
    QRect rest = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const auto takeTop = [&rest](int h) {
        QRect r(rest.left(), rest.top(), rest.width(), h);
        rest.setTop(rest.top() + h);
        return r;
    };
    const auto takeBottom = [&rest](int h) {
        // A QRect's bottom() is its last row, not the one after it. With a bottom of 99 and h = 20
        // the strip covers rows 80 to 99 and `rest` ends at 79.
        QRect r(rest.left(), rest.bottom() - h + 1, rest.width(), h);
        rest.setBottom(rest.bottom() - h);
        return r;
    };
    if (!graphTitle_.isEmpty()) f.title = takeTop(line * 3 / 2 + 4);
    // The strip is needed when a set has a legend or when markers need their key, as both are
    // drawn in it.
    const bool legend = std::any_of(sets_.begin(), sets_.end(), [](const DataSet& s) { return !s.legend.isEmpty(); }) ||
                        !legendKey().isEmpty();
    if (legend) f.legend = takeBottom(line + 8);
    if (!bottomTitle_.isEmpty()) f.bottom = takeBottom(line + 4);
    f.labels = takeBottom(line + kTickLength + 4);
    if (!leftTitle_.isEmpty()) {
        f.left = QRect(rest.left(), rest.top(), line + 4, rest.height());
        rest.setLeft(rest.left() + line + 4);
    }
    const auto [low, high] = shownValueRange();
    // Asks for about one tick per three text lines, and for at least two: 300 pixels with lines of
    // 15 ask for 6.
    f.y = niceScale(low, high, std::max(2, rest.height() / (3 * line)));
    int tickWidth = 0;
    for (double v : f.y.ticks()) tickWidth = std::max(tickWidth, measures.width(tickText(v, f.y)));
    rest.setLeft(rest.left() + tickWidth + kTickLength + 4);
    // Room for half of the last label past the frame's right edge.
    rest.setRight(rest.right() - measures.width(QStringLiteral("0000/00")) / 2);
    // A small control or long titles still leave a plot to draw in.
    if (rest.width() < kMinPlot) rest.setLeft(std::max(area.left(), rest.right() - kMinPlot + 1));
    // Reached when the left edge has already gone as far as the area allows; the plot then grows
    // to the right, past the area if need be. The height is treated likewise below.
    if (rest.width() < kMinPlot) rest.setRight(rest.left() + kMinPlot - 1);
    if (rest.height() < kMinPlot) rest.setTop(std::max(area.top(), rest.bottom() - kMinPlot + 1));
    if (rest.height() < kMinPlot) rest.setBottom(rest.top() + kMinPlot - 1);
    f.plot = rest;
    // The strip was cut off before the plot's sides were known, so it is brought in line with them
    // here.
    f.labels.setLeft(rest.left());
    f.labels.setRight(rest.right());
    return f;
}

// Maps a point number and value to pixels, or an x value and value when the graph is a scatter.
// `point` may be fractional. y is measured up from the bottom because screen y grows downwards.
QPointF GraphControl::pointPosition(const QRect& area, double point, double v) const {
    const Frame f = frameFor(area);
    if (scatter_) return scatterPosition(f, point, v);
    const auto [x0, x1] = xSpan();
    const double x = f.plot.left() + (point - x0) / (x1 - x0) * f.plot.width();
    const double y = f.plot.bottom() - f.y.fraction(v) * f.plot.height();
    return {x, y};
}

// One point without a valid date makes the axis fall back to the label texts. `last` must not
// exceed points_, as dates_ is indexed by it; the callers see to that. An empty range counts as
// undated.
bool GraphControl::datedAxis(int first, int last) const {
    if (first > last) return false;
    for (int p = std::max(first, 1); p <= last; ++p)
        if (!dates_[static_cast<std::size_t>(p - 1)].isValid()) return false;
    return true;
}

// The width to reserve per label: for dates that of the widest form they can take, otherwise that
// of the widest text over all points, in view or not.
int GraphControl::labelWidth() const {
    const chart::FontMeasures measures(font());
    const auto [x0, x1] = xSpan();
    if (datedAxis(static_cast<int>(std::ceil(x0)), std::min(static_cast<int>(std::floor(x1)), points_)))
        return measures.width(chart::widestDateLabel());
    int widest = 0;
    for (const QString& label : labels_) widest = std::max(widest, measures.width(label));
    return widest;
}

std::vector<chart::AxisLabel> GraphControl::timeAxisLabels(double plotWidth) const {
    if (scatter_) return {};
    const auto [x0, x1] = xSpan();
    const double pointWidth = plotWidth / std::max(1.0, x1 - x0);
    // The whole points inside the span: one from 0.5 to 12.4 gives 1 to 12, and no more than there
    // are points.
    const int first = static_cast<int>(std::ceil(x0)), last = std::min(static_cast<int>(std::floor(x1)), points_);
    const int room = labelWidth() + 8;
    return datedAxis(first, last) ? chart::dateAxisLabels(dates_, first, last, pointWidth, room)
                                  : chart::axisLabels(labels_, first, last, pointWidth, room, labelEvery_);
}

// Paints from back to front: grid and ticks, labels, titles, frame, band, joining segments, lines
// or spikes, markers, then scatter and legend. A later step covers an earlier one, so moving a
// step changes what stays visible. The painter is handed back in the state it came in.
void GraphControl::draw(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    const chart::FontMeasures measures(font());
    const Frame f = frameFor(area);

    if (!f.title.isNull()) {
        QFont bold = font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.15);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(f.title, Qt::AlignCenter,
                         QFontMetrics(bold).elidedText(graphTitle_, Qt::ElideRight, f.title.width()));
        painter.setFont(font());
    }

    // Grid lines and value ticks.
    const auto yOf = [&f](double v) { return f.plot.bottom() - f.y.fraction(v) * f.plot.height(); };
    const auto [x0, x1] = xSpan();
    // x0 and x1 are captured by copy under their own names because a structured binding cannot
    // portably be captured by reference to its name.
    const auto xOf = [&f, x0 = x0, x1 = x1](int point) { return f.plot.left() + (point - x0) / (x1 - x0) * f.plot.width(); };
    // The grid first and then the ticks, each in one pen: a tick touches its
    // own grid line only, which it is still drawn over.
    const std::vector<double> ticks = f.y.ticks();
    painter.setPen(QPen(QColor(228, 228, 228), 1));
    for (double v : ticks) chart::drawHorizontalRule(painter, f.plot.left(), f.plot.right(), yOf(v));
    painter.setPen(Qt::black);
    for (double v : ticks) {
        const double y = yOf(v);
        painter.drawLine(QPointF(f.plot.left() - kTickLength, y), QPointF(f.plot.left(), y));
        // The text's box ends 3 pixels left of the tick mark and is centred on its height, so the
        // right-aligned numbers line up.
        const QRectF box(area.left(), y - measures.height() / 2.0, f.plot.left() - kTickLength - 3 - area.left(), measures.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, tickText(v, f.y));
    }

    // Point labels: the asked step, widened until neighbours do not touch.
    painter.setPen(Qt::black);
    const std::vector<chart::AxisLabel> shownLabels = timeAxisLabels(f.plot.width());
    for (const chart::AxisLabel& label : shownLabels) {
        const double x = xOf(label.point);
        painter.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + kTickLength));
        // Centred under its tick, but kept inside the picture at either end.
        const double width = measures.width(label.text);
        // The right edge is enforced first and the left one last, so a label wider than the
        // picture loses its end rather than its start.
        const double left = std::max<double>(area.left(), std::min(x - width / 2, area.right() + 1 - width));
        painter.drawText(QRectF(left, f.labels.top() + kTickLength + 2, width + 2, measures.height()), Qt::AlignLeft | Qt::AlignTop,
                         label.text);
    }
    if (!f.bottom.isNull()) painter.drawText(f.bottom, Qt::AlignCenter, bottomTitle_);
    if (!f.left.isNull()) {
        painter.save();
        painter.translate(f.left.center());
        painter.rotate(-90);
        // After the quarter turn the strip's height runs along the text, so width and height swap,
        // and the box is centred on the origin set above.
        painter.drawText(QRect(-f.left.height() / 2, -f.left.width() / 2, f.left.height(), f.left.width()),
                         Qt::AlignCenter, leftTitle_);
        painter.restore();
    }

    // The frame under the lines, so that a value on its edge still shows.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);  // crisp frame on whole pixels
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(f.plot.adjusted(0, 0, -1, -1));  // the outline on plot.right() and plot.bottom()
    painter.restore();

    painter.save();
    // Two pixels wider than the plot, so a line of width 2 that runs along the edge is not shaved
    // to half its width.
    painter.setClipRect(f.plot.adjusted(-2, -2, 2, 2));
    // Colour 0 or less means none was chosen, and the set's own number is used: set 3 then gets
    // palette entry 3.
    const auto colourOf = [this](int set) {
        const int n = ColorData(set);
        return paletteColor(n > 0 ? n : set);
    };
    // The band between the limits, drawn first so the lines stay on top.
    if (!scatter_ && bandUpper_ >= 1 && bandLower_ >= 1 && bandUpper_ <= NumSets() && bandLower_ <= NumSets()) {
        QPolygonF upper, lower;
        for (int p = 1; p <= points_; ++p) {
            double u = 0, l = 0;
            // A point that lacks one limit is left out of both edges, which keeps them the same
            // length.
            if (!drawnValue(bandUpper_, p, u) || !drawnValue(bandLower_, p, l)) continue;
            upper << QPointF(xOf(p), yOf(u));
            // The lower edge is gathered backwards so that the two make one outline: upper at 5,
            // 6, 7, then lower at 7, 6, 5. In the same direction the polygon would cross itself.
            lower.prepend(QPointF(xOf(p), yOf(l)));
        }
        QColor shade = colourOf(bandUpper_);
        shade.setAlpha(shade.lightness() < 80 ? 25 : 60);  // a dark band's shade would hide its lines
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPolygon(upper + lower);
        painter.setBrush(Qt::NoBrush);
    }
    // The segments that join sets to others lie under every line, so that
    // the point they start from keeps its own set's colour.
    for (int s = 1; !scatter_ && s <= NumSets(); ++s) {
        if (JoinedTo(s) == 0 || isSpikes(s)) continue;
        for (int p = 1; p < points_; ++p) {
            double from = 0;
            // Picks the point just before the set begins: empty in the set itself, but with a
            // value that drawnValue borrows from the joined set. The segment runs from there to
            // the set's first own point.
            if (!isEmptyPoint(s, p) || !drawnValue(s, p, from) || !drawable(value(s, p + 1))) continue;
            painter.setPen(QPen(colourOf(s), 2, isDashed(s) ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(QPointF(xOf(p), yOf(from)), QPointF(xOf(p + 1), yOf(value(s, p + 1))));
        }
    }
    for (int s = 1; !scatter_ && s <= NumSets(); ++s) {
        if (isSpikes(s)) {
            drawSpikes(painter, s, colourOf(s), f, x1 - x0);
            continue;
        }
        QPen pen(colourOf(s), 2, isDashed(s) ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPolygonF run;
        // Draws the points gathered so far as one unbroken line and starts anew. It is called at
        // each gap and once after the last point.
        const auto flush = [&painter, &run, &pen, &f] {
            if (run.isEmpty()) return;
            // thinned keeps up to four points per pixel column, so it gains nothing on shorter
            // runs. On a plot 500 pixels wide it sets in above 2000 points.
            if (run.size() > 4 * f.plot.width()) run = thinned(run);
            // A lone point between gaps has no segment to show it, so it becomes a dot.
            if (run.size() == 1) {
                painter.setBrush(pen.color());
                painter.drawEllipse(run.front(), 2.5, 2.5);
                painter.setBrush(Qt::NoBrush);
            } else {
                // In pieces: the rasteriser's work grows with the area a
                // piece spans, and a long line spans the whole plot.
                constexpr int kPiece = 16;
                // Pieces share an end point, so the line has no gaps: 33 points are drawn as 0 to
                // 16 and 16 to 32. The condition stops there, as one point alone makes no segment.
                for (qsizetype from = 0; from + 1 < run.size(); from += kPiece)
                    painter.drawPolyline(run.constData() + from, static_cast<int>(std::min<qsizetype>(kPiece + 1, run.size() - from)));
            }
            run.clear();
        };
        for (int p = 1; p <= points_; ++p) {
            const double v = value(s, p);
            if (isEmptyPoint(s, p) || !drawable(v)) {
                flush();
                continue;
            }
            run << QPointF(xOf(p), yOf(v));
        }
        flush();
    }
    painter.setPen(Qt::black);
    // Markers sit above the points of set 1, so one whose point has no value there is not drawn.
    for (int p = 1; !scatter_ && p <= points_; ++p) {
        const QString& marker = markers_[p - 1];
        if (marker.isEmpty() || isEmptyPoint(1, p) || !drawable(value(1, p))) continue;
        const QPointF at(xOf(p), yOf(value(1, p)));
        painter.drawText(QRectF(at.x() - 10, at.y() - measures.height() - 4, 20, measures.height()), Qt::AlignCenter, marker);
    }
    // Ends the clipping to the plot. The scatter writes its tick texts below the plot and the
    // legend lies outside it, so both have to come after this.
    painter.restore();
    if (scatter_) drawScatter(painter, f);

    if (!f.legend.isNull()) drawLegend(painter, f.legend, measures);
    painter.restore();
}

// The first and last point in view. Without a set range (xMax_ not above xMin_) it ends at the
// last point. With a span of 1 to 120 and 24 shown periods it becomes 97 to 120. Fewer than 2
// shown periods means no limit, since one alone would give a span of zero, by which the positions
// are divided.
std::pair<double, double> GraphControl::xSpan() const {
    const double x0 = xMin_, x1 = xMax_ > xMin_ ? xMax_ : std::max(points_, 1);
    if (shownPeriods_ < 2 || x1 - x0 + 1 <= shownPeriods_) return {x0, x1};
    return {x1 - shownPeriods_ + 1, x1};
}

std::pair<double, double> GraphControl::shownValueRange() const {
    const auto [x0, x1] = xSpan();
    const double whole = xMax_ > xMin_ ? xMax_ : std::max(points_, 1);
    // With the whole span in view the range given to setYRange stands; the data is looked at only
    // for a shortened view.
    if (x0 <= xMin_ && x1 >= whole) return {yMin_, yMax_};
    // The last periods alone in view: the axis spans their values.
    double low = 0, high = 0;
    bool any = false;
    for (int set = 1; set <= static_cast<int>(sets_.size()); ++set)
        for (int p = std::max(1, static_cast<int>(std::ceil(x0))); p <= std::min(points_, static_cast<int>(x1)); ++p) {
            const double v = value(set, p);
            if (isEmptyPoint(set, p) || !drawable(v)) continue;
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    // No data in view, or values that are all equal, leave no height for a scale, so the set range
    // is used after all.
    if (!any || high <= low) return {yMin_, yMax_};
    return {low, high};
}

// Zero, or a negative number taken as zero, shows everything. The signal carries the number as
// stored, not as passed in.
void GraphControl::setShownPeriods(int periods) {
    shownPeriods_ = std::max(periods, 0);
    update();
    emit ShownPeriodsChanged(shownPeriods_);
}

// A scatter draws no markers, so it gets no key to them either.
QStringList GraphControl::legendKey() const { return scatter_ ? QStringList() : chart::markerKey(markers_); }

// Draws one bar per point with data, from a base line to the value. `span` is the length of xSpan
// as the caller worked it out, so the bars fall on the same places as its lines.
void GraphControl::drawSpikes(QPainter& painter, int set, const QColor& colour, const Frame& f, double span) const {
    const double x0 = xSpan().first;
    const auto xOf = [&f, x0, span](int point) { return f.plot.left() + (point - x0) / span * f.plot.width(); };
    const auto yOf = [&f](double v) { return f.plot.bottom() - f.y.fraction(v) * f.plot.height(); };
    // From zero, or from the range's edge nearer to it when zero lies outside.
    const double base = std::clamp(0.0, f.y.low, f.y.high);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(f.plot.left(), yOf(base)), QPointF(f.plot.right(), yOf(base)));
    // Half the room of one period, held between 2 and 14 pixels: 500 pixels for a span of 100 give
    // 2.5.
    const double width = std::clamp(0.5 * f.plot.width() / std::max(1.0, span), 2.0, 14.0);
    // Flat ends, because the default square cap would carry a bar past its value by half its
    // width.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    for (int p = 1; p <= points_; ++p) {
        const double v = value(set, p);
        if (isEmptyPoint(set, p) || !drawable(v)) continue;
        // A spike on the plot's edge is kept whole inside it.
        const double x = std::clamp(xOf(p), f.plot.left() + width / 2, f.plot.right() - width / 2);
        painter.drawLine(QPointF(x, yOf(base)), QPointF(x, yOf(v)));
    }
}

// Measures the entries first to centre them, then draws them from left to right, with the marker
// key last. The steps of x in the second loop must add up to what the first one counts: an entry
// with a text of 40 takes 22 + 6 + 40 + 18 = 86 pixels.
void GraphControl::drawLegend(QPainter& painter, const QRect& box, const chart::FontMeasures& measures) const {
    const QString key = legendKey().join(QStringLiteral("   "));
    int width = key.isEmpty() ? 0 : measures.width(key);
    for (const DataSet& set : sets_)
        if (!set.legend.isEmpty()) width += kSwatch + 6 + measures.width(set.legend) + 18;
    double x = box.center().x() - width / 2.0;
    const double y = box.center().y();
    for (int s = 1; s <= NumSets(); ++s) {
        const DataSet& set = sets_[static_cast<std::size_t>(s - 1)];
        if (set.legend.isEmpty()) continue;
        // The same choice of colour as in draw; the two must stay alike, or the sample would not
        // match its line.
        QPen pen(paletteColor(set.colour > 0 ? set.colour : s), 2);
        if (set.dashed) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + kSwatch, y));
        painter.setPen(Qt::black);
        x += kSwatch + 6;
        painter.drawText(QRectF(x, box.top(), measures.width(set.legend) + 2, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, set.legend);
        x += measures.width(set.legend) + 18;
    }
    if (!key.isEmpty())
        painter.drawText(QRectF(x, box.top(), measures.width(key) + 2, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, key);
}

namespace {

// The horizontal value scale of a scatter over `plot`, as the vertical one.
AxisScale scatterXScale(double min, double max, const QRect& plot, const QFontMetrics& fm) {
    // Allows each tick the width of eight digits: 500 pixels with digits of 7 ask for 500 / 56 = 8
    // ticks.
    return niceScale(min, max, std::max(2, plot.width() / (8 * fm.horizontalAdvance(QLatin1Char('0')))));
}

}  // namespace

// Rebuilds the horizontal scale from the widget's font, while drawScatter builds it from the
// painter's. draw sets the painter to the same font, and the ticks fit the dots only as long as
// that holds.
QPointF GraphControl::scatterPosition(const Frame& f, double x, double v) const {
    const AxisScale xs = scatterXScale(xMin_, xMax_, f.plot, QFontMetrics(font()));
    return {f.plot.left() + xs.fraction(x) * f.plot.width(), f.plot.bottom() - f.y.fraction(v) * f.plot.height()};
}

// Draws the horizontal axis and then the points of set 1 against their XValue. Other sets are not
// drawn in a scatter.
void GraphControl::drawScatter(QPainter& painter, const Frame& f) const {
    const QFontMetrics fm(painter.font());
    const AxisScale xs = scatterXScale(xMin_, xMax_, f.plot, fm);
    painter.setPen(Qt::black);
    for (double x : xs.ticks()) {
        // Only x is wanted here; f.y.low merely fills the second argument.
        const double at = scatterPosition(f, x, f.y.low).x();
        painter.setPen(QPen(QColor(228, 228, 228), 1));
        painter.drawLine(QPointF(at, f.plot.top()), QPointF(at, f.plot.bottom()));
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(at, f.plot.bottom()), QPointF(at, f.plot.bottom() + kTickLength));
        const QString text = tickText(x, xs);
        const int w = fm.horizontalAdvance(text);
        // Twice the text's width, from at - w to at + w, so that the text is centred on the tick
        // with room to spare.
        painter.drawText(QRectF(at - w, f.labels.top() + kTickLength + 2, 2.0 * w, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                         text);
    }
    if (NumSets() < 1) return;
    painter.save();
    // Four pixels of margin leave a dot of radius 3 whole when it lies on the plot's edge.
    painter.setClipRect(f.plot.adjusted(-4, -4, 4, 4));
    const QColor colour = paletteColor(ColorData(1) > 0 ? ColorData(1) : 1);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    for (int p = 1; p <= points_; ++p) {
        const double v = value(1, p), x = XValue(p);
        // x needs the same test as the value, because it too may hold the mark for missing data.
        if (isEmptyPoint(1, p) || !drawable(v) || !drawable(x)) continue;
        painter.drawEllipse(scatterPosition(f, x, v), 3.0, 3.0);
    }
    painter.restore();
}
