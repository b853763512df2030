/*
 * Lets the user pick a new set of files for the open project and swaps the project's list for it.
 * makePickerControls fills the PickerControls base, the DualListPicker moves names between those
 * lists, and cmdFinish_Click reads the chosen names, empties the project and adds them back one by
 * one, backing up files on the way. Cancelling or closing clears the picker and leaves the project
 * as it was.
 */
#include "batch/dialogs/frmEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {
constexpr int kFileLimit = 2500;
}

frmEdit::frmEdit(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("Edit Series"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* frame = new QVBoxLayout(Frame1);
    auto* grid = new QGridLayout;
    // Fills the inherited control pointers in one assignment. It has to come before the picker is
    // made below, which dereferences them.
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid);
    lblDirectory = new QLabel(Frame1);
    frame->addWidget(Label1);
    frame->addWidget(lblDirectory);
    layout->addWidget(Frame1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    cmdFinish = new QPushButton(QStringLiteral("Finish"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll);
    connect(cmdFinish, &QPushButton::clicked, this, &frmEdit::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEdit::cmdCancel_Click);
    resize(640, 460);
}

// Both checks run before the project is touched, so a refusal leaves the dialog open with the
// selection intact. Exactly 2500 names pass; 2501 are refused.
void frmEdit::cmdFinish_Click() {
    const QStringList chosen = picker->chosenNames();
    if (chosen.isEmpty()) {
        tellUser(QStringLiteral("FYI!  You must select at least one series!"), forms::vbOKOnly);
        return;
    }
    if (chosen.size() > kFileLimit) {
        tellUser(QStringLiteral("You have selected ") + QString::number(chosen.size()) +
                     QStringLiteral(" asc files. The allowable limit of asc files in a xml is ") +
                     QString::number(kFileLimit) +
                     QStringLiteral(". You must delete the excess asc files; or make a new xml file.\r\n\r\n"),
                 0, QStringLiteral("FYI"));
        return;
    }
    cBatchFile& project = *main_.ctrlBatch;
    try {
        while (project.Size() > 0) project.Remove_File();
        // File names are appended straight to this path and to InDirectory(), so both must end in
        // a separator.
        const QString backup = ensureSubfolder(project.InDirectory(), QStringLiteral("ASCBACKUP"));
        QDir::setCurrent(forms::App().Path);
        for (const QString& name : chosen) {
            // A file that was already in the project is entered anew with these start values;
            // nothing is carried over from its old entry. A name without a file in the folder is
            // still listed, only not copied.
            project.Add_File(name, 0, 0, QStringLiteral("00/00/00"));
            // An existing backup is never overwritten.
            if (!QFileInfo::exists(backup + name) && QFileInfo(project.InDirectory() + name).isFile())
                copyReplacing(project.InDirectory() + name, backup + name);
        }
    } catch (const forms::RuntimeError& error) {
        // Control goes on below after an error, because the list may already have changed and the
        // tree and the edited flag must follow it.
        reportError(error);
    }
    picker->clear();
    // A shown tree follows the edited list: the removed files leave it.
    if (!main_.trvMenu->isHidden()) main_.PopulateTree();
    main_.blnEdited = true;
    accept();
}

void frmEdit::cmdCancel_Click() {
    picker->clear();
    reject();
}

// Closing the window does not pass through cmdCancel_Click, so the lists are emptied here too.
void frmEdit::closeEvent(QCloseEvent* event) {
    picker->clear();
    QDialog::closeEvent(event);
}
