// The data-point information window: a small tool window beside the main
// graph that shows the point a person clicked on a graph.
#pragma once

#include <QDialog>

class QLabel;

class frmDataPointInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmDataPointInfo(QWidget* parent = nullptr);

    QLabel* Label1;
};
