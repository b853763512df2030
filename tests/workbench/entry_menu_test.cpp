// The developer entries of the stand-alone model-entry windows in the main
// window's Test menu: each opens its window for the loaded problem set.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTreeWidget>

#include "common/entry/Form1.h"
#include "common/entry/startmod.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

TEST_F(Workbench, TheTestMenuOpensTheModelEntryWindows) {
    const QString path = copyFixture("SALES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);

    QString opened;
    replies.modal([&opened](QDialog& d) { opened = d.objectName() + QLatin1Char(' ') + d.windowTitle(); });
    w.mnu_test_StartModel->trigger();
    EXPECT_EQ(opened, "startmod Enter/Edit Causal Noise Model for series SALES");

    w.mnu_test_Show_Form1->trigger();
    auto* structure = w.findChild<Form1*>(QStringLiteral("Form1"));
    ASSERT_NE(structure, nullptr);
    EXPECT_TRUE(structure->isVisible());
    EXPECT_EQ(structure->Treeview4->topLevelItem(0)->childCount(), 149);
    structure->close();
    w.close();
}

// The model entered for a one-series set and accepted for use: the status
// bar says what the next run starts from; a refusal leaves it alone.
TEST_F(Workbench, TheUseOfAnEnteredModelIsSaidInTheStatusBar) {
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), appPath("AIRLINE.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(appPath("AIRLINE.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    const QString before = w.pnlstatus->text();
    const auto enter = [&](int answer) {
        replies.modal([](QDialog& d) { dynamic_cast<startmod&>(d).SSCommand1_Click(); });
        replies.message(answer);
        w.mnu_test_StartModel->trigger();
        EXPECT_EQ(replies.pending(), 0);
    };
    enter(forms::vbNo);
    EXPECT_EQ(w.pnlstatus->text(), before);
    enter(forms::vbYes);
    EXPECT_EQ(w.pnlstatus->text(), "The next run starts from the model AIRLINE.S01");
    w.close();
}

}  // namespace
