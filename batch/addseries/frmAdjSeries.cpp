/*
 * Lets the user settle what happens to files already rewritten: names come in through addAdjusted,
 * the user moves the ones to keep into the chosen list, and Next acts on the ASCBACKUP folder.
 * With "Save Files" the backup copies of the chosen files are deleted; otherwise each backup found
 * for a project file is copied over the working file and then removed. The restoring branch needs
 * project to be set beforehand and does nothing while it is null. Form_Load resets the dialog on
 * construction, after Next and on closing.
 */
#include "batch/addseries/frmAdjSeries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "batch/main/backup_folders.h"
#include "batch/addseries/picker_parts.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

frmAdjSeries::frmAdjSeries(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAdjSeries"));
    setWindowTitle(QStringLiteral("ASC Files Have Been Adjusted"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Only the PickerControls base is assigned here. It has to come first, because Label1, the
    // lists and the buttons used below are its members.
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid);
    Label1->setText(QStringLiteral("The following asc files have been adjusted.  Select the asc file(s)  that you would "
                                   "like to save in place of the original asc file. Please note that the original asc "
                                   "would be deleted."));
    layout->addLayout(grid);
    auto* options = new QHBoxLayout;
    Option1[0] = new QRadioButton(QStringLiteral("Save Files"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Do Not Save Any files"), this);
    for (QRadioButton* option : Option1) {
        options->addWidget(option);
        connect(option, &QRadioButton::clicked, this, &frmAdjSeries::Option1_Click);
    }
    options->addStretch();
    cmdNext = new QPushButton(QStringLiteral("Next"), this);
    options->addWidget(cmdNext);
    layout->addLayout(options);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll);
    picker->setParent(this);
    connect(cmdNext, &QPushButton::clicked, this, &frmAdjSeries::cmdNext_Click);
    Form_Load();
    resize(640, 420);
}

void frmAdjSeries::Form_Load() {
    picker->clear();
    Option1[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to bring the buttons in
    // line with the option.
    Option1_Click();
}

void frmAdjSeries::addAdjusted(const QString& name) {
    // Both lists are searched, since a name the user has already moved to the chosen list would
    // otherwise appear again in the roster.
    if (!picker->rosterNames().contains(name) && !picker->chosenNames().contains(name)) picker->addToRoster(name);
}

void frmAdjSeries::Option1_Click() {
    const bool save = Option1[0]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, chkAddAll, cmdRemove, chkRemoveAll}) w->setEnabled(save);
}

void frmAdjSeries::cmdNext_Click() {
    const QString folder = project ? project->InDirectory() : QString();
    const QString backup = findSubfolder(folder, QStringLiteral("ASCBACKUP"));
    if (Option1[0]->isChecked()) {
        const QStringList chosen = picker->chosenNames();
        if (chosen.isEmpty()) {
            tellUser(noFilesChosenText(),
                     forms::vbOKOnly);
            // Returning here leaves the dialog open with the roster intact.
            return;
        }
        // A kept file loses its backup copy, so closing the project leaves it adjusted.
        for (const QString& name : chosen) {
            const QString copy = sys::resolvePath(backup + name.trimmed());
            if (!backup.isEmpty() && QFile::exists(copy) && !QFile::remove(copy))
                tellUser(QStringLiteral("The backup copy ") + copy + QStringLiteral(" could not be deleted."), forms::vbOKOnly);
        }
    } else if (project && !backup.isEmpty()) {
        // A RuntimeError ends the loop: files restored before it stay restored, the rest keep
        // their backups, and the dialog still closes after the report.
        try {
            for (int i = 0; i < project->Size(); ++i) {
                const QString name = project->List(i).trimmed();
                if (!QFile::exists(sys::resolvePath(backup + name))) continue;
                copyReplacing(backup + name, folder + name);
                // The backup goes only after the copy has returned, so an exception from
                // copyReplacing leaves it in place.
                QFile::remove(sys::resolvePath(backup + name));
            }
        } catch (const forms::RuntimeError& error) {
            reportError(error);
        }
    }
    Form_Load();
    accept();
}

void frmAdjSeries::closeEvent(QCloseEvent* event) {
    // Closing the window empties the lists but touches neither the files nor their backups.
    Form_Load();
    event->accept();
}
