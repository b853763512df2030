/*
 * Turns the series-set properties held in the shared vxmain state into a status caption and into a
 * guard that halts a command through bExit.
 */
#include "common/foundation/properties_status.h"

#include <QLabel>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

// The engine size is asked for once per call, so a later change shows only when this is called
// again.
void ShowEngineSize(QLabel& panel) {
    panel.setAlignment(Qt::AlignCenter);
    const bool large = vxmain().objSeriesProperties().LargeEngine();
    panel.setText(large ? QStringLiteral("Engine = L") : QStringLiteral("Engine = M"));
    panel.setToolTip(large ? QStringLiteral("The large engine runs this problem set: its size needs it.")
                           : QStringLiteral("The medium engine runs this problem set: its size fits it."));
}

void CheckUnappliedChanges() {
    MainModule& m = vxmain();
    // Cleared before the early return, since a stop left by an earlier command would otherwise
    // halt this one too. Callers must test the flag after the call, as nothing is thrown or
    // returned.
    m.bExit = false;
    if (m.bPropertiesApplied) return;
    cMsgBox& box = m.objMsgBox();
    box.Buttons = forms::vbOKOnly;
    box.Display(QStringLiteral("You have made changes to the Series Properties; but you must select \"Apply\" to "
                               "process them or \"Cancel\" to ignore them."),
                0, QStringLiteral("FYI"));
    m.bExit = true;
}
