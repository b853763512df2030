// Modal windows.
#pragma once

class QDialog;

namespace forms {

// Shows `window` modally and returns its result (QDialog::Accepted or
// Rejected) when it closes. Under scripted replies the window shows, the
// queued action runs on it, and a window left open is cancelled.
int showModal(QDialog& window);

}  // namespace forms
