// The tab strip of the main window: captions in rows of a fixed number of
// tabs above one page on which the work areas are placed by position (their
// parent is the strip). Each tab has its own enabled and visible flag; the
// layout rules read the height of one row of captions and the number of
// rows the visible tabs take.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab at the end and returns its index.
    int addTab(const QString& caption);
    int Tabs() const { return static_cast<int>(tabs_.size()); }

    // The current tab. Setting it shows that tab's caption in front and does
    // not raise Click, which only a person's choice does.
    int Tab() const { return current_; }
    void setTab(int index);

    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool TabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);
    // A hidden current tab hands its place to the first visible one.
    bool TabVisible(int index) const;
    void setTabVisible(int index, bool visible);

    int TabsPerRow() const { return tabsPerRow_; }
    void setTabsPerRow(int count);

    // Height of one row of captions, in twips.
    double TabHeight() const;
    // Rows of captions the visible tabs take (at least 1).
    int Rows() const;

    QSize sizeHint() const override;

signals:
    // A person chose a tab; the argument is the tab that was current.
    void Click(int previousTab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct TabEntry {
        QString caption;
        bool enabled = true;
        bool visible = true;
    };
    std::vector<int> visibleTabs() const;
    int rowHeightPixels() const;
    // The caption area of each visible tab, the current tab's row nearest the page.
    std::vector<std::pair<int, QRect>> captionRects() const;
    bool valid(int index) const { return index >= 0 && index < Tabs(); }

    std::vector<TabEntry> tabs_;
    int current_ = 0;
    int tabsPerRow_ = 4;
};
