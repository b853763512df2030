// The Pool menu of the main window.
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/pooling/frmPoolSelect.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

// The header part of the engine buffers, emptied.
void clearHeaderBuffers() {
    WorkbenchData& w = wbData();
    w.iObjectives = tamberly::Vec1<int16_t>(3);
    w.DataProp = tamberly::Vec1<int16_t>(8);
    w.iDataTypes = tamberly::Vec1<int16_t>(150);
}

// The first file's header into the buffers and the series properties, and
// the kind of series it holds; only while no run has fixed that kind.
void loadFirstHeader(const cBatchFile& project) {
    BatchData& d = batchData();
    // The size test also protects the read of List(0) below. Once either flag is set, later calls
    // return here.
    if (d.bAggDone || d.bPoolDone || project.Size() == 0) return;
    const batchrun::HeaderValues first = batchrun::firstHeader(batchrun::readAscLines(project.InDirectory() + project.List(0)));
    WorkbenchData& w = wbData();
    // The buffers count from 1 and the header's lists from 0, hence k + 1. Only the types loop
    // needs its own limit of 150, the size given in clearHeaderBuffers, because the number of
    // types follows the file.
    for (std::size_t k = 0; k < first.objectives.size(); ++k) w.iObjectives(k + 1) = first.objectives[k];
    for (std::size_t k = 0; k < first.dataProp.size(); ++k) w.DataProp(k + 1) = first.dataProp[k];
    for (std::size_t k = 0; k < first.types.size() && k < 150; ++k) w.iDataTypes(k + 1) = first.types[k];
    clSeriesProperties& p = vxmain().objSeriesProperties();
    p.setNumberOfSeries(w.DataProp(1));
    p.setSeasonality(w.DataProp(2));
    p.NumberOfForecasts = w.DataProp(8);
    // One flag is set and the other cleared: a single series marks aggregation, while any other
    // count, such as 3, marks pooling.
    d.bAggDone = w.DataProp(1) == 1;
    d.bPoolDone = !d.bAggDone;
}

// The text is joined directly to "mnu_Pool", so callers start it with a blank.
void trace(const char* text) {
    if (vxmain().bTrace) logLine(QStringLiteral("Module: frmmain Sub:mnu_Pool") + QLatin1String(text));
}

}  // namespace

void frmMain::Mnu_Pool_Click() {
    // Clearing comes before the preparation, so the header buffers are emptied even when the run
    // is refused.
    clearHeaderBuffers();
    if (!prepareProjectRun()) return;
    brsReport->hide();
    trvMenu->hide();
    loadFirstHeader(*ctrlBatch);
    trace(" Enter");
    vxmain().bExit = false;
    try {
        // A selection window that already exists among the children is reused, and fill() runs on
        // it each time.
        auto* window = findChild<frmPoolSelect*>();
        if (!window) window = new frmPoolSelect(*this);
        for (const char* step : {" lists in frmPoolSelect", " Populate files in frmPoolSelect", " set defaults in frmPoolSelect",
                                 " show frmAggSelelct"})
            trace(step);
        window->fill();
    } catch (const forms::RuntimeError& error) {
        // Run-time errors raised while the window is made or filled stop here and become a
        // message. The log gets the same text only when tracing is on.
        const QString text = QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description();
        if (vxmain().bTrace) logLine(text);
        tellUser(text, forms::vbOKOnly);
    }
}
