// "Select Holidays": which of the built-in holidays become indicator input
// series of the open problem set, and the date of the first observation
// that daily and weekly holidays need.
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class SpreadGrid;

class frmSelHolidays : public QDialog {
    Q_OBJECT
public:
    // `seasonalityText` is the properties panel's Seasonality box; `grid` the historical grid.
    frmSelHolidays(const QString& seasonalityText, const SpreadGrid& grid, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    QDateEdit* DTPicker1;
    QListWidget *List1, *List2;
    QPushButton *Command5, *Command1, *Command2, *Command3, *Command4;  // Select All, Select>, <Remove, OK, Cancel

    // After OK: the chosen names, alphabetical.
    QStringList sSelHolidays;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The holidays offered for a seasonality, alphabetical.
    static QStringList offeredHolidays(int seasonality);
    // The Sunday that begins week 1 of a year.
    static QDate weekOneSunday(int year);

private:
    QString seasonalityText_;
    const SpreadGrid& grid_;
};
