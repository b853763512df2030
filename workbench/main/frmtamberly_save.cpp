// Saving problem sets: the save question, File/Save, File/Save As (one
// writer for both, writing the series the grids show), and File/Stock
// Retriever.
#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "common/foundation/Mru.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/import/StockEntry.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using problemset::ProblemSet;

const QString kSaveFilter = QStringLiteral("Asc File (*.asc)|*.asc");
const QString kSaveAsFilter = QStringLiteral("Veltrix File (*.asc)|*.asc");

std::vector<double> columnValues(const SpreadGrid& grid, int col, int rows) {
    std::vector<double> values;
    for (int row = 1; row <= rows; ++row) values.push_back(grid.cellValue(col, row));
    return values;
}

// The visible columns from `first` to the grid's last, in order.
std::vector<int> visibleColumns(const SpreadGrid& grid, int first) {
    std::vector<int> columns;
    for (int col = first; col <= grid.MaxCols(); ++col) {
        // The date column stands last and is no series.
        if (grid.cellText(col, 0).trimmed() == QLatin1String("DATE")) break;
        if (!grid.isColumnHidden(col)) columns.push_back(col);
    }
    return columns;
}

}  // namespace

int frmtamberly::askToSave() {
    // A box of its own: the shared box keeps the buttons of its last message,
    // and the information boxes after this question pass OK only, which is 0.
    cMsgBox box;
    box.Display(QStringLiteral("The current Series has been changed!\r\nWould you like to save it?"),
                forms::vbYesNoCancel, QStringLiteral("File not saved"));
    const int answer = box.Response;
    if (answer == forms::vbYes) {
        QString name;
        SaveAPIFormat(name);
    }
    return answer;
}

bool frmtamberly::saveQuestionCancels() {
    if (!vxmain().objSeriesProperties().Dirty) return false;
    const int answer = askToSave();
    return answer == forms::vbCancel || (answer == forms::vbYes && vxmain().objSeriesProperties().Dirty);
}

ProblemSet frmtamberly::problemSetFromGrids() const {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    const WorkbenchData& d = wbData();
    ProblemSet set;
    for (int i = 1; i <= problemset::kObjectives; ++i) set.objectives(i) = d.iObjectives(i);
    set.dataProp(problemset::DP_SEASONALITY) = p.Seasonality();
    set.dataProp(problemset::DP_BEGIN_YEAR) = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
    set.dataProp(problemset::DP_BEGIN_PERIOD) = p.BeginningPeriod;
    set.dataProp(problemset::DP_OBSERVATIONS) = p.NumberOfObservations();
    set.dataProp(problemset::DP_FUTURE) = p.NumberOfFurtureValues;
    set.dataProp(problemset::DP_RETAINED) = p.NumberOfRetainedValues;
    set.dataProp(problemset::DP_FORECASTS) = p.NumberOfForecasts;

    // Series columns are the visible input columns (a hidden date column
    // is never a series), then the output series in column 1.
    const int observations = p.NumberOfObservations();
    for (int col : visibleColumns(*fpSpread1, 2)) {
        set.names << fpSpread1->cellText(col, 0).trimmed();
        set.types.push_back(col - 1 <= 150 ? d.iDataTypes(col - 1) : int16_t{0});
        set.history.push_back(columnValues(*fpSpread1, col, observations));
    }
    set.names << fpSpread1->cellText(1, 0).trimmed();
    set.types.push_back(0);
    set.history.push_back(columnValues(*fpSpread1, 1, observations));
    set.dataProp(problemset::DP_SERIES) = static_cast<int16_t>(set.names.size());

    if (p.NumberOfFurtureValues > 0)
        for (int col : visibleColumns(*fpFutureValues, 1))
            set.future.push_back(columnValues(*fpFutureValues, col, p.NumberOfFurtureValues));
    if (p.NumberOfRetainedValues > 0) {
        for (int col : visibleColumns(*fpRetainedData, 2))
            set.retained.push_back(columnValues(*fpRetainedData, col, p.NumberOfRetainedValues));
        set.retained.push_back(columnValues(*fpRetainedData, 1, p.NumberOfRetainedValues));
    }
    return set;
}

