// The workbook import wizard: one worksheet of a workbook becomes a
// problem-set file, and one file per series, in seven steps: the sheet,
// the heading row, the columns and their names, a sample, a row filter,
// the series properties and a summary.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "common/foundation/clFileInfo.h"
#include "common/import/ImpFields.h"
#include "common/import/clsData.h"
#include "common/import/import_host.h"
#include "platform/data/table_query.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
namespace forms {
class RuntimeError;
}

class frmWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard(ImportHost host, QWidget* parent = nullptr);
    ~frmWizard() override;

    // Asks for the workbook and opens it; false when the window is to close.
    bool Form_Load();

    // ---- navigation -----------------------------------------------------------
    void cmdNav_Click(int index);  // 1 Cancel, 2 Back, 3 Next, 4 Finish
    void SetStep(int nStep, int direction);
    void SetNavButtons(int nStep);
    void SetCaption(int nStep);
    int currentStep() const { return step_; }

    // ---- pages ----------------------------------------------------------------
    void do_step_0();
    void do_step_1();
    void do_step_2();
    void do_step_3();
    void do_step_4();
    void do_step_5();
    void do_step_6();

    void LoadTablesIntoListBox();
    void lstTableNames_Click();
    void optTableType_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void EditField(int ColIndex);
    void importgrid_HeadClick(int ColIndex);
    static QString DispDataType(int iDataType);
    // A filter value is compared as a number unless the column holds text.
    static bool filterIsNumeric(int iDataType);
    void UpdateFieldCnt();
    void UpdateRecordCnt();
    void ValidateForm();
    void IncompleteData(int16_t nIndex);
    // A second way to open a workbook's table list; nothing calls it.
    bool pLoadExcelData(const clFileInfo& workbook, data::RecordSet& schema);

    void cboFieldSelect_Click();
    void cboValueSelect_Click();
    void LoadValues();
    void Filter_Selection();
    void cboOutputSeries_Click();
    void txtSeasonality_LostFocus();
    void txtBegPeriod_LostFocus();
    void txtImpForecast_LostFocus();

    void Do_Finish();

    // Controls, named as the window's own.
    std::array<QPushButton*, 5> cmdNav{};
    QStackedWidget* frastep = nullptr;
    QTableWidget* importgrid = nullptr;
    std::array<QLabel*, 4> imgLed{};
    std::array<QLabel*, 7> lblStep{};
    std::array<QRadioButton*, 2> optTableType{};
    QListWidget* lstTableNames = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* fname = nullptr;
    QLineEdit* ftype = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* lblFieldCount = nullptr;
    QComboBox* cboFieldSelect = nullptr;
    QComboBox* cboValueSelect = nullptr;
    QLabel* lblRecordCount = nullptr;
    QLabel* lblProperties = nullptr;
    QComboBox* cboOutputSeries = nullptr;
    QLineEdit* txtOutSeriesName = nullptr;
    QLineEdit* txtSeasonality = nullptr;
    QLineEdit* txtImpForecast = nullptr;
    QLineEdit* txtBegYear = nullptr;
    QLineEdit* txtBegPeriod = nullptr;
    QSpinBox* udSeasonality = nullptr;
    QSpinBox* udForecasts = nullptr;
    QSpinBox* udBegYear = nullptr;
    QSpinBox* udBegPeriod = nullptr;
    QLabel* lblSummary = nullptr;

    ImpFields colFields;
    data::RecordSet urst;
    QString combinedFile() const { return combined_; }

private:
    void buildWindow();
    QWidget* buildPage(int step);
    bool connectWorkbook(QString& strError);
    void OpenTable(const QString& strWkShName, data::RecordSet& rst);
    void OpenImpTable(const data::TableQuery& query, data::RecordSet& rst);
    bool CheckHeader(const data::RecordSet& rst) const;
    void detectHeadingRow();
    void bindGrid(const data::RecordSet& rst);
    QString selectedTable() const;
    std::vector<data::FieldPick> fieldList() const;
    QString seriesName(const ImpField& field) const;
    void rememberTexts();
    bool checkBeforeWriting();
    bool Create_individual_ASC_files(const QByteArray& combined);
    void handOver();
    // Runs a step; a run-time error shows the import error box and closes.
    bool guarded(const QString& procedure, const std::function<void()>& step);
    void importError(const QString& procedure, const forms::RuntimeError& error);

    ImportHost host_;
    clsData data_;
    data::RecordSet schema_, preview_;
    int step_ = 0;
    int currentField_ = 0;
    bool finishAllowed_ = false;
    bool closed_ = false;  // an error box closed the window
    bool invalidNamesFound_ = false, invalidNamesReported_ = false;
    QString rememberedOutput_, rememberedField_, rememberedValue_;
    QString workbookName_;
    clFileInfo workbook_;
    QString combined_;
};
