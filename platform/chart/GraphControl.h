// The graph control of the front ends' windows: a line graph of numbered
// data sets over a common run of points, with point labels, titles, a
// legend and an optional shaded band between two sets. The graph code fills
// it point by point and then asks it to draw; the same drawing serves the
// widget, image files and offscreen callers without a window.
#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "platform/chart/calendar_ticks.h"

class QFontMetrics;
class QPainter;
namespace chart {
class FontMeasures;
}

class GraphControl : public QWidget {
    Q_OBJECT

public:
    explicit GraphControl(QWidget* parent = nullptr);

    // ---- layout: sets and points, both counted from 1 -------------------
    // Changing a count keeps the values of the sets and points that remain.
    void setNumSets(int sets);
    int NumSets() const { return static_cast<int>(sets_.size()); }
    void setNumPoints(int points);
    int NumPoints() const { return points_; }
    void setThisSet(int set) { thisSet_ = set; }
    int ThisSet() const { return thisSet_; }
    void setThisPoint(int point) { thisPoint_ = point; }
    int ThisPoint() const { return thisPoint_; }

    // ---- data of the current set and point ------------------------------
    // Writing a value makes the point one with data.
    void setGraphData(double value);
    double GraphData() const;
    // The current point has no data: it breaks the set's line.
    void setNoData();
    bool isEmptyPoint(int set, int point) const;
    double value(int set, int point) const;
    // Label under point `point`; an empty text shows nothing.
    void setLabelText(int point, const QString& text);
    QString LabelText(int point) const;
    // Every `every`-th label is shown (1: all); the control widens the step
    // further when labels would overlap.
    void setLabelEvery(int every) { labelEvery_ = every < 1 ? 1 : every; }
    int LabelEvery() const { return labelEvery_; }
    // The calendar date of point `point` (daily and weekly series). When every
    // point shown has one, the axis is labelled at calendar steps by date in
    // place of the label texts.
    void setPointDate(int point, const QDate& date);
    QDate PointDate(int point) const;
    // The labels under the time axis of a plot `plotWidth` pixels wide.
    std::vector<chart::AxisLabel> timeAxisLabels(double plotWidth) const;

    // ---- per set: legend text, colour by palette number, dashed line ----
    void setLegendText(const QString& text);
    QString LegendText(int set) const;
    void setColorData(int paletteNumber);
    int ColorData(int set) const;
    void setDashed(bool dashed);
    bool isDashed(int set) const;
    // The current set is drawn as spikes from zero, one per point, not as
    // a line (correlations by lag).
    void setSpikes(bool spikes);
    bool isSpikes(int set) const;
    // The current set's line starts from the point of set `set` just before
    // its own first point, so that forecasts go on from the last actual; the
    // joining point is drawn only, it is no data of the current set. 0: none.
    void setJoinedTo(int set);
    int JoinedTo(int set) const;
    // Shades the area between two sets (upper and lower limit); 0 and 0 for none.
    void setBand(int upperSet, int lowerSet);

    // ---- scatter: the points of set 1 at (x value, value), no lines ------
    // The horizontal axis then covers the x range as the value axis covers
    // the y range, with value ticks in place of point labels.
    void setScatter(bool scatter) { scatter_ = scatter; }
    bool isScatter() const { return scatter_; }
    void setXValue(int point, double x);
    double XValue(int point) const;

    // A short text above point `point` of set 1 (an intervention letter).
    void setMarkerText(int point, const QString& text);
    QString MarkerText(int point) const;
    void clearMarkers();

    // ---- titles and axes --------------------------------------------------
    void setGraphTitle(const QString& text) { graphTitle_ = text; }
    QString GraphTitle() const { return graphTitle_; }
    void setBottomTitle(const QString& text) { bottomTitle_ = text; }
    QString BottomTitle() const { return bottomTitle_; }
    void setLeftTitle(const QString& text) { leftTitle_ = text; }
    QString LeftTitle() const { return leftTitle_; }
    // The value axis covers at least max..min, widened to readable steps.
    void setYRange(double max, double min);
    double YMax() const { return yMax_; }
    double YMin() const { return yMin_; }
    // The horizontal axis runs from `min` to `max` in point numbers.
    void setXRange(double max, double min);
    double XMax() const { return xMax_; }
    double XMin() const { return xMin_; }
    // The first point number the horizontal axis shows: XMin, or the first
    // of the last periods while only they are in view.
    double shownXMin() const { return xSpan().first; }

    // Shows only the last `periods` points (0: all), so that the end of a
    // long series can be read; the person sets it from the pop-up menu.
    void setShownPeriods(int periods);
    int ShownPeriods() const { return shownPeriods_; }

    // The colour of palette number `n` (numbers wrap past the palette's end).
    static QColor paletteColor(int n);

