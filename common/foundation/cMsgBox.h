// The message box class through which the front ends show their messages.
//
// Properties keep their values between displays: a caller either sets them
// and calls Display with empty arguments, or passes them all to Display.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

class cMsgBox {
public:
    // Buttons 0 (OK alone) and the program's default title.
    cMsgBox();

    // Replaces Message, Buttons and Title by the arguments that are not
    // empty or 0, shows the box modally and keeps the answer in Response.
    // Errors of the box are ignored: Response then keeps its value.
    void Display(const QString& message = {}, int16_t buttons = 0, const QString& title = {});

    QVariant HelpContext;     // help context id passed to the box
    QString HelpFileName;     // help page passed to the box
    int16_t Response = 0;     // the button pressed in the last Display (1 OK, 2 Cancel, 6 Yes, 7 No)
    QString Title;            // caption of the box
    QVariant Style;           // kept; Display does not use it
    int16_t Buttons = 0;      // type and icon flags of the box
    QString Message;          // text of the box
    int16_t iResourseID = 0;  // kept; nothing uses it
};
