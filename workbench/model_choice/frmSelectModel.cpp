#include "workbench/model_choice/frmSelectModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

namespace {

const QString kPrompt = QStringLiteral("Select Model");

}  // namespace

frmSelectModel::frmSelectModel(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Combo1(new QComboBox(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)),
      Command2(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmSelectModel"));
    setWindowTitle(QStringLiteral("Select Existing Model"));
    Combo1->setEditable(true);
    // The list keeps itself in order whatever the caller adds, and the
    // prompt stays in the box when the first item comes in.
    QAbstractItemModel* list = Combo1->model();
    connect(list, &QAbstractItemModel::rowsInserted, this, [list] { list->sort(0); });
    Combo1->setPlaceholderText(kPrompt);
    Combo1->setEditText(kPrompt);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmSelectModel::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSelectModel::Command2_Click);
}

void frmSelectModel::Command1_Click() {
    const QString chosen = Combo1->currentText();
    if (chosen == kPrompt) {
        vxmain().objMsgBox().Display(QStringLiteral("You must select a model before continuing.\r\r"),
                                     forms::vbOKOnly, QStringLiteral("For Your Information"));
        return;
    }
    wizardResults().sPendingFile = forms::appFile(chosen);
    accept();
}

void frmSelectModel::Command2_Click() {
    vxmain().bExit = true;
    reject();
}
