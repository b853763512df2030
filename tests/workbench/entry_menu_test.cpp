// The developer entries of the stand-alone model-entry windows in the main
// window's Test menu: each opens its window for the loaded problem set.
#include <QAction>
#include <QDialog>
#include <QTreeWidget>

#include "common/entry/Form1.h"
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

}  // namespace
