// The Help menu opens what each item says, or tells why it cannot.
#include <QApplication>
#include <QDialog>

#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/sys/shell.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/BrowserView.h"
#include "workbench/main/frmtamberly.h"

namespace {

using HelpMenu = vxtest::WorkbenchTest;

TEST_F(HelpMenu, TheUserGuideOpensOrTheUserIsToldWhyNot) {
    QStringList opened;
    bool opens = true;
    sys::setDocumentOpener([&](const QString& target) {
        opened << target;
        return opens;
    });
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    const QString guide = appPath("veltrixusersguide.pdf");

    replies.message(forms::vbOK);
    w.mnu_help_UserGuide_Click();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_TRUE(replies.shown().back().text.contains("not installed")) << replies.shown().back().text.toStdString();
    EXPECT_TRUE(replies.shown().back().text.contains(guide));
    EXPECT_TRUE(opened.isEmpty());

    touch("veltrixusersguide.pdf");
    w.mnu_help_UserGuide_Click();
    EXPECT_EQ(opened, QStringList{guide});
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u) << "an opened guide needs no message";

    opens = false;
    replies.message(forms::vbOK);
    w.mnu_help_UserGuide_Click();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 2u);
    EXPECT_TRUE(replies.shown().back().text.contains("No program")) << replies.shown().back().text.toStdString();
    sys::setDocumentOpener({});
    w.close();
}

TEST_F(HelpMenu, TheWebEntryShowsTheInstalledPagesInTheHelpWindow) {
    QStringList opened;
    sys::setDocumentOpener([&](const QString& target) {
        opened << target;
        return true;
    });
    QDir().mkpath(appPath("help"));
    vxtest::writeFile(appPath("help/CONTENTS.htm").toStdString(), "<html><body>Contents</body></html>");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.mnu_help_web_Click();
    EXPECT_TRUE(opened.isEmpty()) << "no desktop browser is asked";
    QDialog* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "Veltrix Help" && top->isVisible()) help = qobject_cast<QDialog*>(top);
    ASSERT_NE(help, nullptr);
    auto* pages = help->findChild<BrowserView*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->LocationURL().endsWith("/help/CONTENTS.htm")) << pages->LocationURL().toStdString();
    EXPECT_TRUE(pages->toPlainText().contains("Contents"));
    help->close();
    sys::setDocumentOpener({});
    w.close();
}

}  // namespace
