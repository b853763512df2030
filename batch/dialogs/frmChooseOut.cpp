#include "batch/dialogs/frmChooseOut.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/dialogs/frmSelect.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "common/foundation/Mru.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/folder_browser.h"

bool SaveBatchFile(frmMain& main) {
    cBatchFile& project = *main.ctrlBatch;
    forms::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Project");
    request.filter = QStringLiteral("XML files (*.xml)|*.xml");
    request.initDir = project.InDirectory();
    const forms::FileDialogAnswer answer = forms::showFileDialog(request);
    if (!answer.accepted) return false;
    // A name typed without an extension takes the filter's: the run names its
    // tables after the project file less its ".xml".
    const QFileInfo typed(answer.fileName);
    const QFileInfo chosen(typed.suffix().isEmpty() ? answer.fileName + QStringLiteral(".xml") : answer.fileName);
    project.BatchName = chosen.fileName();
    if (chosen.exists() &&
        tellUser(QStringLiteral("Warning: the file you have chosen already exists. Overwrite?"),
                 forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("File Exists")) != forms::vbYes)
        return false;
    try {
        project.Build(chosen.absoluteFilePath());
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return false;
    }
    main.strBatchDir = chosen.absolutePath() + QLatin1Char('/');
    tellUser(QStringLiteral("File successfully created."), forms::vbOKOnly);
    return true;
}

frmChooseOut::frmChooseOut(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("Output Folder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Folder for the output of the runs:"), this));
    auto* row = new QHBoxLayout;
    dirOutput = new QLineEdit(this);
    cmdBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    row->addWidget(dirOutput, 1);
    row->addWidget(cmdBrowse);
    layout->addLayout(row);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    cmdBack = new QPushButton(QStringLiteral("Back"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    buttons->addStretch();
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = sys::browseFolder(QStringLiteral("Output folder"), dirOutput->text());
        if (!folder.isEmpty()) setFolder(folder);
    });
    // Return in the folder field saves; Browse opens only when clicked.
    cmdBrowse->setAutoDefault(false);
    cmdBack->setAutoDefault(false);
    cmdSave->setDefault(true);
    connect(cmdBack, &QPushButton::clicked, this, &frmChooseOut::cmdBack_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmChooseOut::cmdSave_Click);
    resize(520, 160);
}

void frmChooseOut::setFolder(const QString& folder) { dirOutput->setText(folder); }

void frmChooseOut::cmdBack_Click() {
    hide();
    main_.select().show();
}

void frmChooseOut::closeEvent(QCloseEvent* event) {
    if (isVisible() && !main_.bEnding) main_.select().show();
    event->accept();
}

void frmChooseOut::cmdSave_Click() {
    if (!main_.ctrlBatch) return;
    cBatchFile& project = *main_.ctrlBatch;
    project.setOutDirectory(QDir::cleanPath(dirOutput->text()));
    frmSelect& page = main_.select();
    for (const QString& name : page.picker->chosenNames()) project.Add_File(name, 0, 0, QStringLiteral("00/00/00"));
    if (SaveBatchFile(main_)) {
        page.picker->clear();
        const QString path = main_.strBatchDir + project.BatchName;
        main_.showStatus(QStringLiteral("File \"") + path + QStringLiteral("\" created."));
        main_.mnuBatch->menuAction()->setEnabled(true);
        main_.mnuPreferences->menuAction()->setEnabled(true);
        main_.mnu_Select_Generated_Series->setEnabled(true);
        main_.mnu_Select_Generated_Series->setVisible(true);
        main_.mnuBatchRun->setEnabled(true);
        Mru::SaveRecent(path, true);
        main_.loadRecentMenu();
        main_.show();
        hide();
        // The new project is opened at once, as File > Open would.
        main_.sPendingProject = path;
        main_.mnuFileOpen_Click();
    } else {
        while (project.Size() > 0) project.Remove_File();
    }
    main_.mnu_Agg->setEnabled(true);
    main_.Mnu_Pool->setEnabled(true);
}
