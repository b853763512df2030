// The batch program's main window: the report tree and report pane side by
// side, the status label, and the menus every interactive command starts from.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "batch/project/cBatchFile.h"
#include "batch/run/rules_preset.h"
#include "batch/run/run_driver.h"
#include "batch/startup/command_line.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;
class frmASCLoc;
class frmAdjSeries;
class frmWizard1;
class frmWizard2;
class frmChooseOut;
class frmEdit;
class frmSelect;
namespace batchrun {
struct TreeTarget;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(BatchCommandLine commandLine, QWidget* parent = nullptr);
    ~frmMain() override;

    QTableWidget* spdData;
    QSplitter* SSSplitter1;
    QTreeWidget* trvMenu;
    QTextBrowser* brsReport;
    QLabel* lblStatus;

    QMenu* mnufile;
    QAction* mnuFileNew;
    QAction* mnu_file_import;
    QAction* mnuFileOpen;
    QAction* mnuFileClose;
    QAction* mnuFileRunExcel;
    QAction* mnu_file_sep;
    std::array<QAction*, 5> Recent{};
    QAction* mnu_file_sep2;
    QAction* mnuFileExit;
    QMenu* mnuPreferences;
    QAction* mnuPrefs_Decimals;
    QAction* mnupref_graphs;
    QAction* mnuUser;
    QMenu* mnuBatch;
    QAction* mnuBatchPrevReports;
    QAction* mnuBatchRun;
    QAction* mnuBatchEdit;
    QAction* mnu_Select_Generated_Series;
    QAction* mnu_Agg;
    QAction* Mnu_Pool;
    QAction* mnu_Adjust_ASCfiles;
    QMenu* mnuTest;
    QMenu* mnu_help;
    std::array<QAction*, 2> idm_help{};
    QAction* mnu_help_UsersGuide;
    QAction* mnu_help_mixed_frequency;
    QAction* mnu_help_website;
    QAction* mnu_help_ABout;

    // The open project; null when none is open.
    std::unique_ptr<cBatchFile> ctrlBatch;
    bool blnEdited = false;    // the project's file list was edited
    QString strBatchDir;       // folder of the open project file, with a final separator
    QString sPendingProject;   // a project to open without the file dialog
    bool bEnding = false;      // Exit is closing every window: the road's windows do not step back
    bool bNOGRAPHS = false;    // a run draws no graph images ("/NG")

    // The load step: settings, recent projects, start-up clean-up, trigger
    // backup, schema and preference files, menu states, and the run of a
    // file named on the command line (after which the window closes).
    void Form_Load();
    void Form_Resize();

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnu_file_import_Click();  // batch/main/frmMain_import.cpp
    void mnuFileExit_Click();
    void Recent_Click(int index);
    void mnuBatchEdit_Click();
    // Add Generated Series: the size check of every file, then the series choice.
    void mnu_Select_Generated_Series_Click();
    void mnu_Agg_Click();  // batch/aggregation/mnu_agg.cpp
    // The size check of `sCheckAscFile` before generated series are added:
    // a refusal shows its message and sets bExit.
    void ValidateAscSize_And_NSeries();
    QString sCheckAscFile;
    // The project's files that pass the size check, as named on disk; empty
    // at the first refusal.
    QStringList generatedSeriesRoster();
    // Adjust ASC Files for Generated Series: the files to extend, then the generator over each.
    void mnu_Adjust_ASCfiles_Click();
    // The add-series wizard and the adjusted-files dialog, created on first use;
    // both keep their state for the whole run of the program.
    frmWizard2& wizard2();
    frmAdjSeries& adjSeries();
    // Batch > Run Project: the output folder, the overwrite prompt, the
    // modelling-rules wizard, then the run.
    void mnuBatchRun_Click();
    bool prepareProjectRun();
    // Batch > Previous Reports: the tree of the open project's output folder, shown.
    void mnuBatchPrevReports_Click();
    // Rebuilds the report tree from the open project and its output folder.
    void PopulateTree();
    // Shows what the tree's selected node names in the viewer.
    void trvMenu_Click();
    // Shows the file `path` in the viewer: a page, a text report in a
    // fixed-width font, or an image; a missing file hides the viewer.
    void navigate(const QString& path);
    bool bBrowserErrorSeen = false;  // the first missing page passes without a message
    // Pages through one kind of report or graph over the project's series.
    void slideShow(const batchrun::TreeTarget& kind);
    int slidePauseSeconds = 3;  // a slide show's pause before its paging dialog
    // Fixes the project kind and the reference properties from the first
    // file (or from `problemSet`, a full path, when given) and shows the
    // modelling-rules wizard, preset as `preset` says; false when it was cancelled.
    bool showRulesWizard(const QString& problemSet = {}, RulesPreset preset = RulesPreset::AsLoaded);
    void Mnu_Pool_Click();  // batch/pooling/mnu_pool.cpp
    // Runs every file of the open project, saving it at `strBatchPath`, with
    // `emptyOutputFolder` emptying the output folder before the run writes
    // there (false: the run does not go on).
    batchrun::RunSummary RunEngine(const QString& strBatchPath, std::function<bool()> emptyOutputFolder = {});
    // The menus a run disables while it goes (Pool stays as it is) and enables at its end.
    void setRunMenus(bool running);
    // The report splitter, the report page and the report tree out of sight.
    void hideReportPanes();
    void mnupref_graphs_Click();
    void mnu_help_ABout_Click();
    void idm_help_Click(int index);
    void mnu_help_UsersGuide_Click();
    void mnu_help_mixed_frequency_Click();
    void mnu_help_website_Click();

    void LoadSettings();
    void SaveSettings();
    void LoadFTable1Link();
    void LoadFTable2link();

    // Empties the open project's output folder, the one runs write to.
    void ClearOutputFolder();

    // The windows of the new-project road and the edit dialog, created on first use.
    frmASCLoc& ascLoc();
    frmSelect& select();
    frmChooseOut& chooseOut();
    frmEdit& edit();

    // Shows the status label with `caption`.
    void showStatus(const QString& caption);
    // The menu states of an open project whose files are all present (true)
    // or not.
    void enableProjectMenus(bool allPresent);
    // "Previous Reports" is offered while the open project's report page exists.
    void showPreviousReportsItem();
    void loadRecentMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void dispatchCommandLine();
    // Runs the loaded project into its output folder; the exit status says how it ended.
    void runProjectFromCommandLine(const QString& path);
    void openProject();
    bool restoreStaleBackups(const QString& backup);
    void takeBackups();
    void restoreBackups();
    void exitSteps();
    void settleAdjustedFiles();
    void deleteAppFile(const QString& name);

    BatchCommandLine commandLine_;
    bool bValidateAsc = false;  // a run validates each file first; cleared on load, no command sets it
    bool exited_ = false;
    std::unique_ptr<frmASCLoc> ascLoc_;
    std::unique_ptr<frmSelect> select_;
    std::unique_ptr<frmChooseOut> chooseOut_;
    std::unique_ptr<frmEdit> edit_;
    frmWizard2* wizard2_ = nullptr;     // a child window
    // The rules wizard a Finish with a canned model hid, kept for the next
    // showing of the same run of the same project (`keptRulesFor_`).
    frmWizard1* keptRules_ = nullptr;  // a child window
    QString keptRulesFor_;
    frmAdjSeries* adjSeries_ = nullptr;  // a child window
};

// The main window while it lives; null otherwise.
frmMain* mainWindow();
