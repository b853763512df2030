// The replacement of one child: a problem-set file of the project's input
// folder, checked against the child (observations and forecasts alike) and
// confirmed before it is taken.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace aggregation {
// The refusal of `replacement` as a stand-in for the problem set at
// `childPath`; an empty text when it fits.
QString replacementRefusal(const QString& replacementPath, const QString& childPath);
}  // namespace aggregation

class frmSelReplacements : public QDialog {
    Q_OBJECT
public:
    frmSelReplacements(QWidget* parent, const QString& inDirectory, const QString& child);

    QLineEdit *txtInstruction, *TxtDirectory;
    QListWidget *File1, *List1;
    QPushButton *cmdSelect, *cmdRemove, *cmdOK, *cmdCancel;

    void cmdSelect_Click();
    void cmdRemove_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The accepted file name; empty until OK is confirmed.
    const QString& chosen() const { return chosen_; }

private:
    QString inDirectory_, child_, chosen_;
};
