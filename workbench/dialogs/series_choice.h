// The series lists of the plot windows: "Available Series" with its count
// box, the chosen series under their own caption, Select and Remove between
// the two lists; placed in twips where both windows have them.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

struct SeriesChoice {
    QLabel* availableLabel;
    QLineEdit* count;
    QListWidget* available;
    QLabel* chosenLabel;
    QListWidget* chosen;
    QPushButton* select;
    QPushButton* remove;
};

SeriesChoice makeSeriesChoice(QWidget& owner, const QString& countText, const QString& chosenCaption);
