// The message box, with the Windows button, icon and answer codes.
#pragma once

#include <QString>

namespace forms {

// Button types (low digit), icons and the default button, added together.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers: the button pressed.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows `prompt` modally under `title` (the program's title when empty) with the buttons and icon of
// `buttons` and returns the answer. A help file adds a Help button that opens
// the page (at the context's anchor when one is given) and leaves the box
// open. Line ends may be CR LF.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}, const QString& helpFile = {},
           int helpContext = 0);

// The answer of the box's cancel button: Cancel, No, or OK for an OK box.
int cancelAnswer(int buttons);

}  // namespace forms
