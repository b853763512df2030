// File > Import: the batch import wizard writes one problem-set file per
// series; the files it writes into the open project's series folder join
// the project.
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "common/import/frmWizardBP.h"
#include "platform/forms/modal.h"

namespace {

bool listed(const cBatchFile& project, const QString& name) {
    for (int32_t i = 0; i < project.Size(); ++i)
        if (project.List(i).compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void frmMain::mnu_file_import_Click() {
    trvMenu->clear();
    frmWizardBP wizard(ImportHost{}, this, ImportVariant::Batch);
    if (!wizard.Form_Load()) return;
    forms::showModal(wizard);
    if (!ctrlBatch) return;
    const QString folder = QDir::cleanPath(ctrlBatch->InDirectory());
    for (const QString& file : wizard.seriesFiles()) {
        const QFileInfo written(file);
        if (QDir::cleanPath(written.absolutePath()) != folder || listed(*ctrlBatch, written.fileName())) continue;
        ctrlBatch->Add_File(written.fileName(), 0, 0, QStringLiteral("00/00/00"));
        blnEdited = true;
    }
}