bool frmtamberly::writeGrids(const QString& path, const problemset::WriteForm& form) {
    MainModule& m = vxmain();
    try {
        problemset::writeProblemSet(path, problemSetFromGrids(), form);
    } catch (const forms::RuntimeError& error) {
        if (error.number() != forms::ERR_PATH_FILE_ACCESS) {
            ReportError(error);
            return false;
        }
        cMsgBox& box = m.objMsgBox();
        box.Display(QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n") +
                        path + QStringLiteral(" may be Read-Only. Please check attibutes.Changes have not been saved"),
                    forms::vbOKOnly, contextString);
        Trace(m.sModuleName, m.sProcName, QString::number(error.number()) + QStringLiteral("  ") + error.description());
        return false;
    }
    m.objSeriesProperties().Dirty = false;
    return true;
}

void frmtamberly::SaveAPIFormat(QString& sFileName) {
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("SaveAPIFormat"));
    const QString app = forms::App().Path;
    QDir::setCurrent(d.sCurrentDir.isEmpty() ? app : d.sCurrentDir);
    QString startFolder = d.sCurrentDir;
    QString fileName;
    if (!objFileInfo->FileName().isEmpty()) {
        fileName = objFileInfo->FileName();
        startFolder = objFileInfo->Drive() + objFileInfo->FullPath();
    }
    QString filterIndex;
    if (ShowSaveDialog(filterIndex, fileName, kSaveFilter, startFolder) == kDialogCancelled) return;
    const QString path = withAscExtension(fileName);
    sFileName = path;
    if (!writeGrids(path, problemset::WriteForm{true, false})) return;

    objFileInfo->parsepath(path);
    setWindowTitle(captionFor(objFileInfo->FileName() + objFileInfo->Ext()));
    d.sCurrentDir = objFileInfo->Drive() + objFileInfo->FullPath();
    QDir::setCurrent(app);
    Mru::SaveRecent(objFileInfo->Drive() + objFileInfo->FullPath() + objFileInfo->FileName() + objFileInfo->Ext());
    Mru::LoadMenu(Recent, *mnu_file_sep);
    vxmain().releaseMsgBox();
}

void frmtamberly::mnu_file_save_Click() {
    QString name;
    SaveAPIFormat(name);
}

void frmtamberly::mnu_file_saveas_Click() {
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("mnu_file_saveas_Click"));
    // Not the current folder, the program's working one: the set's folder.
    QString fileName, startFolder = d.sCurrentDir;
    if (!objFileInfo->FileName().isEmpty()) {
        fileName = objFileInfo->FileName();
        startFolder = objFileInfo->Drive() + objFileInfo->FullPath();
    }
    QString filterIndex;
    if (ShowSaveDialog(filterIndex, fileName, kSaveAsFilter, startFolder) == kDialogCancelled) return;
    const QString path = withAscExtension(fileName);
    if (!writeGrids(path, problemset::WriteForm{false, true})) return;

    objFileInfo->parsepath(path);
    d.sCurrentDir = objFileInfo->Drive() + objFileInfo->FullPath();
    QDir::setCurrent(forms::App().Path);
    Mru::SaveRecent(path);
    Mru::LoadMenu(Recent, *mnu_file_sep);
    vxmain().releaseMsgBox();
}

void frmtamberly::mnu_File_Stock_Click() {
    // The open set is offered for saving before a download can replace it.
    if (saveQuestionCancels()) return;
    setItemEnabled(mnu_forecast_runwhatif, false);
    mnu_forecast_runwhatif->setVisible(false);
    for (const char* tab : {"WhatIf", "Interventions", "Auxiliaries"})
        tabManager->EnableTab(QLatin1String(tab), false);
    unloadDataPointInfo();
    vxmain().bExit = false;
    {
        StockEntry entry(ImportHost{[this] { ResetItems(); }, [this](const QString& file) { LoadData(file); }}, this);
        forms::showModal(entry);
    }
    if (vxmain().bExit) close();
}
