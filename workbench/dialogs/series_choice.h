// The series lists of the plot windows: "Available Series" with its count
// box, the chosen series under their own caption, Select and Remove between
// the two lists; placed in twips where both windows have them, with the
// moves between the lists.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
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
QSize seriesChoiceSize();

// The lists and their buttons made into the window's own members, the
// window given the size both plot windows have.
template <class Window>
void placeSeriesChoice(Window& w, const QString& countText, const QString& chosenCaption) {
    w.setFixedSize(seriesChoiceSize());
    const SeriesChoice c = makeSeriesChoice(w, countText, chosenCaption);
    w.Label1 = c.availableLabel;
    w.Text1 = c.count;
    w.AvailSer = c.available;
    w.Label2 = c.chosenLabel;
    w.SelSer = c.chosen;
    w.SSCommand1 = c.select;
    w.SSCommand2 = c.remove;
}

// OK and Cancel under the lists.
struct Confirmation {
    QPushButton* ok;
    QPushButton* cancel;
};
Confirmation makeConfirmation(QWidget& owner);

// The window's double-clicks and buttons to its handlers: a double-click
// moves an entry as Select (SSCommand1) and Remove (SSCommand2) do, then OK
// (SSCommand3) and Cancel (SSCommand4).
template <class Window>
void connectSeriesChoice(Window& w) {
    QObject::connect(w.AvailSer, &QListWidget::itemDoubleClicked, &w, &Window::AvailSer_DblClick);
    QObject::connect(w.SelSer, &QListWidget::itemDoubleClicked, &w, &Window::SelSer_DblClick);
    QObject::connect(w.SSCommand1, &QPushButton::clicked, &w, &Window::SSCommand1_Click);
    QObject::connect(w.SSCommand2, &QPushButton::clicked, &w, &Window::SSCommand2_Click);
    QObject::connect(w.SSCommand3, &QPushButton::clicked, &w, &Window::SSCommand3_Click);
    QObject::connect(w.SSCommand4, &QPushButton::clicked, &w, &Window::SSCommand4_Click);
}

// Moves the selected entries of `available` to `chosen`, the last first,
// calling `moved` after each. When `chosen` holds `most` entries the limit
// is told in `limitText`, the entry is unselected and the moves stop.
void chooseSelected(QListWidget& available, QListWidget& chosen, int most, const QString& limitText,
                    const std::function<void()>& moved);

// Moves the selected entries of `chosen` back to `available`, the last
// first, calling `moved` after each; its first `fixed` entries stay.
void returnSelected(QListWidget& chosen, QListWidget& available, int fixed, const std::function<void()>& moved);
