// The main window's canned model list.
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/runtime_error.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/main/model_options_list.h"

// Rebuilds colModelOptions from the canned models that match the current seasonality.
// LoadModelingOptions empties the list and calls CreateOptionsCollection for each model, which
// fills a temporary clmodeloption, copies it into the list and releases it. A RuntimeError is
// reported and leaves bExit true, with the models added before it still listed.
void frmtamberly::CreateOptionsCollection(const QString& Desc, int16_t Option_Type, int16_t MenuType) {
    clmodeloption = std::make_unique<ModelOptions>();
    clmodeloption->Add(Desc, Option_Type, MenuType);
    colModelOptions.push_back(*clmodeloption);
    clmodeloption.reset();
}

void frmtamberly::LoadModelingOptions() {
    MainModule& m = vxmain();
    m.bExit = false;
    colModelOptions.clear();
    try {
        for (const CannedModel& c : cannedModels(m.objSeriesProperties().Seasonality()))
            CreateOptionsCollection(QString::fromLatin1(c.description), c.code, c.menuType);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
}
