#include "common/foundation/frmConfirm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "common/foundation/CSetting.h"
#include "common/foundation/numbered_texts.h"
#include "platform/forms/runtime_error.h"

frmConfirm::frmConfirm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConfirm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("tag", QStringLiteral("10000"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    setFixedSize(5325 / 15, 2595 / 15);
    // Designer placeholders; the numbered texts replace them at load.
    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 975 / 15, 930 / 15);
    Image1->setScaledContents(true);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    lblConfirm = modWizard::tagged(new QLabel(QStringLiteral("lblConfirm"), this), 10001);
    lblConfirm->setWordWrap(true);
    lblConfirm->setGeometry(84, 12, 255, 60);
    chkDontShowAgain = modWizard::tagged(new QCheckBox(QStringLiteral("chkDontShowAgain"), this), 10002);
    chkDontShowAgain->setGeometry(12, 88, 330, 22);
    cmdOK = modWizard::tagged(new QPushButton(QStringLiteral("cmdOK"), this), 10003);
    cmdOK->setGeometry(136, 126, 80, 26);
    cmdOK->setDefault(true);
    connect(chkDontShowAgain, &QCheckBox::clicked, this, &frmConfirm::chkDontShowAgain_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmConfirm::cmdOK_Click);
}

void frmConfirm::Form_Load() {
    modWizard::LoadResCaptions(*this);
    // Entry 2001 is the text the label shows, markers or none.
    lblConfirm->setText(modWizard::ReplaceTopicText(*modWizard::ResText(2001), topic_, QString()));
}

void frmConfirm::chkDontShowAgain_Click() {
    try {
        CSetting store;
        store.Init(QStringLiteral("Wizards"));
        store.SaveSettingStr(QStringLiteral("WizardTemplate"), QStringLiteral("ConfirmScreen"),
                             chkDontShowAgain->isChecked() ? QStringLiteral("DontShow") : QString());
    } catch (const forms::RuntimeError&) {
        // A settings store that refuses the write is passed over.
    }
}
