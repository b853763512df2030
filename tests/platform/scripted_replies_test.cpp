/*
 * Checks that a ScriptedReplies object answers dialogs in place of a user. Replies are queued on
 * it first; message boxes, input boxes, file dialogs and modal windows opened afterwards take them
 * in order, and what each one showed can be read from shown(). The dialog functions are not handed
 * the object, so it has to exist before they are called. A dialog that finds no reply queued is
 * recorded as not scripted. The last test needs no replies: it covers the conversion of file
 * filters.
 */
#include "platform/forms/scripted_replies.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "platform/forms/file_dialog.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "tests/platform/qt_app.h"

namespace {

using forms::DialogKind;

TEST(ScriptedReplies, MessageBoxTakesTheQueuedAnswerAndRecordsWhatItShowed) {
    forms::ScriptedReplies replies;
    replies.message(forms::vbNo);
    EXPECT_EQ(forms::MsgBox(QStringLiteral("Save?\r\nNow"), forms::vbYesNoCancel | forms::vbQuestion,
                            QStringLiteral("Title")),
              forms::vbNo);
    ASSERT_EQ(replies.shown().size(), 1u);
    const forms::Shown& s = replies.shown()[0];
    EXPECT_EQ(s.kind, DialogKind::Message);
    // The record keeps the text as the caller passed it, with CR LF, unlike the label of a real
    // box.
    EXPECT_EQ(s.text, QStringLiteral("Save?\r\nNow"));
    EXPECT_EQ(s.title, QStringLiteral("Title"));
    // Buttons and icon are recorded as one number, here 3 for Yes/No/Cancel plus 32 for the
    // question icon.
    EXPECT_EQ(s.buttons, 3 + 32);
    EXPECT_TRUE(s.scripted);
}

TEST(ScriptedReplies, AnUnscriptedBoxGetsItsCancelAnswerInsteadOfWaiting) {
    forms::ScriptedReplies replies;
    // The fallback depends on the button set: Cancel where there is one, otherwise OK for a lone
    // OK, No for Yes/No and Abort for Abort/Retry/Ignore.
    const struct {
        int buttons, answer;
    } cases[] = {{forms::vbOKOnly, forms::vbOK},          {forms::vbOKCancel, forms::vbCancel},
                 {forms::vbYesNoCancel, forms::vbCancel}, {forms::vbYesNo, forms::vbNo},
                 {forms::vbRetryCancel, forms::vbCancel}, {forms::vbAbortRetryIgnore, forms::vbAbort}};
    // The added icon flag must not disturb the choice, so the button set has to be separated from
    // the sum first.
    for (const auto& c : cases)
        EXPECT_EQ(forms::MsgBox(QStringLiteral("x"), c.buttons + forms::vbExclamation), c.answer);
    for (const forms::Shown& s : replies.shown()) EXPECT_FALSE(s.scripted);
}

TEST(ScriptedReplies, InputBoxGivesTheTextOrEmptyOnCancel) {
    forms::ScriptedReplies replies;
    replies.input(QStringLiteral("95.0"));
    replies.cancelInput();
    EXPECT_EQ(forms::InputBox(QStringLiteral("Prompt"), QStringLiteral("T"), QStringLiteral("90")),
              QStringLiteral("95.0"));
    // Cancel gives an empty text and not the preset 90. QString compares null and empty as equal,
    // so this does not tell the two apart.
    EXPECT_EQ(forms::InputBox(QStringLiteral("Prompt"), QStringLiteral("T"), QStringLiteral("90")), QString());
    EXPECT_EQ(replies.shown(DialogKind::Input)[0].preset, QStringLiteral("90"));
    // Nothing is left over: each call took exactly one reply.
    EXPECT_EQ(replies.pending(), 0);
}

TEST(ScriptedReplies, FileDialogsShareOneQueue) {
    forms::ScriptedReplies replies;
    replies.file(QStringLiteral("/d/a.asc"), 2);
    replies.cancelFile();
    // The leading false is the `save` flag, so this request opens a file; the copy below sets it
    // to true.
    forms::FileDialogRequest open{
        false, QStringLiteral("Open File"), QStringLiteral("A|*.a|B|*.b"), QStringLiteral("/d"), {}};
    const forms::FileDialogAnswer a = forms::showFileDialog(open);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(a.fileName, QStringLiteral("/d/a.asc"));
    EXPECT_EQ(a.filterIndex, 2);
    forms::FileDialogRequest save = open;
    save.save = true;
    // The save dialog takes the second reply of the same queue, the cancel, although the first
    // went to an open dialog. The records are still kept apart by kind.
    EXPECT_FALSE(forms::showFileDialog(save).accepted);
    EXPECT_EQ(replies.shown(DialogKind::SaveFile).size(), 1u);
    EXPECT_EQ(replies.shown(DialogKind::OpenFile)[0].filter, QStringLiteral("A|*.a|B|*.b"));
}

TEST(ScriptedReplies, ModalWindowShowsRunsTheActionAndIsCancelledWhenLeftOpen) {
    vxtest::qtApp();
    forms::ScriptedReplies replies;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Window"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool wasVisible = false;
    // The action runs inside showModal, while the window is visible. Its click on OK accepts the
    // dialog, and that ends the call.
    replies.modal([&](QDialog& d) {
        wasVisible = d.isVisible();
        ok->click();
    });
    EXPECT_EQ(forms::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    // No action queued: the window closes unanswered.
    EXPECT_EQ(forms::showModal(dialog), QDialog::Rejected);
    EXPECT_EQ(replies.shown(DialogKind::Modal)[0].title, QStringLiteral("Window"));
    EXPECT_FALSE(replies.shown(DialogKind::Modal)[1].scripted);
}

TEST(FileDialog, FiltersKeepTheirDescriptionsAndMatchEitherCase) {
    // Filters come as pairs of description and patterns split by |. The description is kept whole,
    // even with its own brackets, and each pattern is listed in lower and upper case: *.txt;*.asc
    // becomes (*.txt *.TXT *.asc *.ASC).
    EXPECT_EQ(forms::nameFilters(QStringLiteral("ASC File (*.asc)|*.asc|Text or ASC File (*.txt;*.asc)|*.txt;*.asc")),
              (QStringList{QStringLiteral("ASC File (*.asc) (*.asc *.ASC)"),
                           QStringLiteral("Text or ASC File (*.txt;*.asc) (*.txt *.TXT *.asc *.ASC)")}));
    // A description with no patterns after it makes no pair and gives no filter.
    EXPECT_TRUE(forms::nameFilters(QStringLiteral("lonely")).isEmpty());
}

}  // namespace
