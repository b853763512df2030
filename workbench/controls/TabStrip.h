// The tab strip of the main window: one row of captions (scroll buttons when
// they do not fit) above one page on which the work areas are placed by
// position (their parent is the strip). Each tab has its own enabled and
// visible flag; the layout rules read the height of the row of captions and
// the number of rows, which stays 1 so that no area moves when tabs come and go.
#pragma once

#include <QString>
#include <QWidget>

class QTabBar;

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab at the end and returns its index.
    int addTab(const QString& caption);
    int Tabs() const;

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

    // Height of the row of captions, in twips.
    double TabHeight() const;
    // Rows of captions: always one.
    int Rows() const { return 1; }

    // The row of captions, for tests that click it as a person does.
    QTabBar* captions() const { return bar_; }

    QSize sizeHint() const override;

signals:
    // A person chose a tab; the argument is the tab that was current.
    void Click(int previousTab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool valid(int index) const { return index >= 0 && index < Tabs(); }
    // Puts the bar on the strip's own current tab without raising Click.
    void showCurrent();
    int firstVisible() const;
    int rowHeight() const;

    QTabBar* bar_;
    int current_ = 0;
};
