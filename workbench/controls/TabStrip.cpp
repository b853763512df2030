/*
 * Wraps a QTabBar and draws the page frame below it. current_ holds the selected tab and the bar
 * only displays it: methods that change the bar block its signals and then call showCurrent to
 * bring it back in line. Click is therefore emitted when the user changes tabs, not when code
 * calls setTab or alters a tab.
 */
#include "workbench/controls/TabStrip.h"

#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include "common/controls/twips.h"

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setObjectName(QStringLiteral("MainTabCaptions"));
    bar_->setUsesScrollButtons(true);
    bar_->setExpanding(false);
    bar_->setElideMode(Qt::ElideNone);
    bar_->setDrawBase(false);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (!valid(index)) return;
        const int previous = current_;
        // Updated before Click goes out, so a handler already sees the new tab here and gets the
        // old one as the argument.
        current_ = index;
        update();
        emit Click(previous);
    });
}

int TabStrip::Tabs() const { return bar_->count(); }

int TabStrip::addTab(const QString& caption) {
    // QTabBar selects the first tab added to it and signals the change; blocked, that does not
    // reach the lambda as a click.
    const QSignalBlocker quiet(bar_);
    const int index = bar_->addTab(caption);
    showCurrent();
    return index;
}

void TabStrip::showCurrent() {
    const QSignalBlocker quiet(bar_);
    if (valid(current_)) bar_->setCurrentIndex(current_);
}

void TabStrip::setTab(int index) {
    if (!valid(index)) return;
    current_ = index;
    showCurrent();
    update();
}

QString TabStrip::TabCaption(int index) const { return valid(index) ? bar_->tabText(index) : QString(); }

void TabStrip::setTabCaption(int index, const QString& caption) {
    if (valid(index)) bar_->setTabText(index, caption);
}

bool TabStrip::TabEnabled(int index) const { return valid(index) && bar_->isTabEnabled(index); }

void TabStrip::setTabEnabled(int index, bool enabled) {
    if (!valid(index)) return;
    const QSignalBlocker quiet(bar_);
    bar_->setTabEnabled(index, enabled);
    // QTabBar moves its selection away when the current tab is disabled, so the bar is set back to
    // current_.
    showCurrent();
}

bool TabStrip::TabVisible(int index) const { return valid(index) && bar_->isTabVisible(index); }

int TabStrip::firstVisible() const {
    for (int i = 0; i < Tabs(); ++i)
        if (bar_->isTabVisible(i)) return i;
    return -1;
}

void TabStrip::setTabVisible(int index, bool visible) {
    if (!valid(index)) return;
    const QSignalBlocker quiet(bar_);
    // The bar must hear only of changes: told to hide a tab already hidden,
    // it forgets that its layout is stale, and tabs shown earlier keep no width.
    if (bar_->isTabVisible(index) != visible) bar_->setTabVisible(index, visible);
    // Hiding the current tab selects the first visible one, not a neighbour: with tabs 0, 1, 2
    // showing, hiding 2 leads to 0. No Click follows, and if nothing is visible current_ stays as
    // it was.
    if (!visible && index == current_ && firstVisible() >= 0) current_ = firstVisible();
    showCurrent();
    update();
}

// The row keeps its height while no tab shows.
int TabStrip::rowHeight() const { return qMax(bar_->sizeHint().height(), fontMetrics().height() + 12); }

double TabStrip::TabHeight() const { return twips::fromPixels(rowHeight()); }

QSize TabStrip::sizeHint() const { return {640, 480}; }

void TabStrip::resizeEvent(QResizeEvent* event) {
    bar_->setGeometry(0, 0, width(), rowHeight());
    QWidget::resizeEvent(event);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int band = rowHeight();
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel inside the row so that it meets the tabs, and the extra 1 in the
    // height keeps its bottom at the widget's edge: a row of 30 in a height of 480 gives top 29,
    // height 451.
    frame.rect = QRect(0, band - 1, width(), height() - band + 1);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
