/*
 * Runs a file choice and then, for anything but an .asc file, the series properties dialog, which
 * reports back through the shared sDataName.
 */
#include "workbench/data/clDataManager.h"

#include "common/foundation/file_routines.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "workbench/dialogs/SeriesProp.h"

namespace {

void sayCancelled() {
    forms::MsgBox(QStringLiteral("Operation Canceled!"), forms::vbExclamation, QStringLiteral("File Selection"));
}

}  // namespace

void clDataManager::LoadData() {
    QString drive, folder, name, ext;
    // Asks again until the chosen path has a file name; only a cancelled choice leaves the loop
    // early.
    while (name.isEmpty()) {
        QString filterIndex, chosen;
        if (ShowOpenDialog(filterIndex, chosen, QStringLiteral("Text or ASC File (*.txt;*.asc)|*.txt;*.asc"), QString()) ==
            kDialogCancelled) {
            sayCancelled();
            return;
        }
        SplitPath(chosen, drive, folder, name, ext);
    }
    if (ext.toUpper() == QStringLiteral(".ASC")) return;
    // Cleared first, so the test at the end sees only what this run of the dialog wrote.
    wbData().sDataName.clear();
    SeriesProp properties;
    forms::showModal(properties);
    // The dialog's Cancel leaves its "_cancel" mark where a name would stand.
    const QString series = wbData().sDataName.trimmed();
    if (series.isEmpty() || series == QStringLiteral("_cancel")) sayCancelled();
}
