#include "common/foundation/frmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "common/foundation/maker_info.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      picIcon(new QLabel(this)),
      lblTitle(new QLabel(this)),
      lblVersion(new QLabel(this)),
      lblDescription(new QLabel(this)),
      lblDisclaimer(new QLabel(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)) {
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    picIcon->setPixmap(productLogo(64));
    cmdOK->setDefault(true);  // Escape closes the box as well, as a dialog's cancel

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    text->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addLayout(buttons);
    auto* layout = new QGridLayout(this);
    layout->addWidget(picIcon, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    layout->addLayout(bottom, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    Form_Load();
}

void frmAbout::Form_Load() {
    const QString programTitle = forms::App().Title;
    setWindowTitle(QStringLiteral("About ") + programTitle);
    lblTitle->setText(programTitle);
    lblVersion->setText(versionLine());
    lblDescription->setText((QStringList{makerName()} + makerContactLines()).join(QLatin1Char('\n')));
    lblDisclaimer->setText((makerRightsLines() << buildDateLine()).join(QLatin1Char('\n')));
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() {
    const QString product = QSysInfo::prettyProductName();
    if (product.isEmpty()) {
        forms::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), forms::vbOKOnly);
        return;
    }
    forms::MsgBox(QStringLiteral("Operating system: ") + product + QStringLiteral("\r\nKernel: ") +
                      QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() +
                      QStringLiteral("\r\nProcessor: ") + QSysInfo::currentCpuArchitecture() +
                      QStringLiteral("\r\nComputer: ") + QSysInfo::machineHostName(),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral("System Info"));
}
