// The bulk import wizard: a delimited text file or a workbook becomes a
// combined problem-set file, which the main window then opens, and one
// problem-set file per series.
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <array>

#include "common/foundation/clFileInfo.h"
#include "common/import/bulk_import_files.h"
#include "common/import/import_host.h"
#include "platform/data/workbook.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTextBrowser;
class SpreadGrid;

// The workbench hands the combined file to its main window; the batch
// program only writes one problem-set file per series.
enum class ImportVariant { Workbench, Batch };

class frmWizardBP : public QDialog {
    Q_OBJECT
public:
    explicit frmWizardBP(ImportHost host, QWidget* parent = nullptr,
                         ImportVariant variant = ImportVariant::Workbench);
    ~frmWizardBP() override;

    // Asks for the source and loads it; false when the wizard is to close
    // (the open dialog cancelled, or the file could not be loaded).
    bool Form_Load();

    // ---- navigation -----------------------------------------------------------
    void cmdNav_Click(int index);  // 1 Cancel, 2 Back, 3 Next, 4 Finish
    void SetStep(int nStep, int direction);
    void SetNavButtons(int nStep);
    void SetCaption(int nStep);
    void ValidateForm();
    int currentStep() const { return step_; }

    // ---- pages ----------------------------------------------------------------
    void do_step_0();
    void do_step_1();
    void do_step_2();
    void do_step_5();
    void do_step_6();
    bool Finish();
    void Do_Exit();
    void cmdOK_Click();

    // ---- source ---------------------------------------------------------------
    bool CheckSheet() const;         // true: the shown sheet is blank
    int CheckNumOfSeries() const;
    bool CkBlankR1C1();
    // true: the first line is the series names (namesLineFound)
    bool CheckHeader() const;
    void optTabular_Click(int index);
    void cbWSName_Click();
    // The person picked another sheet tab under the grid (XLSX workbooks).
    void sheetTabs_Change(int tab);
    // Marks the orientation: the names line white, the first values line green.
    void markOrientation();
    void cbSeriesNames_Click();
    void selectAll(bool ticked);
    void txtSeasonality_LostFocus();
    void txtBegPeriod_LostFocus();
    void txtImpForecast_LostFocus();
    void cboOutputSeries_Click();
    // The output series' name in the combined file: a daily set's carries the first date.
    QString outputNameOf(const QString& series) const;
    void cmdBrowse_Click();

    // Controls, named as the window's own.
    std::array<QPushButton*, 5> cmdNav{};
    QPushButton* cmdOK = nullptr;
    QStackedWidget* frastep = nullptr;
    SpreadGrid* VelxSpread = nullptr;
    QTabBar* sheetTabs = nullptr;
    QTableWidget* VelxSNSpread = nullptr;
    QComboBox* cbWSName = nullptr;
    QLabel* lblWSName = nullptr;
    std::array<QRadioButton*, 2> optTabular{};
    QCheckBox* cbSeriesNames = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdDeselectAll = nullptr;
    QLineEdit* txtSeasonality = nullptr;
    QLineEdit* txtImpForecast = nullptr;
    QLineEdit* txtBegYear = nullptr;
    QLineEdit* txtBegPeriod = nullptr;
    QLineEdit* txtObservations = nullptr;
    QComboBox* cboOutputSeries = nullptr;
    QLineEdit* txtOutSeriesName = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QTextBrowser* wbSummary = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblOperation = nullptr;
    QLabel* lblSName = nullptr;
    QLabel* lblPreview = nullptr;  // says when the grid shows a part of the source

    QString combinedFile() const { return combined_; }
    // The problem-set files of the single series that Finish wrote.
    const QStringList& seriesFiles() const { return seriesFiles_; }

private:
    void buildWindow();
    QWidget* buildPage(int step);
    bool loadSource(const QString& path, bool& tryAgain);
    void readPropertiesSheet(const data::Sheet& sheet);
    void fillPropertyFields();
    void showSheet(int index);
    // Shows or hides the source grid with its note.
    void showPreview(bool visible);
    void chooseFirstDataSheet();
    void showSheetTab(int index);
    void reportLoadFailure(bool denied);
    bulkimport::ImportRequest request() const;
    bool checkRequest(bulkimport::ImportPlan& plan);
    const data::Sheet& sheet() const;
    bool batch() const { return variant_ == ImportVariant::Batch; }
    bool delimitedText() const;
    QString summaryPage(int ticked) const;
    // Writes the files of the plan; false when the wizard is to close.
    bool writeImport(const bulkimport::ImportPlan& plan);

    ImportHost host_;
    ImportVariant variant_;
    data::Workbook book_;
    int shown_ = -1;           // the sheet of book_ in the data grid
    int properties_ = -1;      // the PROPERTIES sheet, -1 when none
    int step_ = 0;
    bool finishAllowed_ = false;
    bool seriesInRows_ = true;
    bool namesInFirstLine_ = false;
    clFileInfo source_;
    std::array<int16_t, 9> defaults_{};    // by data property: 2 seasonality, 3 major, 4 minor, 8 forecasts
    std::array<int16_t, 9> fromSheet_{};
    bool datedColumns_ = false;  // a CSV whose series follow a column of dates
    QDate firstDate_;            // their first date
    QString combined_;                     // the combined file written by Finish
    QStringList seriesFiles_;
};
