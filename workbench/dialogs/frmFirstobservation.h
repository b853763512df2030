// The dialog "Enter Date of First Observation" of a daily problem set: a
// date picker and OK. OK keeps the date in sFirstObsDate and, when the
// output series' name carries no date prefix, gives it one.
#pragma once

#include <QDialog>
#include <functional>

class QDateEdit;
class QPushButton;

class frmFirstobservation : public QDialog {
    Q_OBJECT
public:
    // `outputHeader` reads and `setOutputHeader` writes the historical
    // grid's header of column 1.
    frmFirstobservation(std::function<QString()> outputHeader, std::function<void(const QString&)> setOutputHeader,
                        QWidget* parent = nullptr);

    QDateEdit* DTPicker1;
    QPushButton* cmdOK;

    // Clears the exit flag and presets the date: from the name's prefix, else 1 January 2001.
    void Form_Load();
    void cmdOK_Click();

private:
    std::function<QString()> outputHeader_;
    std::function<void(const QString&)> setOutputHeader_;
};
