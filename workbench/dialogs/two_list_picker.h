// The two-list picker of the series dialogs: the visible input series of
// the historical grid under "Available", the chosen ones under "Selected",
// ">" and "<" to move highlighted names, an action button for the chosen
// series, an all-at-once button and Cancel.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class SpreadGrid;

class TwoListPicker : public QDialog {
    Q_OBJECT
public:
    // `grid` is the historical grid; `series` the number of visible series
    // (the all-at-once button is offered above 2).
    TwoListPicker(SpreadGrid& grid, int series, const QString& caption, const QString& actionCaption,
                  const QString& allCaption, QWidget* parent = nullptr);

    QLabel *lblAvailable, *lblSelected;
    QListWidget *List1, *List2;
    QPushButton *Command4, *Command3, *Command1, *Command5, *Command2;  // >, <, action, all, Cancel

    void Command4_Click();
    void Command3_Click();
    // Cancel: the exit flag is set and the dialog closes.
    void Command2_Click();

    // The names of a list, first to last.
    static QStringList names(const QListWidget& list);

protected:
    SpreadGrid& grid_;

private:
    void followSelection();
};
