#include "batch/dialogs/frmASCLoc.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "batch/dialogs/frmSelect.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/folder_browser.h"

frmASCLoc::frmASCLoc(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("New Project"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Folder of the .asc files:"), this));
    auto* row = new QHBoxLayout;
    dirInput = new QLineEdit(this);
    cmdBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    row->addWidget(dirInput, 1);
    row->addWidget(cmdBrowse);
    layout->addLayout(row);
    filASC = new QListWidget(this);
    filASC->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(filASC, 1);
    auto* buttons = new QHBoxLayout;
    cmdNext = new QPushButton(QStringLiteral("Next"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = sys::browseFolder(QStringLiteral("Folder of the .asc files"), dirInput->text());
        if (!folder.isEmpty()) setFolder(folder);
    });
    // Return in the folder field lists the folder and moves on; Browse opens only when clicked.
    cmdBrowse->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdNext->setDefault(true);
    connect(dirInput, &QLineEdit::editingFinished, this, [this] { setFolder(dirInput->text()); });
    connect(cmdNext, &QPushButton::clicked, this, &frmASCLoc::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmASCLoc::cmdCancel_Click);
    resize(520, 380);
}

void frmASCLoc::setFolder(const QString& folder) {
    dirInput->setText(folder);
    filASC->clear();
    filASC->addItems(problemSetFiles(folder));
}

void frmASCLoc::cmdNext_Click() {
    if (filASC->count() == 0) {
        tellUser(QStringLiteral("There are no .asc files in the directory you selected!"), forms::vbOKOnly);
        return;
    }
    if (!main_.ctrlBatch) return;
    QString folder = QDir::cleanPath(dirInput->text());
    main_.ctrlBatch->setInDirectory(folder);
    batchData().sInputPath = folder + QLatin1Char('/');
    frmSelect& page = main_.select();
    for (int i = 0; i < filASC->count(); ++i) page.picker->addToRoster(filASC->item(i)->text());
    page.chkAddAll->setEnabled(true);
    hide();
    page.show();
}

void frmASCLoc::cmdCancel_Click() {
    main_.ctrlBatch.reset();
    vxmain().bExit = true;
    hide();
}

void frmASCLoc::closeEvent(QCloseEvent* event) {
    if (isVisible() && !main_.bEnding) cmdCancel_Click();
    event->accept();
}
