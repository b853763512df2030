// The Series Properties dialog of File/New: the name and calendar of the one
// series of a new problem set. OK leaves them in the shared data (sDataName
// padded to 22 characters, iSeasonality, iBeginYear, iBeginPeriod and the
// observation count); Cancel leaves "_cancel" in sDataName.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class SeriesProp : public QDialog {
    Q_OBJECT
public:
    explicit SeriesProp(QWidget* parent = nullptr);

    QLineEdit* txtSeriesName;
    QSpinBox* udSeasonality;
    QSpinBox* udBegYear;
    QSpinBox* udBegPeriod;
    QLabel* lblObservations;
    QSpinBox* udNumObservations;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Shows or hides the observations field (hidden when the dialog loads).
    void showObservations(bool shown);
    // The advice on the frequency, shown when the dialog opens.
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Cancel, the close box and a dialog left open: "_cancel" and no calendar.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool adviceShown_ = false;
};
