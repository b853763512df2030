/*
 * Edits one program-wide setting, vxmain().iDecimals, through a box that holds a single character.
 * The constructor builds the controls, loads the current value and centres the window, so the
 * dialog is complete before it is shown. OK turns the text into a digit, stores it, saves the
 * preferences file and may ask for a reopen; Cancel leaves both value and file alone.
 */
#include "common/foundation/frmPreferences.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/preferences.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

frmPreferences::frmPreferences(std::function<bool()> problemSetShown, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblPref1(new QLabel(QStringLiteral("Number Of Decimal Places In Data(2 to 9)"), this)),
      txtPref1(new QLineEdit(this)),
      cmdPref1(new QPushButton(QStringLiteral("OK"), this)),
      cmdPref2(new QPushButton(QStringLiteral("Cancel"), this)),
      problemSetShown_(std::move(problemSetShown)) {
    setWindowTitle(QStringLiteral("User Preferences"));
    txtPref1->setMaxLength(1);
    txtPref1->setAlignment(Qt::AlignCenter);
    txtPref1->setFixedWidth(txtPref1->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    // QLineEdit has no clicked signal, so eventFilter watches the box for a mouse release.
    txtPref1->installEventFilter(this);
    cmdPref1->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblPref1);
    entry->addWidget(txtPref1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPref1);
    buttons->addWidget(cmdPref2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdPref1, &QPushButton::clicked, this, &frmPreferences::cmdPref1_Click);
    connect(cmdPref2, &QPushButton::clicked, this, &frmPreferences::cmdPref2_Click);
    // The text comes first and the size next, because centring needs the final size.
    Form_Load();
    adjustSize();
    forms::centreOnScreen(*this);
}

void frmPreferences::Form_Load() { txtPref1->setText(QString::number(vxmain().iDecimals)); }

bool frmPreferences::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPref1 && event->type() == QEvent::MouseButtonRelease) txtPref1_Click();
    // The event is passed on, so the box still does its own release handling.
    return QDialog::eventFilter(watched, event);
}

void frmPreferences::txtPref1_Click() {
    if (txtPref1->isEnabled()) {
        // With a limit of one character a full box takes no more typing; selecting the old digit
        // lets the next key replace it.
        txtPref1->selectAll();
        txtPref1->setFocus();
    } else {
        txtPref1->clear();
    }
}

void frmPreferences::cmdPref1_Click() {
    // Only the digits 2 to 9 are kept; anything else (nothing, 0, 1, a
    // letter) gives the smallest allowed value, 2.
    const QString text = txtPref1->text();
    // The length is tested first, since an empty text has no text[0] to read.
    const bool allowed = text.size() == 1 && text[0] >= QLatin1Char('2') && text[0] <= QLatin1Char('9');
    vxmain().iDecimals = allowed ? static_cast<int16_t>(text[0].digitValue()) : int16_t{2};
    // The call is given only the path, so the new value is set before it.
    SavePrefXmlFile(preferencesFile());
    // An empty std::function throws when called, hence the first test.
    if (problemSetShown_ && problemSetShown_()) {
        cMsgBox box;
        box.Display(QStringLiteral("You must reopen the current asc file (File\\Open) to apply the changes.\r\n\r\n"),
                    forms::vbOKOnly, QStringLiteral("FYI"));
    }
    accept();
}

void frmPreferences::cmdPref2_Click() { reject(); }
