// The graph control of the front ends' windows: the area a graph is drawn
// into. Until a graph kind draws into it, it shows its empty plot frame.
#pragma once

#include <QImage>
#include <QWidget>

class GraphControl : public QWidget {
    Q_OBJECT

public:
    explicit GraphControl(QWidget* parent = nullptr);

    // The control as it is drawn now, at its size.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter, const QRect& area) const;
};
