#include "common/foundation/cMsgBox.h"

#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

cMsgBox::cMsgBox() : Title(vxmain().sMsgBoxTitle) {}

void cMsgBox::Display(const QString& message, int16_t buttons, const QString& title) {
    if (!message.isEmpty()) Message = message;
    if (buttons != 0) Buttons = buttons;
    if (!title.isEmpty()) Title = title;
    try {
        Response = static_cast<int16_t>(forms::MsgBox(Message, Buttons, Title, HelpFileName, HelpContext.toInt()));
    } catch (...) {
        // A box that cannot be shown leaves the previous answer.
    }
}
