// The Help menu opens what each item says, or tells why it cannot.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/sys/shell.h"
#include "tests/workbench/workbench_test.h"
#include "common/help/BrowserView.h"
#include "common/help/help_search.h"
#include "workbench/main/frmtamberly.h"

namespace {

using HelpMenu = vxtest::WorkbenchTest;

// Runs the Help menu's handlers on a real main window and checks what reaches the user: a document
// handed to the desktop, a message box, or the help window with its pages. The desktop is replaced
// through sys::setDocumentOpener by a lambda that records each target, so no outside program
// starts. The help window isn't reachable from the main window here, so tests find it among the
// application's top-level widgets. The search is checked twice, first as a plain function over a
// folder of small pages, then through the window's search box and topic list.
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

    // The guide isn't in the folder yet, so the handler has to answer with a box naming the full
    // path, and the opener must not be called.
    replies.message(forms::vbOK);
    w.mnu_help_UserGuide_Click();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_TRUE(replies.shown().back().text.contains("not installed")) << replies.shown().back().text.toStdString();
    EXPECT_TRUE(replies.shown().back().text.contains(guide));
    EXPECT_TRUE(opened.isEmpty());

    // With the file present the same handler passes its path to the opener, which reports success.
    touch("veltrixusersguide.pdf");
    w.mnu_help_UserGuide_Click();
    EXPECT_EQ(opened, QStringList{guide});
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u) << "an opened guide needs no message";

    // The opener captured this flag by reference, so from here it reports failure without being
    // installed again.
    opens = false;
    replies.message(forms::vbOK);
    w.mnu_help_UserGuide_Click();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 2u);
    EXPECT_TRUE(replies.shown().back().text.contains("No program")) << replies.shown().back().text.toStdString();
    // The opener refers to locals of this test, so it is taken out before they go out of scope.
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
    // Only the end is compared, because the start of the address depends on the test's folder.
    EXPECT_TRUE(pages->LocationURL().endsWith("/help/CONTENTS.htm")) << pages->LocationURL().toStdString();
    EXPECT_TRUE(pages->toPlainText().contains("Contents"));
    help->close();
    sys::setDocumentOpener({});
    w.close();
}

// Visibility is part of the match because a closed window can stay among the top-level widgets
// under the same title. Null when no help window is showing.
QDialog* shownHelpWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "Veltrix Help" && top->isVisible()) return qobject_cast<QDialog*>(top);
    return nullptr;
}

// The pages differ on purpose: "seasonality" stands in three of them in different case,
// "problem-set" is split by a bold tag, one page has no title, and one holds an escaped ampersand.
void writeHelpPages(const QString& folder) {
    QDir().mkpath(folder);
    vxtest::writeFile((folder + "/CONTENTS.htm").toStdString(),
                      "<html><head><title>Contents</title></head><body>Problem sets, runs, graphs</body></html>");
    vxtest::writeFile((folder + "/main3299.htm").toStdString(),
                      "<html><head><title>Problem sets</title></head><body>A <b>problem-set</b> file holds the "
                      "Seasonality and the series.</body></html>");
    vxtest::writeFile((folder + "/graphs.htm").toStdString(),
                      "<html><head><title>Graphs</title></head><body>Graph of the forecasts by seasonality"
                      "</body></html>");
    vxtest::writeFile((folder + "/untitled.html").toStdString(), "<html><body>seasonality &amp; runs</body></html>");
}

TEST(HelpSearch, PagesHoldingEveryWordByTitle) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const QString folder = QDir::tempPath() + "/vx-help-search-" + QString::number(QCoreApplication::applicationPid());
    writeHelpPages(folder);
    auto titles = [&](const QString& words) {
        QStringList found;
        for (const HelpHit& hit : searchHelpPages(folder, words)) found << hit.title + ":" + hit.file;
        return found;
    };
    // Case is ignored and hits come in title order. The page without a title is listed under its
    // file name.
    EXPECT_EQ(titles("SEASONALITY"), (QStringList{"Graphs:graphs.htm", "Problem sets:main3299.htm",
                                                  "untitled.html:untitled.html"}));
    // Every word must be on the page, and the double blank adds no empty word: three pages hold
    // "seasonality", only one also holds "series".
    EXPECT_EQ(titles("seasonality  series"), QStringList{"Problem sets:main3299.htm"});
    EXPECT_EQ(titles("problem-set"), QStringList{"Problem sets:main3299.htm"}) << "the text, not the markup";
    // The page has "&amp;amp;" in its source only as an escaped "&", so finding "amp" would mean
    // the markup was searched.
    EXPECT_TRUE(titles("amp").isEmpty());
    // Blanks alone give no hits, rather than matching every page.
    EXPECT_TRUE(titles("  ").isEmpty());
    EXPECT_TRUE(titles("nowhere").isEmpty());
    QDir(folder).removeRecursively();
}

TEST_F(HelpMenu, SearchForHelpOnSearchesTheInstalledPages) {
    writeHelpPages(appPath("help"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.idm_help_Click(1);
    QDialog* help = shownHelpWindow();
    ASSERT_NE(help, nullptr);
    auto* words = help->findChild<QLineEdit*>("txtSearch");
    auto* topics = help->findChild<QListWidget*>("lstTopics");
    auto* pages = help->findChild<BrowserView*>();
    // All three are used without further checks below, so a missing one has to end the test here.
    ASSERT_TRUE(words && topics && pages);
    EXPECT_TRUE(words->isVisible());
    EXPECT_TRUE(pages->LocationURL().endsWith("/help/main3299.htm"));
    // Setting the text is enough to fill the list; no button is pressed. Only graphs.htm holds
    // both words, as main3299.htm has no "forecasts".
    words->setText("forecasts seasonality");
    ASSERT_EQ(topics->count(), 1);
    EXPECT_EQ(topics->item(0)->text(), "Graphs");
    vxtest::grab(*help, "help-search");
    // Choosing a topic is what loads its page into the view.
    topics->setCurrentRow(0);
    EXPECT_TRUE(pages->LocationURL().endsWith("/help/graphs.htm")) << pages->LocationURL().toStdString();
    words->setText("nowhere");
    EXPECT_EQ(topics->count(), 0);
    // The contents show the pages without the search.
    w.idm_help_Click(0);
    // The view and search box found earlier are asked again, so this also shows that the second
    // menu entry reuses the open window.
    EXPECT_TRUE(pages->LocationURL().endsWith("/help/CONTENTS.htm"));
    EXPECT_FALSE(words->isVisible());
    help->close();
    w.close();
}

}  // namespace
