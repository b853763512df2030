// The Command Line Runner: a workbook and one of its worksheets chosen, the
// graph images picked in the option tree, the series properties from the
// workbook's PROPERTIES sheet checked, and the workbook run of the command
// line walked over that sheet with its status shown in the dialog.
#pragma once

#include <QDialog>

#include "batch/dialogs/option_tree.h"
#include "batch/dialogs/workbook_properties.h"
#include "platform/data/workbook.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

class frmCmdLine : public QDialog {
    Q_OBJECT
public:
    explicit frmCmdLine(QWidget* owner = nullptr);

    QLineEdit* tbFileName;
    QPushButton* Command1;  // browse
    QComboBox* cbWSName;
    QTabWidget* TabCmd;
    OptionTree* tvwTree;
    QLineEdit* txtSeasonality;
    QLineEdit* txtMajor;
    QLineEdit* txtMinor;
    QLineEdit* txtForecasts;
    QSpinBox* udSeasonality;
    QSpinBox* udMajor;
    QSpinBox* udMinor;
    QSpinBox* udForecasts;
    QPlainTextEdit* txtStatus;
    QProgressBar* ProgressBar1;
    QLabel* lblPercent;
    QPushButton* cmdRun[2];  // Run, Cancel
    QPushButton* cmdOK;

    void Command1_Click();
    // Takes the workbook named in the file box, as after the browse.
    void fileNameTyped();
    void cmdRun_Click(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc is Cancel
    void reject() override;

private:
    void clearChoice();
    // Lists the workbook's sheets; false, with a message, when it is no workbook.
    bool take(const QString& path);
    void browse(const QString& path);
    void listSheets(const QString& path);
    // The PROPERTIES sheet's values, else the defaults with the start of a
    // date header over the first sheet of series.
    void applyProperties(const data::Sheet* properties, const data::Sheet* series);
    void finish();
    void addStatus(const QString& text);
    void propertyChanged(QLineEdit* box);
    QString folder() const;

    QString taken_;  // the workbook the sheets were listed from
    bool bWsProperties = false;
    bool running_ = false;
    bool closeAsked_ = false;
    bool settingBoxes_ = false;
};

// File > Run Excel File: the dialog, modal over `owner`.
void mnuFileRunExcel_Click(QWidget* owner);
