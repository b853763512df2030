/*
 * Maps a numeric style to buttons, an icon and a default button, shows the box and maps the button
 * pressed back to an answer code. The low four bits pick the button set, which buttonsOf and
 * cancelAnswer both decode and must agree on, so that a box left without a choice still gives an
 * answer of its own set. When scripted replies are active no widget is made, and the queued answer
 * or cancelAnswer is returned. ScreenBox corrects its own size when it is shown, since only then
 * is its height known.
 */
#include "platform/forms/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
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

// Expects the low four bits alone; with icon bits left in, a style would fall to the default and
// show a lone OK. The order of each list matters, because MsgBox finds the default button by its
// index.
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
    // The mask keeps bits 4 to 6 and compares them as one value: style 36 (32 + 4) gives
    // vbQuestion, and 48 is vbExclamation, not 16 and 32 together.
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString displayText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A box whose text would make it taller than the screen shows the text in a
// scrolled pane, so that the box and its buttons stay on the screen.
class ScreenBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The base handler runs first, so that the height compared below is the one the message
        // box has settled on.
        QMessageBox::showEvent(event);
        const QRect screen = this->screen()->availableGeometry();
        // The frame the window manager adds; before it is known, room for a title bar.
        constexpr int kTitleBar = 64;
        const QSize frame = frameGeometry().size() - size();
        const int roomWidth = screen.width() - frame.width();
        const int roomHeight = screen.height() - std::max(frame.height(), kTitleBar);
        // Height comes before width because scrollText fixes both dimensions, and the width it
        // sets may still need the cap.
        if (height() > roomHeight) scrollText(roomHeight);
        if (width() > roomWidth) setFixedWidth(roomWidth);
    }

private:
    void scrollText(int roomHeight) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        // This is the object name Qt gives the text label inside a message box. If the label or
        // the grid is not found, the box keeps its usual form.
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label) return;
        const int at = grid->indexOf(label);
        if (at < 0) return;
        int row = 0, column = 0, rows = 0, columns = 0;
        // Cell, span and sizes are read while the label is still in the grid, because the pane
        // takes over the same place.
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        const int labelWidth = label->width();
        const int rest = height() - label->height();
        grid->removeWidget(label);
        auto* pane = new QScrollArea(this);
        pane->setFrameShape(QFrame::NoFrame);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setWidgetResizable(true);
        // The pane becomes the label's owner and is itself a child of the box, so both are
        // destroyed with it.
        pane->setWidget(label);
        // The extra width makes room for the vertical bar, as sideways scrolling is off. The
        // height is what the other parts of the box leave, but at least four text lines:
        // roomHeight 700 and rest 120 give a pane of 580.
        pane->setMinimumSize(labelWidth + pane->verticalScrollBar()->sizeHint().width(),
                             std::max(label->fontMetrics().height() * 4, roomHeight - rest));
        grid->addWidget(pane, row, column, rows, columns);
        pane->show();
        // Delivers the pending layout request now, so that the minimum size read below counts the
        // pane in place of the label.
        QApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        layout()->activate();
        setFixedSize(layout()->totalMinimumSize().width(), std::min(layout()->totalMinimumSize().height(), roomHeight));
        // The pane sets its scroll bar when its own layout runs.
        QApplication::sendPostedEvents(pane, QEvent::LayoutRequest);
    }
};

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
        // The queued code is returned as it stands, whichever buttons the style offers.
        return reply ? reply->answer : cancelAnswer(buttons);
    }

    ScreenBox box(iconOf(buttons), title, displayText(prompt), QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<ButtonSpec> buttonSpecs = buttonsOf(buttons & 0x0F);
    for (const ButtonSpec& s : buttonSpecs) box.addButton(s.button);
    // The third button is tested first and wins when both flags are set. The size check below
    // ignores an index beyond the set, such as 2 for a Yes/No box, and Qt then picks the default.
    const std::size_t defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < buttonSpecs.size()) box.setDefaultButton(buttonSpecs[defaultIndex].button);
    if (!helpFile.isEmpty()) {
        // An action button that opens the help page without closing the box.
        QPushButton* help = box.addButton(QObject::tr("Help"), QMessageBox::ActionRole);
        // QMessageBox connects its buttons to a slot that closes the box; dropping that connection
        // is what keeps the box open when Help is clicked.
        QObject::disconnect(help, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QPushButton::clicked, [helpFile, helpContext] {
            // Context 12 opens the file with "#12" appended; 0 means no anchor.
            sys::openDocument(helpContext ? helpFile + QStringLiteral("#%1").arg(helpContext) : helpFile);
        });
    }
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonSpec& s : buttonSpecs)
        if (s.button == pressed) return s.answer;
    // Reached when the result matches none of the listed buttons.
    return cancelAnswer(buttons);
}

}  // namespace forms
