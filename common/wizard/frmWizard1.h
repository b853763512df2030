// The modelling-rules wizard: a modal window of six steps that Process/Run
// shows before every engine run. It edits the rules buffer, writes the rules
// files and leaves the marker files and flags the run uses (wizard_results.h).
// Every step and page is a frame of the window; the page on display is the
// one not hidden, found by testing the pages in a fixed order.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/startmodel/refusal.h"
#include "common/wizard/canned_models.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;
class ReportDisplayPage;
class UpDown;

// What the wizard needs of the main window's historical-data grid.
struct WizardGrid {
    QString outputName;               // heading of column 1
    std::vector<bool> inputHidden;    // columns 2.. in order: hidden or not
    QStringList inputNames;           // their headings, trimmed
    // The batch program's copy of the wizard: the stored models are listed
    // as found, and the starting-model pages follow the batch program's rules.
    bool batchProgram = false;
    // The batch program's run the rules are for: an aggregation run leaves
    // the rules and models unsaved, a pooling run keeps the options the
    // pooled model needs.
    enum class BatchRun { Project, Aggregation, Pooling };
    BatchRun batchRun = BatchRun::Project;
    // NOTREND.ZMT was there when the batch program started: Cancel keeps it.
    bool notrendAtStart = false;
};

class frmWizard1 : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard1(const WizardGrid& grid, QWidget* parent = nullptr);

    void Form_Load();
    // In the batch program Finish with a canned model hides the window,
    // which keeps its state for the next showing instead of loading again.
    bool keptAtFinish() const { return keptAtFinish_; }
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
    // The noise-model page: boxes 1 to 13 (13 the hidden series count).
    QWidget* fraStartmod = nullptr;
    std::array<QLineEdit*, 14> txtStartmod{};
    std::array<QLabel*, 13> lblStartmod{};
    QLineEdit* txtStartmod13 = nullptr;
    UpDown* udStartDOP = nullptr;
    UpDown* udStartAR = nullptr;
    UpDown* udStartMA = nullptr;
    // The input-series page: boxes 2 to 13 (13 the hidden series name) on a
    // scrolled panel, and the tree of series that receive a copy.
    QWidget* fraInputmod = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    std::array<QLineEdit*, 14> txtInputmod{};
    std::array<QLabel*, 13> lblInputmod{};
    UpDown* upInputDOP = nullptr;
    UpDown* udInputDenominators = nullptr;
    UpDown* udInputNumerators = nullptr;
    QTreeWidget* Treeview4 = nullptr;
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
    // The starting-model pages.
    void LoadOutputSeriesModelParameters();
    void ValidateStartmodAndSave();
    void LoadInputSeriesModelParameters();
    void ValidateInputmodAndSave();
    void CopyModel();
    void Check4ExistingInitialModels();
    void Check4ExistingModel();
    void Check4InitialModels();
    // The stand-alone noise-model window for the output series.
    void LoadUsersModels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildIntro();
    void buildRules();
    void buildModels();
    void buildModelParameters();
    void buildStartmod();
    void buildInputmod();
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

    void presetForBatchRun();  // the batch program's locks and defaults at load
    bool keptAtFinish_ = false;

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
    void listStoredModels(QChar kind);
    void VerifyModelSeriesExist();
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
    // A click in a box of the starting-model pages selects its whole entry;
    // true when the click was taken.
    bool clickIn(QLineEdit* field);
    void focusOut(QLineEdit* field);

    // The starting-model pages.
    void txtStartmod_LostFocus(int index);
    void txtStartmod_Change(int index);
    void txtInputmod_LostFocus(int index);
    void txtInputmod_Change(int index);
    void refuseOn(const std::array<QLineEdit*, 14>& boxes, const startmodel::Refusal& refusal);
    void showInputBlock(const std::array<QString, 14>& fields);
    void LoadTreeAndSetScrollbar();
    void nextOnModelPages();
    void backOnModelPages();
    int modelSeries() const;  // the number of series of the model (txtStartmod13)

    WizardGrid grid_;
    int iCurrentStep = 0;
    bool bFinishReached = false;
    bool bArchivesFound = false;
    QString sNextArchiveName;
    int stepTag3 = 5301, stepTag4 = 5401;
    std::vector<WizardCannedModel> cannedList_;
    bool cancelling_ = false;
    // Where the step-3 pages stand: the slot of the block on show (empty
    // text before the noise page was loaded) and the row read next.
    std::optional<int> vSeriesIndex;
    int vLineIndex = 0;
    int iModelSeries = 0;
    QString vModelFile;
    bool bSeriesExist = false;
};
