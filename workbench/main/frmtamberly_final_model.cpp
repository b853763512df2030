// Filing the final model of a run under the next free numbered name.
#include <QFile>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/final_model_names.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/main/frmtamberly.h"

// Renames the model file of the output series to the first free name in a list of numbered
// extensions, then deletes SAVEMOD.ZMT. The series name comes from the header of grid column 1 and
// is kept in the shared workbench data. With SALES in that header the source is SALES.MOD. A
// missing source or a full list ends in the same message, with nothing renamed; a failed file
// operation is raised as a RuntimeError and handled at the end of the method.
void frmtamberly::Check4Model() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("Check4Model"));
    const QString title = QStringLiteral("frmtamberly-Check4Model");
    const QString info = QStringLiteral("For Your Information");
    m.objMsgBox();
    QString marker;
    try {
        d.sOutputSeries = fpSpread1->cellText(1, 0).trimmed();
        const QString model = forms::appFile(d.sOutputSeries + QStringLiteral(".MOD"));
        if (!FileExists(model)) {
            m.objMsgBox().Display(QStringLiteral("The model was not saved."), forms::vbOKOnly, info);
            m.releaseMsgBox();
            return;
        }
        for (const QString& extension : finalModelExtensions()) {
            const QString target = forms::appFile(d.sOutputSeries + QLatin1Char('.') + extension);
            // The list order decides the name: if the first two extensions are taken, the model
            // gets the third. QFile::rename does not overwrite, so an occupied name has to be
            // passed over here.
            if (FileExists(target)) continue;
            if (!QFile::rename(model, target)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
            marker = forms::appFile(QStringLiteral("SAVEMOD.ZMT"));
            // The marker goes after the rename has succeeded. QFile::remove reports false for a
            // missing file, so the exists test keeps an absent marker from counting as an error.
            if (QFile::exists(marker) && !QFile::remove(marker)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
            m.objMsgBox().Display(QStringLiteral("The final model was saved to ") + target + QStringLiteral("."),
                                  forms::vbOKOnly, info);
            m.releaseMsgBox();
            return;
        }
        // Every numbered name is taken: said, not passed over in silence.
        m.objMsgBox().Display(QStringLiteral("The model was not saved."), forms::vbOKOnly, info);
        m.releaseMsgBox();
    } catch (const forms::RuntimeError& error) {
        setCursor(Qt::ArrowCursor);
        if (error.number() == forms::ERR_PATH_FILE_ACCESS) {
            forms::MsgBox(QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n") +
                              marker +
                              QStringLiteral("could not be deleted. It may be Read-Only. Please check attibutes. This "
                                             "file must be deleted before you can select the Process\\Run option."),
                          forms::vbOKOnly, title);
            if (m.bTrace) Trace(QStringLiteral("frmtamberly"), QStringLiteral("Check4Model"),
                                QStringLiteral("%1 %2").arg(error.number()).arg(error.description()));
            m.bExit = true;
        }
        ReportError(error);
        m.releaseMsgBox();
    }
}
