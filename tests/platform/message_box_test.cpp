/*
 * Opens real message boxes through MsgBox and checks their look, their answers and their fit on
 * the screen. MsgBox does not return until its box is answered, so each test first queues its
 * checks with whenShown. These run in the event loop of the open box and end with a click on a
 * button, which lets MsgBox return its code. Queueing after the call would be too late.
 */
#include "platform/forms/message_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "platform/sys/shell.h"
#include "tests/platform/qt_app.h"
#include "tests/platform/screens.h"

namespace {

// Acts on the box once it shows; a box still open after two seconds is
// closed, so the test never hangs.
void whenShown(const std::function<void(QMessageBox&)>& act) {
    // A timer of zero fires as soon as an event loop runs, which here is the one of the box opened
    // next. The action is captured by value because whenShown has returned by then. If the active
    // modal window is no message box, the action is skipped.
    QTimer::singleShot(0, [act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) act(*box);
    });
    // Looks the modal window up anew when it fires: the box is normally answered and gone by then,
    // so a pointer kept from earlier would dangle.
    QTimer::singleShot(2000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

// Finds a button by the text the user sees: the & that marks the shortcut key is dropped, from a
// copy, so the button itself is unchanged. Null if no button has that text.
QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text().remove(QLatin1Char('&')) == text) return b;
    return nullptr;
}

TEST(MessageBox, ShowsTheCodedButtonsAndIconAndAnswersWithTheirCodes) {
    vxtest::qtApp();
    whenShown([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
        EXPECT_EQ(box.text(), QStringLiteral("Line one\nLine two"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.buttons().size(), 3);
        // vbDefaultButton2 counts in the order Yes, No, Cancel, so the second button is No.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        forms::MsgBox(QStringLiteral("Line one\r\nLine two"),
                      forms::vbYesNoCancel + forms::vbQuestion + forms::vbDefaultButton2, QStringLiteral("Title")),
        forms::vbNo);
}

TEST(MessageBox, HelpButtonOpensThePageAndLeavesTheBoxOpen) {
    vxtest::qtApp();
    QStringList opened;
    // Takes the place of the real opener, so that the test records the target and no help viewer
    // starts. Returning true reports the page as opened.
    sys::setDocumentOpener([&](const QString& target) {
        opened << target;
        return true;
    });
    bool openAfterHelp = false;
    whenShown([&](QMessageBox& box) {
        QAbstractButton* help = buttonNamed(box, QStringLiteral("Help"));
        // A failed ASSERT leaves only this lambda, not the test. The box would then stay open
        // until the two-second timer closes it.
        ASSERT_NE(help, nullptr);
        help->click();
        // Must be read before Ok is clicked, as that click closes the box whatever Help did.
        openAfterHelp = box.isVisible();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(forms::MsgBox(QStringLiteral("Text"), forms::vbOKOnly, QStringLiteral("T"),
                            QStringLiteral("/app/help/index.htm"), 12),
              forms::vbOK);
    // The recorder refers to the local list `opened`, so it must not stay installed once this test
    // has ended.
    sys::setDocumentOpener({});
    EXPECT_TRUE(openAfterHelp);
    // The help context number follows the page as its fragment: index.htm and 12 become
    // index.htm#12.
    EXPECT_EQ(opened, QStringList{QStringLiteral("/app/help/index.htm#12")});
}

// Every box, whatever its text, fits the screen with all its buttons inside
// it: a list of dozens of refused files, as the batch run's FYI box shows,
// reads in a scrolled pane above the buttons.
TEST(MessageBox, TheBoxAndItsButtonsStayOnTheScreen) {
    vxtest::qtApp();
    const struct {
        const char* what;
        QString text;
        int buttons;
        QString title;
        // Null for the cases that need no screenshot.
        const char* screen = nullptr;
    } cases[] = {
        {"a line", QStringLiteral("Finished."), forms::vbOKOnly, QStringLiteral("FYI")},
        {"a paragraph", QStringLiteral("This option determines the number of weekdays in each period. ").repeated(12),
         forms::vbOKOnly + forms::vbInformation, QStringLiteral("For Your Information")},
        {"an error list",
         QStringLiteral("Please see the following for reasons the indicated series could not be processed\r\n\r\n") +
             QStringLiteral("SERIES042.ASC: 1010 NUMBER OF OBSERVATIONS EXCEEDS MAXIMUM ALLOWED\r\n\r\n").repeated(60),
         forms::vbOKOnly, QStringLiteral("FYI"), "fyi-error-list"},
        {"long wrapped lines", QStringLiteral("A long line that wraps over the width of the box, item ").repeated(90),
         forms::vbYesNoCancel, QStringLiteral("FYI")},
        {"a path without blanks", QStringLiteral("/home/user/") + QStringLiteral("averyverylongfoldername/").repeated(10),
         forms::vbOKCancel, QStringLiteral("FYI")},
        {"a long title", QStringLiteral("Text"), forms::vbYesNo, QStringLiteral("A Title Much Wider Than Its Text ").repeated(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        whenShown([&](QMessageBox& box) {
            // Lets pending layout and resize events finish, otherwise the sizes below could be
            // those of a box not yet laid out.
            QApplication::processEvents();
            const QRect screen = box.screen()->availableGeometry();
            EXPECT_LE(box.frameGeometry().height(), screen.height());
            EXPECT_LE(box.frameGeometry().width(), screen.width());
            for (QAbstractButton* button : box.buttons()) {
                // A button's own position is relative to its parent widget, so it is mapped to the
                // box before the two rectangles are compared.
                const QRect at(button->mapTo(&box, QPoint(0, 0)), button->size());
                EXPECT_TRUE(box.rect().contains(at)) << button->text().toStdString();
            }
            // This is the object name that Qt itself gives to the text label of a QMessageBox.
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // A text taller than the box can be scrolled to its end.
            if (label->height() > box.height()) {
                const auto* pane = box.findChild<QScrollArea*>();
                ASSERT_NE(pane, nullptr);
                EXPECT_TRUE(pane->verticalScrollBar()->isVisible());
            }
            // The label must hold the whole text, neither cut nor shortened, with only the line
            // ends changed from CR LF to LF.
            EXPECT_EQ(label->text(), QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            if (c.screen) vxtest::grab(box, c.screen);
            // Any button will do, since the answer is not checked here; the click only ends the
            // MsgBox call so that the next case can run.
            box.buttons().front()->click();
        });
        forms::MsgBox(c.text, c.buttons, c.title);
    }
}

}  // namespace
