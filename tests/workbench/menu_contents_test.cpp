// What the File and Series menus offer once a set is open, as
// docs/workbench.md tells it: no Save As for an open set (nor Page Setup),
// and a set of one series whose Series menu holds Add alone.
#include <QAction>
#include <QMenu>

#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using WorkbenchMenus = vxtest::WorkbenchTest;

QStringList visibleItems(const QMenu& menu) {
    QStringList items;
    for (const QAction* a : menu.actions())
        if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) items << a->text();
    return items;
}

TEST_F(WorkbenchMenus, AnOpenSetOfOneSeriesOffersSaveAndTheSeriesMenuAddAlone) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(QStringLiteral(VX_FIXTURES "/../../examples/AIRLINE.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    QStringList file = visibleItems(*w.mnu_file);
    file.removeIf([](const QString& item) { return item.contains(QLatin1String("AIRLINE"), Qt::CaseInsensitive); });  // the recent files
    EXPECT_EQ(file, (QStringList{"New", "Export", "Import", "Open", "Print", "Save", "Stock Retriever", "Exit"}))
        << file.join('|').toStdString();
    EXPECT_EQ(visibleItems(*w.mnu_series), QStringList{"Add"});
}

}  // namespace
