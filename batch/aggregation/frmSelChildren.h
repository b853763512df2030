// The children of an aggregation to replace by problem sets holding a-priori
// data: one tick box a child; OK asks for each ticked child's replacement in
// turn (frmSelReplacements), Cancel ends the choice keeping those accepted.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class frmSelChildren : public QDialog {
    Q_OBJECT
public:
    frmSelChildren(QWidget* parent, const QStringList& children, const QString& inDirectory);

    QLabel* Label1;
    QListWidget* lstChildren;
    QPushButton *cmdSelectAll, *cmdOK, *cmdCancel;

    void cmdSelectAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Per child, the accepted replacement's file name or an empty text.
    const QStringList& replacements() const { return replacements_; }

private:
    QString inDirectory_;
    QStringList replacements_;
};
