/*
 * Takes the answer from the scripted replies when they are active and otherwise from a modal Qt
 * dialog; both paths turn a cancel into a null string, which isEmpty does not tell from an
 * accepted empty answer.
 */
#include "platform/forms/input_box.h"

#include <QApplication>
#include <QInputDialog>

#include "platform/forms/scripted_replies.h"

namespace forms {

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    if (scripting::active()) {
        Shown shown;
        shown.kind = DialogKind::Input;
        shown.title = title;
        shown.text = prompt;
        shown.preset = defaultText;
        std::optional<Reply> reply = scripting::take(shown);
        // A missing reply counts as a cancel too.
        return reply && reply->accepted ? reply->text : QString();
    }
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextValue(defaultText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace forms