    // ---- actions -------------------------------------------------------
    // Starts a fill: clears every value, label, legend, marker and join;
    // keeps the titles, colours, dashes and the band.
    void resetData();
    // Clears everything, the display settings too.
    void resetAll();
    // Repaints the widget from what it holds.
    void drawGraph();
    // Stores the display settings (counts, colours, dashes, titles) under
    // `name` in `file`; false when the file cannot be written.
    bool saveSettings(const QString& file, const QString& name) const;
    // Loads what saveSettings stored; false when the file or name is missing.
    bool loadSettings(const QString& file, const QString& name);
    // The property dialog: the person edits the titles and each set's
    // colour and dashes; OK applies them, redraws and raises PropertiesSet.
    void showProperties();
    // Writes the graph at the control's size; the format follows the file's
    // extension (.JPG or .JPEG as JPEG, else PNG). False when writing fails.
    bool writeImage(const QString& path) const;

    // The graph drawn at `size`, without a window.
    QImage image(const QSize& size) const;
    QImage image() const { return image(size()); }
    // Draws into `area` of any painter.
    void draw(QPainter& painter, const QRect& area) const;
    // Where point `point` with value `v` lands when the graph is drawn into
    // `area`; what tests and the mouse handling use to find a point.
    QPointF pointPosition(const QRect& area, double point, double v) const;
    // The other way round at the control's size: the data x (0 at point 1,
    // one per point) and the value under the device position `at`.
    QPointF dataPosition(const QPointF& at) const;
    // The value axis as drawn at the control's size: its top and bottom.
    double axisValueMax() const;
    double axisValueMin() const;

    // ---- tracking line: a vertical line at device x with a text beside
    // it, drawn over the graph on screen (not into images) -------------------
    void showTrackingLine(double deviceX);
    void hideTrackingLine();
    bool trackingLineShown() const { return trackingShown_; }
    double trackingLineX() const { return trackingX_; }
    // With dragging on, the person moves a point of the graph up or down
    // with the mouse; its set keeps the value it is left at.
    void setPointDragging(bool on) { dragging_ = on; }
    bool pointDragging() const { return dragging_; }
    // The value of the point being moved, as drawn beside it on screen while
    // the button is held; empty when no point moves.
    QString draggedValueText() const;

signals:
    // The person changed the settings in the property dialog.
    void PropertiesSet();
    // The mouse moved over the control: device and data positions.
    void SDKTrack(double deviceX, double deviceY, double dataX, double dataY);
    // The mouse left the control.
    void MouseLeft();
    // A button went down (state: the buttons held, 1 left, 2 right, 4
    // middle) or up (state 0), with the device and data positions.
    void SDKPress(int state, double deviceX, double deviceY, double dataX, double dataY);
    // The number of last periods in view changed (0: all of them).
    void ShownPeriodsChanged(int periods);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct DataSet {
        std::vector<double> values;      // per point, index point - 1
        std::vector<char> empty;         // 1 where the point has no data
        QString legend;
        int colour = 0;                  // palette number; 0 = the set's default
        bool dashed = false;
        bool spikes = false;
        int joinedTo = 0;                // set whose point before this set's first one starts its line
    };
    struct Frame;  // where the parts of the picture lie, for one area
    Frame frameFor(const QRect& area) const;
    DataSet* currentSet();
    const DataSet* setAt(int set) const;
    bool pointValid(int point) const { return point >= 1 && point <= points_; }
    // The value drawn at a point of a line: the set's own, or at the point
    // before its first the value of the set it is joined to; false for none.
    bool drawnValue(int set, int point, double& v) const;
    void drawLegend(QPainter& painter, const QRect& box, const chart::FontMeasures& measures) const;
    // A set of spikes over the plot of `f`, whose x axis spans `span` points.
    void drawSpikes(QPainter& painter, int set, const QColor& colour, const Frame& f, double span) const;
    // Scatter: the x axis' ticks and the points, in the plot of `f`.
    void drawScatter(QPainter& painter, const Frame& f) const;
    QPointF scatterPosition(const Frame& f, double x, double v) const;
    // The points the horizontal axis spans, after the last-periods view.
    std::pair<double, double> xSpan() const;
    // The value axis's bottom and top: the set range, or the range of the
    // shown points' values while only the last periods are shown.
    std::pair<double, double> shownValueRange() const;
    // Every point from `first` to `last` has a date.
    bool datedAxis(int first, int last) const;
    int labelWidth() const;  // the widest label the axis writes
    QStringList legendKey() const;
    void askShownPeriods();
    void emitPress(int state, const QPointF& at);

    std::vector<DataSet> sets_;
    std::vector<double> xValues_;  // scatter: per point, index point - 1
    bool scatter_ = false;
    int points_ = 0;
    int thisSet_ = 1, thisPoint_ = 1;
    QStringList labels_;
    std::vector<QDate> dates_;
    QStringList markers_;  // per point, texts above set 1
    int labelEvery_ = 1;
    int shownPeriods_ = 0;
    int bandUpper_ = 0, bandLower_ = 0;
    QString graphTitle_, bottomTitle_, leftTitle_;
    double yMax_ = 1, yMin_ = 0, xMax_ = 1, xMin_ = 0;
    bool trackingShown_ = false;
    double trackingX_ = 0;
    bool dragging_ = false;
    int dragSet_ = 0, dragPoint_ = 0;  // the point being moved; 0 when none
};
