// The intervention series dialog: the starting period and, for a level or
// a trend, the ending period of a new intervention series, tested against
// the span of the problem set from its first observation to its last
// future value. The caption carries the kind of series.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGen_Int : public QDialog {
    Q_OBJECT
public:
    // `outputName` is the trimmed header of the historical grid's column 1.
    explicit frmGen_Int(const QString& outputName, QWidget* parent = nullptr);

    QLabel *Label5, *Label6, *Label1, *Label2, *Label3, *Label4;
    QGroupBox *Frame3D1, *Frame3D2;
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QPushButton *Command1, *Command2;

    // The span the load saw.
    int iOrgStartMajor = 0, iOrgStartMinor = 0, iOrgEndMajor = 0, iOrgEndMinor = 0, iOrgSeasonality = 0,
        iOrgNumPeriods = 0;

    void Form_Load();
    // Runs as the dialog opens: refuses a seasonal pulse of an annual set
    // and closes a dialog whose load refused.
    void openingCheck();
    void Command1_Click();
    void Command2_Click();
    // A box's text becomes its whole number ("####" or "##"; 0 shows empty).
    static QString maskedNumber(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString outputName_;
    QString title_;
};
