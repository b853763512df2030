/*
 * Gives the shared progress window the names and texts of a what-if run and switches Cancel off;
 * the timer, completion and closing stay in frmProgress, and three inherited widgets get object
 * names of their own.
 */
#include "common/forecast/frmProgRWI.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/automation/clVAZEvav.h"

namespace {

const frmProgress::Variant kWhatIfRun{"frmProgRWI", "Veltrix Whatif Progress", "EXECUTION\nCOMPLETED\n",
                                      "Veltrix RunWhatIf Call", false};

}  // namespace

frmProgRWI::frmProgRWI(bool& engineDone, bool& cancel, QWidget* parent)
    : frmProgress(engineDone, cancel, kWhatIfRun, parent) {
    btnOK->setObjectName(QStringLiteral("btnRWIOK"));
    txtComplete->setObjectName(QStringLiteral("txtRWIComplete"));
    lblTime->setObjectName(QStringLiteral("lblRWITime"));
}

void frmProgRWI::setLite(automation::clVAZEvav* lite) { setEngine(lite); }
