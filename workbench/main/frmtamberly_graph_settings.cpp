// The main graph's saved settings: when the person changed them in the
// graph's property dialog, they are written to the file of the kind shown
// and the kind is marked edited, so that its titles stay as set.
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_settings_file.h"
#include "workbench/main/frmtamberly.h"

void frmtamberly::Graph1_PropertiesSet() { SaveGraphProperties(); }

void frmtamberly::SaveGraphProperties() {
    if (Graph1->NumSets() == 0) return;
    if (!objGraph) objGraph = std::make_shared<cGraph>();
    WorkbenchData& d = wbData();
    const auto saved = savedSettingsOf(*objGraph, d.iMOdelP(1), d.iMOdelP(8), d.DataProp(7));
    if (!saved) return;
    if (!Graph1->saveSettings(forms::appFile(QLatin1String(saved->file)), QLatin1String(saved->name)))
        Trace(QStringLiteral("frmtamberly"), QStringLiteral("SaveGraphProperties"),
              QStringLiteral("The graph settings could not be written to ") + QLatin1String(saved->file));
    d.bGraphEdited(static_cast<std::size_t>(saved->edited) + 1) = true;
}
