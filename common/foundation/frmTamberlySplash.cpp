/*
 * Builds a frameless window from the product's title, version, build date and maker texts, and
 * starts the timer that ends it. The constructor lays out the labels, then calls Form_Load to fill
 * the remaining texts and centre the window, and only then starts the clock. The timer, a mouse
 * press and a key press all lead to close(), while changeEvent keeps the window in front for as
 * long as it is visible.
 */
#include "common/foundation/frmTamberlySplash.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "common/foundation/file_routines.h"
#include "common/foundation/maker_info.h"
#include "platform/forms/application.h"
#include "platform/forms/window_services.h"

frmTamberlySplash::frmTamberlySplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblProductName(new QLabel(this)),
      lblVersion(new QLabel(this)),
      lblFileDateTime(new QLabel(this)),
      lblPlatform(new QLabel(QStringLiteral("Platform"), this)),
      imgLogo(new QLabel(this)),
      lblCopyright(new QLabel(makerRightsLines().join(QLatin1Char('\n')), this)),
      lblCompany(new QLabel(this)),
      lblWarning(new QLabel(this)),
      Timer1(new QTimer(this)) {
    // The style sheet selects by this name, so the border and background apply to the window and
    // not to each label in it.
    setObjectName(QStringLiteral("frmTamberlySplash"));
    setStyleSheet(QStringLiteral("#frmTamberlySplash { border: 2px solid #1f4e79; background: white; }"));
    lblCompanyProduct[0] = new QLabel(makerName(), this);
    const QStringList contact = makerContactLines();
    for (int i = 2; i <= 4; ++i) lblCompanyProduct[i] = new QLabel(contact.value(i - 2), this);

    QFont title = lblProductName->font();
    title.setPointSize(title.pointSize() * 2);
    title.setBold(true);
    title.setItalic(true);
    lblProductName->setFont(title);
    imgLogo->setPixmap(productLogo(96));

    auto* text = new QVBoxLayout;
    text->addWidget(lblProductName);
    text->addWidget(lblPlatform);
    text->addWidget(lblVersion);
    text->addWidget(lblFileDateTime);
    text->addSpacing(12);
    // Element 1 is never created and stays null, so it must be left out here.
    for (QLabel* l : {lblCompanyProduct[0], lblCompanyProduct[2], lblCompanyProduct[3], lblCompanyProduct[4]})
        text->addWidget(l);
    text->addWidget(lblCompany);
    text->addWidget(lblWarning);
    text->addSpacing(12);
    text->addWidget(lblCopyright);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setHorizontalSpacing(24);
    layout->addWidget(imgLogo, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);

    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmTamberlySplash::Timer1_Timer);
    Form_Load();
    Timer1->start();
}

void frmTamberlySplash::Form_Load() {
    lblVersion->setText(versionLine());
    // The title font is already set by now, so adjustSize below measures the text at its doubled
    // size.
    lblProductName->setText(forms::App().Title);
    lblFileDateTime->setText(buildDateLine());
    adjustSize();
    forms::centreOnScreen(*this);
}

void frmTamberlySplash::Timer1_Timer() { close(); }

// Clicks on the labels and the logo reach the window too.
void frmTamberlySplash::mousePressEvent(QMouseEvent*) { close(); }

void frmTamberlySplash::keyPressEvent(QKeyEvent*) { close(); }

void frmTamberlySplash::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Another window has become active. The visibility test keeps a window that is hidden or
    // closing from being raised again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        // If the stay-on-top flag is in place, raising is enough; otherwise it is set through
        // SetTopMost.
        if (windowFlags() & Qt::WindowStaysOnTopHint)
            raise();
        else
            SetTopMost(*this, true);
    }
}
