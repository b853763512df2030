// The add-series wizard: six steps (Options, Interventions, Holidays, User
// Defined, an unused step 4, Finished!) in which the user chooses the series
// to add to a data set. Finish writes the choices into the selections file
// rwf.his; the generator reads them from there, and the manual values of a
// user-defined series from the grid windows, which stay hidden with them.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

#include "batch/generator/clsGenerateSeries.h"
#include "batch/generator/run_context.h"
#include "common/foundation/clSeriesProperties.h"

class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class UserDataGrid;

class frmWizard2 : public QDialog {
    Q_OBJECT
public:
    enum Nav { Help = 0, Cancel, Back, Next, Finish };
    enum Intervention { Level = 0, Pulse, SP, Trend };

    explicit frmWizard2(QWidget* owner);
    ~frmWizard2() override;

    // Reads the header of `dataSet` and prepares every step; false when the
    // dialog is to close at once (the error has been shown).
    bool Form_Load(const QString& dataSet);
    // Form_Load, then the dialog modally; true when the selections were saved.
    bool showFor(const QString& dataSet, const QString& inputPath);

    void cmdNav_Click(int index);
    void cmdSelect_Click();
    void cmdSelectAll_Click();
    void cmdRemove_Click();
    void chkAdd_MouseUp(QCheckBox* box);
    void cboUserDef1_Click();
    void cboUserDef1_GotFocus();
    void cboUserDef2_Click();

    void CheckHolidayStep();
    void CheckUserDefStep();
    void CheckLevelRange();
    // Entering and leaving an intervention period box (kind: Level .. Trend;
    // position 0 to 3: start year, start period, end year, end period).
    void periodBoxEntered(int kind, int position);
    void periodBoxLeft(int kind, int position);
    // Leaving the name box of the user-defined series: at most 20 characters, in capitals.
    void txtUserDef1_LostFocus();
    void Do_Finish();
    // Splits the problem-set file `sSplitFile`, whose header `clsProp` holds,
    // into one single-series file per series (its name in capitals, ".ASC")
    // beside it; the historical values only. A failure is shown and closes the window.
    void Create_individual_ASC_files();
    void BuildXML(const QString& path);

    // The values typed for a manual user-defined series, read from the grids.
    vxgen::ManualEntry manualEntry() const;
    // The history grid of a manual series of a type above 0 is discarded.
    void unloadManualHistory();

    // State.
    int16_t iCurStep = 0;
    bool bFinishAllowed = false;
    int16_t iNewSeriesCount = 0;
    std::array<bool, 4> bCounted{};  // level, pulse, seasonal pulse, trend
    bool bHolidaysChosen = false;
    bool bUserDefCounted = false;

    clSeriesProperties clsBPProp;
    std::array<int16_t, 4> iGenObjectives{};
    QStringList sReadNames;
    int16_t iGenSeasonality = 0, iGenBegYear = 0, iGenBegPeriod = 0, iGenEndYear = 0, iGenEndPeriod = 0,
            iGenNumPeriods = 0;
    QString sInputPath;       // folder of the project's problem-set files, with a final separator
    QString sSelectionsFile;  // set by Finish
    clSeriesProperties clsProp;  // header of the file to be split
    QString sSplitFile;
    vxgen::clsGenerateSeries clsSelections;  // the generator the adjustment runs use

    // Controls.
    std::array<QPushButton*, 5> cmdNav{};
    QStackedWidget* steps;
    std::array<QWidget*, 6> fraStep{};
    std::array<QLabel*, 6> lblStep{};
    QCheckBox *chkAddLevel, *chkAddPulse, *chkAddSP, *chkAddTrend, *chkAddHoliday, *chkAddUserDef;
    struct InterventionPage {
        QCheckBox* option;
        QWidget* page;
        QLabel* label6;
        std::array<QLineEdit*, 4> txt;  // start year, start period, end year, end period
        QString heading;
    };
    std::array<InterventionPage, 4> interventions{};
    QStackedWidget* interventionPages;
    QListWidget *lstHolidays1, *lstHolidays2;
    QPushButton *cmdSelectAll, *cmdSelect, *cmdRemove;
    QDateEdit* dtpHolidays;
    QLabel* lblHolidays1;
    QStackedWidget* userPages;
    QWidget *fraUserDef, *fraDatatype, *fraDaily, *fraMonth, *fraQuarter, *fraManual;
    QLineEdit* txtUserDef1;
    QComboBox *cboUserDef1, *cboUserDef2;
    QDateEdit* dtpUserDef;
    QLabel *lblUserDef3, *lblUserDef4;
    std::array<QRadioButton*, 4> optDataType{};
    std::array<QRadioButton*, 7> OptionDay{};
    std::array<QRadioButton*, 12> OptionMonth{};
    std::array<QRadioButton*, 4> OptionQuarter{};
    QPlainTextEdit* txtManual;

    UserDataGrid& frmUserDefData();
    UserDataGrid& frmUserDefManualData();
    UserDataGrid& frmUserDefManualFV();

protected:
    void reject() override;  // Esc and the close box ask as Cancel does
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOptionsStep();
    void buildInterventionStep();
    void buildHolidayStep();
    void buildUserDefStep();
    void ShowStep(int nStep);
    void UpdateNavButtons(int nStep);
    void UpdateCaption(int nStep);
    void showIntervention(int kind);
    void showUserDefPage();  // the user-defined page in view, Next enabled
    void prepareUserDefPage();
    void showSubPage(QWidget* page, const QString& heading);
    void nextFromIntervention(int after);
    void backToLastIntervention();
    int lastChosenIntervention(int before) const;
    bool endingGuard(int kind) const;  // the kind's ending date lies outside the span
    void selectPeriodBox(QLineEdit* box);
    bool periodBoxEvent(QObject* watched, QEvent* event);
    bool leavingPeriodBox_ = false;
    void moveHolidays(QListWidget& from, QListWidget& to, bool selectedOnly, int countStep);
    bool datesSet(QDateEdit& own);
    void refuse(const QString& text, const QString& title, QWidget* focus);
    void seasonalityRefused();
    void UserDef_History_Input_Series(UserDataGrid& grid);
    void UserDef_ManualFV_Input_Series();

    std::unique_ptr<UserDataGrid> userDefData_, userDefManualData_, userDefManualFV_;
};
