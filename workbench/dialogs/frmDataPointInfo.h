// The data-point information window: a small title-less card floating over
// the main window's tab strip that shows the point under the mouse on a
// graph. The person drags it by its text; let go, it is pulled back inside
// the tab strip.
#pragma once

#include <QWidget>
#include <QPoint>
#include <optional>

class QLabel;

class frmDataPointInfo : public QWidget {
    Q_OBJECT
public:
    // `tabStrip` is the window's parent, the area it stays inside.
    explicit frmDataPointInfo(QWidget* tabStrip);

    QLabel* Label1;
    // The label over the window but for a margin of 5 twips, as every resize leaves it.
    void fitLabel();
    // Moved where needed to lie 50 twips inside the strip's left and top
    // edges and inside its right and bottom ones.
    void keepInsideTabStrip();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPoint> dragFrom_;  // where in the window the label was pressed
};
