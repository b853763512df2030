// The problem-set reader of the main window: the file's checks (common to
// both programs) with their messages, then the globals, the properties, the
// Series menu, the grids' headers and the values.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "common/controls/UpDown.h"
#include "common/foundation/Log.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_reader.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmFirstobservation.h"
#include "workbench/grids/problem_grids.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using problemset::ReadStage;

// Loads a problem-set file into the window, its grids and the engine, and undoes the display when
// that fails. LoadAPIFile has readHeader take in the header, and applyStages then carries over as
// much as the stage reached allows. Only a header without a refusal goes on to sizing the value
// tables and to LoadProblemSetGrids, which continues on the same records. Refusals and errors both
// end in bCancel, which hides the tabs, so a caller can tell from that flag whether the load held.
const QString kModule = QStringLiteral("frmtamberly");
const QString kProc = QStringLiteral("LoadAPIFile");

void trace(const QString& text) { Trace(kModule, kProc, text); }

// Relies on the stages being declared in reading order, since a later stage counts as having
// passed all earlier ones.
bool reached(const problemset::HeaderRead& read, ReadStage stage) { return read.stage >= stage; }

}  // namespace

void frmtamberly::applySeriesMenu(int series, int objective1, int seasonality) {
    offer(mnu_series->menuAction(), true);
    offer(mnu_series_properties, false);
    offer(mnu_series_add_userdef, true);
    // Delete is switched on here but never off, so a single series leaves the item as it was.
    if (series > 1) setItemEnabled(mnu_series_delete, true);
    // Holidays go with these four seasonalities only: under objective 0, seasonality 12 offers
    // them and 4 does not. Objectives named in neither branch below leave the item unchanged.
    const bool seasonal = seasonality == 5 || seasonality == 7 || seasonality == 12 || seasonality == 52;
    // A seasonal pulse needs a season.
    setItemEnabled(mnu_series_add_gen_series->actions()[2], seasonality >= 2);
    if (objective1 == 0 || objective1 == 200) {
        offer(mnu_series_add_holidays, seasonal);
    } else if (objective1 == 91 || (series == 1 && (objective1 == 99 || objective1 == 199))) {
        offer(mnu_series_add_holidays, false);
    }
}

