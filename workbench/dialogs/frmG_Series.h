// The list of generated series to delete and add again after rows of
// future values were added, with what to type by hand below it.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmG_Series : public QDialog {
    Q_OBJECT
public:
    explicit frmG_Series(QWidget* parent = nullptr);

    QLabel *lblG_SeriesA, *lblG_SeriesB;
    QListWidget* lstG_Series;
    QPushButton* cmdOK;
};
