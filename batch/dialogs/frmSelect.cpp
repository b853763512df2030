/*
 * Runs one page of the new-project sequence: names are moved between two lists, Next opens the
 * output page and Back returns to the folder page. The pages belong to the main window and are
 * shown and hidden in turn, so the selection survives Next and is dropped by Back.
 */
#include "batch/dialogs/frmSelect.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/dialogs/frmASCLoc.h"
#include "batch/dialogs/frmChooseOut.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "platform/forms/message_box.h"

frmSelect::frmSelect(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("New Project"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The count boxes are made first because both the layout and the picker take them.
    txtAvailable = new QLineEdit(this);
    txtSelected = new QLineEdit(this);
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid, txtAvailable, txtSelected);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    cmdBack = new QPushButton(QStringLiteral("Back"), this);
    cmdNext = new QPushButton(QStringLiteral("Next"), this);
    buttons->addStretch();
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    layout->addLayout(buttons);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll, txtAvailable,
                                txtSelected);
    connect(cmdNext, &QPushButton::clicked, this, &frmSelect::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmSelect::cmdBack_Click);
    resize(640, 420);
}

void frmSelect::cmdNext_Click() {
    if (picker->chosenNames().isEmpty()) {
        tellUser(QStringLiteral("FYI!  No files listed in the \"Chosen\" column!  Highlight file names listed under "
                                "\"Available\" and click \"Add\" to add files before continuing."),
                 forms::vbOKOnly);
        return;
    }
    // The output page gets its folder before it is shown; without a project it gets an empty
    // string.
    main_.chooseOut().setFolder(main_.ctrlBatch ? main_.ctrlBatch->InDirectory() : QString());
    main_.chooseOut().show();
    hide();
}

void frmSelect::cmdBack_Click() {
    picker->clear();
    main_.ascLoc().show();
    hide();
}

void frmSelect::closeEvent(QCloseEvent* event) {
    // Closing a visible page acts as Back, so the user lands on the folder page. A hidden page, or
    // one closed while the program ends, must not bring that page up again.
    if (isVisible() && !main_.bEnding) cmdBack_Click();
    event->accept();
}
