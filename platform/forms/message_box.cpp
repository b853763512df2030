#include "platform/forms/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/scripted_replies.h"
#include "platform/sys/shell.h"

namespace forms {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> buttonsOf(int type) {
    switch (type) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconOf(int buttons) {
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString displayText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

int cancelAnswer(int buttons) {
    switch (buttons & 0x0F) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

int MsgBox(const QString& prompt, int buttons, const QString& titleText, const QString& helpFile, int helpContext) {
    // A box without a title carries the program's.
    const QString title = titleText.isEmpty() ? App().Title : titleText;
    if (scripting::active()) {
        Shown shown;
        shown.kind = DialogKind::Message;
        shown.title = title;
        shown.text = prompt;
        shown.buttons = buttons;
        std::optional<Reply> reply = scripting::take(shown);
        return reply ? reply->answer : cancelAnswer(buttons);
    }

    QMessageBox box(iconOf(buttons), title, displayText(prompt), QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<ButtonSpec> buttonSpecs = buttonsOf(buttons & 0x0F);
    for (const ButtonSpec& s : buttonSpecs) box.addButton(s.button);
    const std::size_t defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < buttonSpecs.size()) box.setDefaultButton(buttonSpecs[defaultIndex].button);
    if (!helpFile.isEmpty()) {
        // An action button that opens the help page without closing the box.
        QPushButton* help = box.addButton(QObject::tr("Help"), QMessageBox::ActionRole);
        QObject::disconnect(help, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QPushButton::clicked, [helpFile, helpContext] {
            sys::openDocument(helpContext ? helpFile + QStringLiteral("#%1").arg(helpContext) : helpFile);
        });
    }
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonSpec& s : buttonSpecs)
        if (s.button == pressed) return s.answer;
    return cancelAnswer(buttons);
}

}  // namespace forms
