// Asks for the name of a selections file (without its ".his" extension) and
// checks it against an existing file of that name. No command opens it yet.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmXMLName : public QDialog {
    Q_OBJECT
public:
    // `prefix`: what the tested path starts with (the wizard's selections path).
    frmXMLName(QWidget* owner, const QString& prefix);

    QLineEdit* txtXMLName;
    QPushButton* cmdOK;
    QString sXMLName;  // the accepted name, trimmed

    void Form_Load();
    void cmdOK_Click();

private:
    QString prefix_;
};
