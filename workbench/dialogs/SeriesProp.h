// The Series Properties dialog of File/New: the name and calendar of the one
// series of a new problem set. OK leaves them in the shared data (sDataName
// padded to 22 characters, iSeasonality, iBeginYear, iBeginPeriod and the
// observation count); Cancel leaves "_cancel" in sDataName.
#pragma once

#include <QDialog>

class BuddySpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SeriesProp : public QDialog {
    Q_OBJECT
public:
    explicit SeriesProp(QWidget* parent = nullptr);

    QLineEdit* txtSeriesName;
    BuddySpinBox* udSeasonality;
    BuddySpinBox* udBegYear;
    BuddySpinBox* udBegPeriod;
    QLabel* lblObservations;
    BuddySpinBox* udNumObservations;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Shows or hides the observations field (hidden when the dialog loads).
    void showObservations(bool shown);
    // The advice on the frequency, shown when the dialog opens.
    void Form_Load();
    // The checks as a box is left or a key released in it; each leaves the
    // value as typed unless it says otherwise.
    void txtSeriesName_LostFocus();
    void txtSeasonality_Change();
    void txtSeasonality_LostFocus();
    void txtBegPeriod_KeyUp();
    void txtBegPeriod_LostFocus();
    void txtBegYear_LostFocus();
    void txtNumObservations_KeyUp();
    void txtNumObservations_LostFocus();
    // Checks the whole form; enables OK when it passes.
    void ValidateForm();
    bool bSeriesPropValid = false;
    void cmdOK_Click();
    void cmdCancel_Click();
    // Cancel, the close box and a dialog left open: "_cancel" and no calendar.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool adviceShown_ = false;
};
