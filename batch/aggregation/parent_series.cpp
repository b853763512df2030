/*
 * Checks the seasonality, shows the wizard, runs the generator and turns the outcome into a
 * ParentSeries value. The wizard has to finish first, because GenerateSeries works from its
 * selections file and manual entry.
 */
#include "batch/aggregation/parent_series.h"

#include <QFile>
#include <QList>

#include "batch/addseries/frmSelAdjSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/aggregation/parent_build.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

namespace aggregation {

ParentSeries addParentSeries(frmWizard2& wizard, const QString& inDirectory, const QString& seasonality,
                             const std::function<void()>& adjusting) {
    // The text is rounded before the lookup, so 11.8 passes as 12; text that is no number converts
    // to 0 and is refused.
    static const QList<int> kGeneratable{1, 4, 5, 7, 12, 52};
    if (!kGeneratable.contains(qRound(seasonality.toDouble()))) {
        tellUser(QStringLiteral("Generated Series can only be added to a parent series with a seasonality of 1, 4, 5, 7, 12, 52.\r\r"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
        return ParentSeries::None;
    }
    const QString parent = inDirectory + QLatin1String(PARENT_FILE);
    vxmain().bExit = false;
    if (!wizard.showFor(parent, inDirectory)) return ParentSeries::Cancelled;
    adjusting();
    const vxgen::GenerateResult result = wizard.clsSelections.GenerateSeries(
        sys::resolvePath(parent), sys::resolvePath(wizard.sSelectionsFile), wizard.manualEntry());
    if (!result.selectionsMessage.isEmpty()) tellUser(result.selectionsMessage, forms::vbOKOnly);
    if (result.error) {
        vxmain().setContext(QStringLiteral("clsGenerateSeries"), QStringLiteral("GenerateSeries"));
        reportError(*result.error);
    }
    // An error counts as a refusal even if success is set. A selections message alone does not.
    const bool refused = !result.success || result.error;
    if (refused) {
        tellUser(QStringLiteral("FYI! ") + messageFileReport(result.messageFile), forms::vbOKOnly);
        // Removed only after messageFileReport has been given the file for the box above.
        QFile::remove(result.messageFile);
    }
    // Reached after a refusal as well as after success, but not after a cancelled wizard.
    wizard.unloadManualHistory();
    return refused ? ParentSeries::Abandoned : ParentSeries::Added;
}

}  // namespace aggregation
