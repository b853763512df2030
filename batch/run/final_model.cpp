#include "batch/run/final_model.h"

#include <QFile>

#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/final_model_names.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace batchrun {
namespace {

const QString kInfo = QStringLiteral("For Your Information");

// A move to another folder, also across file systems.
bool moveFile(const QString& from, const QString& to) {
    if (QFile::rename(from, to)) return true;
    return QFile::copy(from, to) && QFile::remove(from);
}

}  // namespace

QString projectBase(const QString& batchName) {
    const QString name = batchName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? batchName.left(batchName.size() - 4) : batchName;
    return name.trimmed();
}

void Check4Model(const cBatchFile& project, const QString& runSeriesName) {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmMain"), QStringLiteral("Check4Model"));
    const QString title = m.sErrorTitle;
    const QString base = projectBase(project.BatchName);
    wbData().sOutputSeries = base;
    const QString model = forms::appFile(runSeriesName + QStringLiteral(".MOD"));
    if (!FileExists(model)) {
        tellUser(QStringLiteral("The model was not saved."), forms::vbOKOnly, kInfo);
        return;
    }
    QString marker;
    try {
        for (const QString& extension : finalModelExtensions()) {
            const QString target = project.InDirectory() + base + QLatin1Char('.') + extension;
            if (FileExists(target)) continue;
            if (!moveFile(model, target)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
            marker = forms::appFile(QStringLiteral("SAVEMOD.ZMT"));
            if (FileExists(marker) && !QFile::remove(marker)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
            tellUser(QStringLiteral("The final model was saved to ") + target + QStringLiteral("."), forms::vbOKOnly, kInfo);
            return;
        }
        // Every numbered name is taken: said, as the workbench says it, not passed over in silence.
        tellUser(QStringLiteral("The model was not saved."), forms::vbOKOnly, kInfo);
    } catch (const forms::RuntimeError& error) {
        tellUser(QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n") + marker +
                     QStringLiteral("could not be deleted. It may be Read-Only. Please check attibutes. This file must be "
                                    "deleted before you can select the Process\\Run option."),
                 forms::vbOKOnly, title);
        m.bExit = true;
        reportError(error);
    }
}

}  // namespace batchrun
