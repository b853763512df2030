/*
 * Asks for the number of groups in a pooled series and keeps it in the shared workbench data. Yes
 * stores the number only after it has passed the range test and divides the observations evenly; a
 * failed test leaves the dialog open and the stored number as it was. Cancel stores 0.
 */
#include "common/wizard/frmLoadGroupData.h"

#include <QEvent>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"

frmLoadGroupData::frmLoadGroupData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoadGroupData"));
    setWindowTitle(QStringLiteral(" Groups in Pooled Cross-Section Time Series"));
    // Asks for a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(420, 170);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("txtSampleSize"));
    text->setPlainText(QStringLiteral("The Sample Size of each group must be the same. Just specify the number of \r\n"
                                      "groups (must be a minimum of 2 and a maximum of 2000) and select Yes below.\r\n"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setStyleSheet(QStringLiteral("background: palette(button);"));
    text->setGeometry(10, 10, 400, 50);
    auto* label = new QLabel(QStringLiteral("Total Number of Groups"), this);
    label->setObjectName(QStringLiteral("lblGroupData"));
    label->setFrameShape(QFrame::Box);
    label->setGeometry(60, 75, 180, 24);
    txtGroupData = new QLineEdit(QStringLiteral(" "), this);
    txtGroupData->setObjectName(QStringLiteral("txtGroupData"));
    txtGroupData->setAlignment(Qt::AlignRight);
    txtGroupData->setGeometry(250, 75, 100, 24);
    // Without the filter, eventFilter would not see the box's focus and mouse events.
    txtGroupData->installEventFilter(this);
    cmdYes = new QPushButton(QStringLiteral("Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setGeometry(110, 125, 90, 28);
    cmdNo = new QPushButton(QStringLiteral("Cancel"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setGeometry(220, 125, 90, 28);
    connect(cmdYes, &QPushButton::clicked, this, &frmLoadGroupData::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmLoadGroupData::cmdNo_Click);
}

bool frmLoadGroupData::eventFilter(QObject* watched, QEvent* event) {
    // The mouse release is handled as well as the focus, because the click that brings the focus
    // also places the cursor and drops the selection. A new number then replaces the old text at
    // once.
    if (watched == txtGroupData && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) &&
        txtGroupData->isEnabled())
        txtGroupData->selectAll();
    // The event is passed on, so the box still does its own handling.
    return QDialog::eventFilter(watched, event);
}

void frmLoadGroupData::cmdYes_Click() {
    const double x = wizard::valueOf(txtGroupData->text());
    const QString fyi = QStringLiteral("FYI");
    // The limits apply before rounding, so 1.6 and 2000.4 are refused although they would round to
    // 2 and 2000. They also keep the divisor below from being zero and let the number fit 16 bits.
    if (x < 2 || x > 2000) {
        forms::MsgBox(QStringLiteral("The range for number of groups is from 2 to 2000"), forms::vbOKOnly, fyi);
        return;
    }
    const int g = static_cast<int>(std::nearbyint(x));  // halves to the even neighbour
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    // Groups of equal size need a remainder of 0: 120 observations make 8 groups of 15, but 7
    // groups leave 1 over and are refused.
    if (observations % g != 0) {
        forms::MsgBox(QStringLiteral("The number of observations in the series, %1, cannot be divided evenly by the number of "
                                     "groups, %2.\r\nEither enter a valid number of Groups or select \"Cancel\". ")
                          .arg(observations)
                          .arg(txtGroupData->text()),
                      forms::vbOKOnly, fyi);
        return;
    }
    // The rounded number is stored, so an entry of 2.5 is kept as 2.
    wbData().iNumGroups = static_cast<int16_t>(g);
    forms::MsgBox(QStringLiteral("The number of groups you indicated have been validated and will be used in processing.\r\n"
                                 "The program will now return you to the Rules Wizard so you may edit/review the other options"),
                  forms::vbOKOnly, fyi);
    accept();
}

void frmLoadGroupData::cmdNo_Click() {
    // Also replaces a number accepted in an earlier visit to the dialog.
    wbData().iNumGroups = 0;
    reject();
}
