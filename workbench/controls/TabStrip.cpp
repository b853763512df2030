#include "workbench/controls/TabStrip.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include "workbench/controls/twips.h"

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

int TabStrip::addTab(const QString& caption) {
    tabs_.push_back(TabEntry{caption});
    update();
    return Tabs() - 1;
}

void TabStrip::setTab(int index) {
    if (!valid(index)) return;
    current_ = index;
    update();
}

QString TabStrip::TabCaption(int index) const { return valid(index) ? tabs_[index].caption : QString(); }

void TabStrip::setTabCaption(int index, const QString& caption) {
    if (!valid(index)) return;
    tabs_[index].caption = caption;
    update();
}

bool TabStrip::TabEnabled(int index) const { return valid(index) && tabs_[index].enabled; }

void TabStrip::setTabEnabled(int index, bool enabled) {
    if (!valid(index)) return;
    tabs_[index].enabled = enabled;
    update();
}

bool TabStrip::TabVisible(int index) const { return valid(index) && tabs_[index].visible; }

void TabStrip::setTabVisible(int index, bool visible) {
    if (!valid(index)) return;
    tabs_[index].visible = visible;
    if (!visible && index == current_) {
        const std::vector<int> shown = visibleTabs();
        if (!shown.empty()) current_ = shown.front();
    }
    update();
}

void TabStrip::setTabsPerRow(int count) {
    tabsPerRow_ = count > 0 ? count : 1;
    update();
}

std::vector<int> TabStrip::visibleTabs() const {
    std::vector<int> shown;
    for (int i = 0; i < Tabs(); ++i)
        if (tabs_[i].visible) shown.push_back(i);
    return shown;
}

int TabStrip::rowHeightPixels() const { return fontMetrics().height() + 12; }

double TabStrip::TabHeight() const { return twips::fromPixels(rowHeightPixels()); }

int TabStrip::Rows() const {
    const int shown = static_cast<int>(visibleTabs().size());
    return shown == 0 ? 1 : (shown + tabsPerRow_ - 1) / tabsPerRow_;
}

std::vector<std::pair<int, QRect>> TabStrip::captionRects() const {
    const std::vector<int> shown = visibleTabs();
    const int rows = Rows(), h = rowHeightPixels();
    const int tabWidth = width() / tabsPerRow_;
    int currentRow = 0;
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (shown[k] == current_) currentRow = static_cast<int>(k) / tabsPerRow_;
    std::vector<std::pair<int, QRect>> rects;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const int row = static_cast<int>(k) / tabsPerRow_, column = static_cast<int>(k) % tabsPerRow_;
        // The current tab's row moves to the page; the rows above it keep their order.
        const int place = row == currentRow ? rows - 1 : (row > currentRow ? row - 1 : row);
        rects.emplace_back(shown[k], QRect(column * tabWidth, place * h, tabWidth, h));
    }
    return rects;
}

QSize TabStrip::sizeHint() const { return {640, 480}; }

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int band = Rows() * rowHeightPixels();
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, band - 1, width(), height() - band + 1);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    for (const auto& [index, rect] : captionRects()) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = rect;
        option.text = tabs_[index].caption;
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        option.state &= ~QStyle::State_HasFocus;
        if (index == current_) option.state |= QStyle::State_Selected;
        if (!tabs_[index].enabled) option.state &= ~QStyle::State_Enabled;
        // A style may paint a tab beyond its rectangle; the page stays clear.
        painter.setClipRect(rect.adjusted(0, 0, 0, 1));
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    for (const auto& [index, rect] : captionRects()) {
        if (!rect.contains(event->position().toPoint()) || !tabs_[index].enabled) continue;
        const int previous = current_;
        setTab(index);
        emit Click(previous);
        return;
    }
    QWidget::mousePressEvent(event);
}
