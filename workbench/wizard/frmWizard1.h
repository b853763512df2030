// The modelling-rules wizard: a modal window of six steps that Process/Run
// shows before every engine run. It edits the rules buffer, writes the rules
// files and leaves the marker files and flags the run uses (wizard_results.h).
// Every step and page is a frame of the window; the page on display is the
// one not hidden, found by testing the pages in a fixed order.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "workbench/wizard/canned_models.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class ReportDisplayPage;

// What the wizard needs of the main window's historical-data grid.
struct WizardGrid {
    QString outputName;               // heading of column 1
    std::vector<bool> inputHidden;    // columns 2.. in order: hidden or not
};

class frmWizard1 : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard1(const WizardGrid& grid, QWidget* parent = nullptr);

    void Form_Load();
    void cmdNav_Click(int index);
    int currentStep() const { return iCurrentStep; }

    // Step frames, headings and buttons.
    std::array<QWidget*, 6> fraStep{};
    std::array<QLabel*, 6> lblStep{};
    std::array<QPushButton*, 5> cmdNav{};

    // Step 0.
    std::array<QRadioButton*, 5> optModelingType{};
    QCheckBox* cboLocalTimeTrend = nullptr;
    // Step 1.
    QGroupBox* fraConditons = nullptr;
    std::array<QRadioButton*, 7> optConditions{};  // no element 1
    QComboBox* cboEditConditions = nullptr;
    QLineEdit* txtConditions1 = nullptr;
    // Step 2.
    std::array<QRadioButton*, 3> optModels{};
    QComboBox* cboModelsinMemory = nullptr;
    QComboBox* cboEditModel = nullptr;
    QCheckBox* chkAllowModifications = nullptr;
    QLineEdit* txtModels1 = nullptr;
    // Step 3.
    QWidget* fraReviewEditUse = nullptr;
    QCheckBox* chkModelOptions1 = nullptr;
    QCheckBox* chkModeOptions2 = nullptr;
    QWidget* fraStartmod = nullptr;
    QLineEdit* txtStartmod13 = nullptr;
    // Step 4: identification.
    QWidget* fraAutoModelID = nullptr;
    std::array<QCheckBox*, 4> chkAutoModelID{};  // 1..3
    QLabel* lblAutoModelID1 = nullptr;
    QLineEdit* txtAutoModelID1 = nullptr;
    // Step 4: estimation.
    std::array<QWidget*, 6> fraModelEstimation{};
    QTreeWidget* TreeView5 = nullptr;
    std::array<QCheckBox*, 16> chkModelEst{};   // 1,2,3,5,7,8,9,11,13,14,15
    std::array<QLineEdit*, 13> txtModelEst{};   // 1..12 but 8
    std::array<QLabel*, 16> lblModelEst{};      // 2..15
    std::array<QPushButton*, 5> cmdModelEst{};  // 1..4
    // Step 4: lambda values.
    QWidget* fraLambdaEst = nullptr;
    QLabel* lblLambdaEst = nullptr;
    std::array<QLabel*, 10> lblLambda_Est{};
    std::array<QLineEdit*, 10> txtLambda_Est{};
    // Step 4: forecasting.
    QWidget* fraModelForecasting = nullptr;
    std::array<QCheckBox*, 7> chkModelForecasting{};  // 1,3,4,5,6
    QLabel* lblModelForecasting2 = nullptr;
    QLineEdit* txtModelForecasting2 = nullptr;
    // Step 4: simulation (never on display).
    QWidget* fraSimulation = nullptr;
    QCheckBox* chkSimulation1 = nullptr;
    std::array<QLineEdit*, 3> txtSimulation{};  // 1, 2
    std::array<QLabel*, 3> lblSimulation{};     // 1, 2
    // Step 4: report display (never on display): identification, estimation, diagnostics, forecasting.
    std::array<ReportDisplayPage*, 4> displayPages{};
    // Step 5.
    QCheckBox* chkSaveConditions = nullptr;
    QCheckBox* chkSaveModels = nullptr;
    QCheckBox* chkInitialModel = nullptr;
    QCheckBox* chkFinalModel = nullptr;

    QString sGroupsAnswered, sLambdaAnswered;

    // Pages and commits (public for the tests that drive single pages).
    void ValidateAutoModelID();
    void AutoModelID_get();
    void AutoModelID_put();
    void ModelEstimation_Get();
    void ModelEstimation_put();
    void ValidateModelEstimation();
    void Lambda_Est_Get();
    void ValidateLambdaEst();
    void Lambda_est_Put();
    void ModelForecasting_Get();
    void ValidateModelForecasting();
    void ModelForecasting_put();
    void Sim_Put();
    void Group_PC_Put();
    void PostGroupPC();
    void Check4ExistingConditions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildIntro();
    void buildRules();
    void buildModels();
    void buildModelParameters();
    void buildIdentification();
    void buildEstimation();
    void buildLambda();
    void buildForecasting();
    void buildSimulation();
    void buildFinish();
    void buildReportDisplay();
    void forecastDisplayOff();
    QWidget* newPage(QWidget* parent, const char* name, int top);
    void watchField(QLineEdit* field);

    // Navigation.
    void SetStep(int nStep);
    void SetCaption(int nStep);
    void SetNavButtons(int nStep);
    void nextClicked();
    void backClicked();
    void cancelClicked();
    void finishClicked();
    void nextOnOptions();
    void backOnOptions();
    int modellingType() const;  // index of the selected optModelingType, -1 none
    bool onDisplay(const QWidget* page) const;
    void bringIn(QWidget* page);
    void takeOut(QWidget* page);
    bool commit(void (frmWizard1::*check)(), void (frmWizard1::*store)());
    void fail(QLineEdit* field, const QString& message, const QString& title);

    // Steps 0 and 1.
    void optModelingType_Click(int index);
    void optConditions_Click(int index);
    void SetAutomaticConditons();
    void SetNonautomaticConditions();
    void restoreDefaultRules();
    void SetAllowModifications();
    void SetModelingObjectives();
    void SetObjective1(const QString& description);
    // Steps 2 and 3.
    void LoadModelingOptions();
    void optModels_Click(int index);
    void Check4ExistingModel();
    void do_step_2();
    void do_step_3();
    // Step 4.
    void do_step_4();
    void arrangeIdentification(bool causal, bool leadField);
    bool gridLeadTest() const;
    bool dataTypeLeadTest() const;
    void showOnly(QWidget* page);
    void buildTree();
    void showSubPage(int node);
    void chkModelEst1_Click();
    void chkModelEst3_Click();
    void dependentField(int box, std::initializer_list<int> fields, std::initializer_list<int> labels,
                        std::initializer_list<const char*> values);
    void paintLabel(QLabel* label, bool enabled);
    void setBox(QCheckBox* box, bool on, bool enabled);
    void cmdModelEst1_Click();
    void cmdModelEst2_Click();
    void cmdModelEst3_Click();
    void cmdModelEst4_Click();
    void lambdaAnsweredNo();
    void chkModelForecasting1_Click();
    void forecastingOff(bool disableMaster);
    void chkSimulation1_Click();
    // Step 5.
    void do_step_5();
    void chkSaveModels_Click();
    void SetSaveFiles();

    void focusIn(QLineEdit* field);
    void focusOut(QLineEdit* field);

    WizardGrid grid_;
    int iCurrentStep = 0;
    bool bFinishReached = false;
    bool bArchivesFound = false;
    QString sNextArchiveName;
    int stepTag3 = 5301, stepTag4 = 5401;
    std::vector<WizardCannedModel> cannedList_;
    bool cancelling_ = false;
};
