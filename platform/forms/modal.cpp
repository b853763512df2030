/*
 * Runs a dialog through exec or, under scripted replies, shows it without blocking, lets the
 * queued action work on it and returns its result.
 */
#include "platform/forms/modal.h"

#include <QCoreApplication>
#include <QDialog>

#include "platform/forms/scripted_replies.h"

namespace forms {

int showModal(QDialog& window) {
    if (!scripting::active()) return window.exec();

    Shown shown;
    shown.kind = DialogKind::Modal;
    shown.title = window.windowTitle();
    std::optional<Reply> reply = scripting::take(shown);
    // Clears any result left by an earlier showing.
    window.setResult(QDialog::Rejected);
    window.show();
    QCoreApplication::processEvents();
    if (reply && reply->act) reply->act(window);
    if (window.isVisible()) window.reject();
    return window.result();
}

}  // namespace forms
