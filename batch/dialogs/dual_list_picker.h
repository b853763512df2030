// Two sorted lists with moves between them: Available and Selected, a move
// button each way and a "Select All" box under each list. The file pages of
// the new-project road and the edit dialog share it.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class DualListPicker : public QObject {
    Q_OBJECT
public:
    // The count boxes are optional: the new-project page has them.
    DualListPicker(QListWidget& roster, QListWidget& chosen, QPushButton& add, QPushButton& remove, QCheckBox& addAll,
                   QCheckBox& removeAll, QLineEdit* rosterCount = nullptr, QLineEdit* chosenCount = nullptr);

    // Adds a name to a list in its sorted place (ignoring case).
    void addToRoster(const QString& name);
    void addToChosen(const QString& name);
    // Removes the first Available name equal to `name` ignoring case.
    void dropFromRoster(const QString& name);
    void clear();
    // Starts over with `names` available and none chosen: Add and Add All
    // offered, Remove and Remove All not.
    void restart(const QStringList& names);
    QStringList rosterNames() const;
    QStringList chosenNames() const;

    void moveToChosen();
    void moveToRoster();

    // The chosen list keeps the order names were added in and holds at most
    // `limit` of them: a move that finds it full calls `full` and stops.
    void limitChosen(int limit, std::function<void()> full);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(QListWidget& source, QListWidget& target);
    void selectAll(QListWidget& list, bool checked);
    void showCounts();

    QListWidget& roster_;
    QListWidget& chosen_;
    QPushButton& add_;
    QPushButton& remove_;
    QCheckBox& addAll_;
    QCheckBox& removeAll_;
    QLineEdit* rosterCount_;
    QLineEdit* chosenCount_;
    int limit_ = 0;
    std::function<void()> full_;
};

// A list with the pickers' looks: sorted without regard to case, extended selection.
void makePickerList(QListWidget& list);
