/*
 * Raises error boxes through ReportError and message boxes through cMsgBox, then checks the text,
 * title, buttons and answer of what was shown. A ScriptedReplies object stands in for the user and
 * records the boxes, so it is created before the first call that shows one. ReportError takes its
 * title from the module and procedure names held in the shared main module, so a test records its
 * own context before it reports.
 */
#include "common/foundation/error_box.h"

#include "common/foundation/Log.h"
#include "common/foundation/cMsgBox.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

TEST_F(Foundation, ErrorBoxTextsAndTitlesByNumber) {
    const QString exits = QStringLiteral("The program will now exit.");
    const QString unknown = QStringLiteral("An unknown error has occured. The program will now exit");
    // The rows 999 and 1000, and 31037 and 31038, lie on both sides of a change in the closing
    // sentence: 999 and 31037 get the plain exit, 1000 and 31038 the unknown error. The
    // description is shown either way.
    const struct {
        int number;
        const char* description;
        QString closing;
    } cases[] = {{5, "Invalid procedure call or argument", exits},
                 {999, "Application-defined or object-defined error", exits},
                 {1000, "Application-defined or object-defined error", unknown},
                 {31037, "Engine text", exits},
                 {31038, "Engine text", unknown}};
    for (const auto& c : cases) {
        // A new recorder for each row keeps the count at one and index 0 on this row's box.
        forms::ScriptedReplies replies;
        vxmain().setContext(QStringLiteral("frmWizard1"), QStringLiteral("cmdNext_Click"));
        ReportError(forms::RuntimeError(c.number, QString::fromLatin1(c.description)));
        ASSERT_EQ(replies.shown().size(), 1u) << c.number;
        EXPECT_EQ(replies.shown()[0].text, QStringLiteral("Error %1: ").arg(c.number) + QLatin1String(c.description) +
                                               QStringLiteral("\r\n") + c.closing);
        EXPECT_EQ(replies.shown()[0].title, QStringLiteral("frmWizard1-cmdNext_Click"));
        EXPECT_EQ(replies.shown()[0].buttons, forms::vbOKOnly);
    }
}

TEST_F(Foundation, ErrorBoxTitleIsTheContextRecordedLast) {
    forms::ScriptedReplies replies;
    vxmain().setContext(QStringLiteral("vxmain"), QStringLiteral("Main"));
    vxmain().sModuleName = QStringLiteral("clTabManager");  // a callee recorded its module only
    vxmain().sProcName = QStringLiteral("EnableTab");
    ReportError(forms::RuntimeError(forms::ERR_INVALID_CALL));
    // The title is put together when the error is reported; one fixed by setContext would still
    // read vxmain-Main.
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("clTabManager-EnableTab"));
    EXPECT_EQ(vxmain().sErrorTitle, QStringLiteral("clTabManager-EnableTab"));
}

TEST_F(Foundation, ErrorBoxWritesItsTraceLineWhileTracing) {
    forms::ScriptedReplies replies;
    MainModule& m = vxmain();
    m.objLog().CreateFile(appFolder(), QStringLiteral("velx"));
    m.bTrace = true;
    m.setContext(QStringLiteral("vxmain"), QStringLiteral("CleanupReports"));
    ReportError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS));
    // Closed before it is read back, so the check does not depend on what is still buffered.
    m.objLog().CloseFile();
    const QStringList logs = QDir(appFolder()).entryList({QStringLiteral("*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const auto lines = vxtest::readLines((appFolder() + QLatin1Char('/') + logs[0]).toStdString());
    ASSERT_EQ(lines.size(), 1u);
    // Module, procedure, then the number and its text with two blanks between them.
    EXPECT_EQ(lines[0], "vxmain,CleanupReports,75  Path/File access error");
}

TEST_F(Foundation, MessageBoxStartsWithOkAndTheProgramTitle) {
    forms::ScriptedReplies replies;
    cMsgBox box;
    EXPECT_EQ(box.Buttons, 0);
    EXPECT_EQ(box.Title, QStringLiteral("Veltrix Information"));
    EXPECT_EQ(box.Response, 0);
    box.Display(QStringLiteral("Hello"));
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("Veltrix Information"));
    EXPECT_EQ(replies.shown()[0].buttons, forms::vbOKOnly);
    EXPECT_EQ(box.Response, forms::vbOK);  // unscripted: the OK box's own answer
}

TEST_F(Foundation, MessageBoxKeepsPropertiesThatEmptyArgumentsLeave) {
    forms::ScriptedReplies replies;
    cMsgBox box;
    box.Buttons = forms::vbYesNo;
    box.Message = QStringLiteral("Stored text");
    const struct { int answer; } answers[] = {{forms::vbYes}, {forms::vbNo}};
    for (const auto& a : answers) {
        replies.message(a.answer);
        // An empty text or title and a button value of 0 mean that the stored property is used, so
        // 0 does not turn this yes/no box into an OK box.
        box.Display(QString(), 0, QString());
        EXPECT_EQ(box.Response, a.answer);
    }
    replies.message(forms::vbCancel);
    box.Display(QStringLiteral("New text"), forms::vbYesNoCancel, QStringLiteral("Question"));
    EXPECT_EQ(box.Response, forms::vbCancel);
    const auto& shown = replies.shown();
    EXPECT_EQ(shown[0].buttons, forms::vbYesNo);
    EXPECT_EQ(shown[1].text, QStringLiteral("Stored text"));
    EXPECT_EQ(shown[2].text, QStringLiteral("New text"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Question"));
    // Arguments that are not empty are kept in the properties and replace what was stored there.
    EXPECT_EQ(box.Buttons, forms::vbYesNoCancel);
}

TEST_F(Foundation, SharedMessageBoxIsCreatedAgainAfterRelease) {
    MainModule& m = vxmain();
    m.objMsgBox().Title = QStringLiteral("Changed");
    // objMsgBox makes a box when there is none, so the title set above goes with the old one.
    m.releaseMsgBox();
    EXPECT_EQ(m.objMsgBox().Title, QStringLiteral("Veltrix Information"));
}

}  // namespace