void frmtamberly::LoadAPIFile(clFileInfo& FileInfo) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(kProc);
    m.objMsgBox();
    trace(QStringLiteral(" Enter Sub"));
    d.bCancel = false;
    bDataLoaded = false;  // a refused file never leaves a set that counts as loaded
    // These tables are read with indexes from 1, and fresh zeros keep values of the previous file
    // from showing through when the new one stops early.
    d.iObjectives.assign(3, 0);
    d.DataProp.assign(8, 0);
    d.iDataTypes.assign(150, 0);
    d.iMOdelP.assign(20, 0);
    const forms::BusyPointer busy;
    const QString fileName = FileInfo.FileName() + FileInfo.Ext();
    problemset::HeaderRead read;

    // Shows the reader's notices from `first` on, up to a refusal.
    std::size_t shown = 0;
    // The position in shown outlives each call, so a notice appears once even though this runs
    // twice. With warningsOnly it halts in front of a refusal, which is then left for the later
    // full call.
    auto showNotices = [&](bool warningsOnly) {
        for (; shown < read.notices.size(); ++shown) {
            const problemset::ReaderNotice& notice = read.notices[shown];
            if (warningsOnly && notice.refuses()) return;
            if (notice.number == 18 || notice.number == 19)
                m.objMsgBox().Display(notice.text, forms::vbOKOnly, QStringLiteral("Veltrix LoadAPIfile"));
            else
                DisplayMsg(notice.text);
        }
    };
    // Applies what the stages read so far stand for.
    auto applyStages = [&] {
        // Runs after a complete header and also after one that broke off, so each block must first
        // ask whether its stage was reached.
        const problemset::ProblemSet& set = read.set;
        for (int i = 1; i <= 3; ++i) d.iObjectives(i) = set.objectives(i);
        // Both files are deleted once the second objective has been read, even if the rest of the
        // header is refused later.
        if (reached(read, ReadStage::SecondObjective)) {
            deleteAppFile(QStringLiteral("STARTMOD.123"));
            deleteAppFile(QStringLiteral("ENGINE.GO"));
        }
        for (int i = 1; i <= 8; ++i) d.DataProp(i) = set.dataProp(i);
        // Before this stage the properties, the menu and the grid keep what they had.
        if (!reached(read, ReadStage::Ranges)) return;
        trace(QStringLiteral(" Read Properties"));
        clSeriesProperties& p = m.objSeriesProperties();
        p.setNumberOfSeries(d.DataProp(1));
        p.setSeasonality(d.DataProp(2));
        p.BeginningYear = QString::number(d.DataProp(3));
        p.BeginningPeriod = d.DataProp(4);
        p.setNumberOfObservations(d.DataProp(5));
        p.NumberOfFurtureValues = d.DataProp(6);
        p.NumberOfRetainedValues = d.DataProp(7);
        p.NumberOfForecasts = d.DataProp(8);
        const int n = d.DataProp(1);
        applySeriesMenu(n, d.iObjectives(1), d.DataProp(2));
        d.iBeginPeriod = d.DataProp(4);
        d.iBeginYear = d.DataProp(3);
        d.iSeasonality = d.DataProp(2);
        d.iNumObservations = d.DataProp(5);
        udObservations->setValue(d.DataProp(5));
        // The grid gets its new size before the names are written into its header row.
        fpSpread1->setMaxCols(n);
        fpSpread1->setMaxRows(d.DataProp(5));
        fpSpread1->setCol(2);
        fpSpread1->setRow(0);

        // Warnings are told at this point, before the names go into the grid; a refusal waits
        // until applyStages has returned.
        showNotices(true);
        for (int i = 0; i < set.names.size(); ++i) {
            // The last name in the file is the output series and belongs in column 1, so the
            // others move one to the right: A, B, Y become Y, A, B.
            const bool output = i + 1 == set.names.size();
            fpSpread1->setCellText(output ? 1 : i + 2, 0, set.names[i]);
        }
        if (!reached(read, ReadStage::Names)) return;
        trace(QStringLiteral(" Read Series Names"));
        // The file's types count from 0 and the shared table from 1. Entries beyond the last
        // series keep their 0.
        for (std::size_t i = 0; i < set.types.size(); ++i) d.iDataTypes(i + 1) = set.types[i];
        if (reached(read, ReadStage::Types)) p.QualfiedSeries = read.q;
    };

    // A file the reader could not take: the error, the file and what to do.
    auto tellFileError = [&](const forms::RuntimeError& error, const QString& detail) {
        // The box shows the error number and description, with the file name and the given detail
        // on the next line.
        m.objMsgBox().Display(QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                  QStringLiteral("\r\n") + fileName + detail,
                              forms::vbOKOnly, m.sErrorTitle);
    };
    double stoppedAt = 0;  // the header line the record cursor refused
    try {
        problemset::AscRecords records = problemset::AscRecords::fromFile(FileInfo.Drive() + FileInfo.FullPath() + fileName);
        if (m.bTrace) m.objLog().WriteLine(QStringLiteral("LoadAPIFile Open file"));
        trace(QStringLiteral(" Create Record Set"));
        try {
            // Fills read step by step, so what was gathered before an error is still there for the
            // handler below.
            problemset::readHeader(records, read);
        } catch (const forms::RuntimeError&) {
            // The line has to be noted here, as records no longer exists in the outer handler.
            // What was read is applied first, and the error then goes on to be told there.
            stoppedAt = records.lineCounter();
            applyStages();
            throw;
        }
        applyStages();
        showNotices(false);
        // A refusal throws nothing; it only sets the cancel flag, and the hiding at the end
        // applies to it as well.
        if (read.refused()) {
            d.bCancel = true;
            if (read.notices.back().number == 15) {
                tabManager->HideTabs();
                tabManager->Hideall();
            }
            tabManager->Hideall();
        } else {
            trace(QStringLiteral(" Read Series Type"));
            const int n = d.DataProp(1);
            d.dHistData.assign(1500000, 0);
            // Without retained values there is still one place for each series: 3 series with 4
            // retained values take 12 places, with none 3.
            d.dRetainedValues.assign(d.DataProp(7) > 0 ? n * d.DataProp(7) : n, 0);
            // Future values get 600 places for each series, so 1800 for 3 series, or a single
            // place if the file has none.
            d.dFutureValues.assign(d.DataProp(6) >= 1 ? 600 * n : 1, 0);
            d.dForecasts.assign(1800, 0);
            d.dFitted.assign(d.DataProp(5), 0);
            d.dResiduals.assign(d.DataProp(5), 0);
            d.dAdjusted.assign(d.DataProp(5), 0);
            d.dInterventions.assign(745, 0);
            d.sEngineText.assign(1500, QString());

            // The panel lends the loader this window's grids and boxes, along with two callbacks
            // for messages and for the first-observation dialog.
            ProblemGridPanel panel;
            panel.fpSpread1 = fpSpread1;
            panel.fpFutureValues = fpFutureValues;
            panel.fpRetainedData = fpRetainedData;
            panel.txtForecasts = txtForecasts;
            panel.txtObservations = txtObservations;
            panel.udForecasts = udForecasts;
            panel.udObservations = udObservations;
            panel.DisplayMsg = [this](const QString& text) { DisplayMsg(text); };
            panel.showFirstObservation = [this] {
                // The dialog reads and changes the name in the header of column 1, which is the
                // output series. It is modal, so the loading waits until it closes.
                frmFirstobservation dialog([this] { return fpSpread1->cellText(1, 0); },
                                           [this](const QString& name) { fpSpread1->setCellText(1, 0, name); }, this);
                forms::showModal(dialog);
            };
            // The record cursor stands behind the header by now, so this call has to follow
            // readHeader on the same records.
            LoadProblemSetGrids(panel, records, read.set.names, read.set.types, read.q);

            update();
            forms::DoEvents();
            std::vector<int16_t> types;
            // The whole table goes to the engine, zeros after the last series included, and is
            // copied into a plain list that counts from 0.
            for (std::size_t i = 1; i <= d.iDataTypes.size(); ++i) types.push_back(d.iDataTypes(i));
            MyEngine->setDataType(std::move(types));
            // Set only after the grids are filled and the engine has its types, so an error before
            // this point leaves the set marked as not loaded.
            bDataLoaded = true;
            m.bExit = false;
            LoadModelingOptions();
            // With 4 series and a q of 3 the item is not offered; any other relation of the two
            // offers it.
            offer(mnu_series_newoutput, n != read.q + 1);
        }
    } catch (const forms::RuntimeError& error) {
        // An overflow is tested first, wherever it arose, and is the one error here that also sets
        // bExit, matching the message that the program will end.
        if (error.number() == forms::ERR_OVERFLOW) {
            m.objMsgBox().Display(QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                      QStringLiteral("\r\n") + fileName +
                                      QStringLiteral(" is malformed. Please review and correct your file and try "
                                                     "again. We will now exit the program."),
                                  forms::vbOKOnly, m.sErrorTitle);
            m.bExit = true;
        } else if (const bool pastEnd = error.number() == problemset::ERR_NO_CURRENT_RECORD;
                   stoppedAt > 0 && (pastEnd || error.number() == problemset::ERR_INVALID_USE_OF_NULL)) {
            // The line and what it must hold; the program goes on.
            tellFileError(error, QStringLiteral(": ") + problemset::missingLineMessage(read, stoppedAt, pastEnd) +
                                     QStringLiteral(" Please review and correct your file and try again."));
        } else if (error.number() == forms::ERR_PATH_FILE_ACCESS) {
            // Stands after the missing-line case, which applies only if stoppedAt was set while
            // the header was being read.
            tellFileError(error, QStringLiteral(" could not be opened. Please check the file and try again."));
        } else {
            ReportError(error);
        }
        // Every error caught here counts as a cancelled load, whichever message was shown.
        d.bCancel = true;
    }
    if (d.bCancel) {
        tabManager->Hideall();
        tabManager->HideTabs();
    }
    // Reached on success, refusal and caught error alike, so the message box is released on each
    // of these ways out.
    m.releaseMsgBox();
    trace(QStringLiteral(" Exit Sub"));
}
