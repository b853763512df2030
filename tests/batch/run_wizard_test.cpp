// Run Project with the modelling-rules wizard: the wizard sees the project's
// first file, its Cancel runs nothing, and its model-saving choice keeps the
// final model of the first file that runs; the saver's numbered names.
#include <QAction>
#include <QFontMetrics>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include "batch/dialogs/frmASCLoc.h"
#include "batch/dialogs/frmAllgraphsSel.h"
#include "batch/dialogs/frmChooseOut.h"
#include "batch/dialogs/frmSelect.h"
#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/final_model.h"
#include "batch/run/frmStatus.h"
#include "batch/startup/batch_startup.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "common/import/frmWizardBP.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"
#include "tests/support/finish_wizard.h"

namespace vxtest {
namespace {

class RunProjectWizard : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        wbData() = WorkbenchData{};
        wizardResults() = WizardResults{};
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        // The default and present rules the wizard opens; short runs.
        for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), quickRules());
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        QDir().mkpath(appPath("out"));
    }
    void TearDown() override {
        closeBatchWindow();
        BatchTest::TearDown();
    }
    frmMain& start() {
        forms::ScriptedReplies replies;
        EXPECT_FALSE(Main({"/NS"}).has_value());
        return *mainWindow();
    }
    // The project proj.xml of `files` (name and content) in "in".
    QString project(const std::vector<std::pair<QString, QByteArray>>& files) {
        cBatchFile p;
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        for (const auto& [name, content] : files) {
            write(QStringLiteral("in/") + name, content);
            p.Add_File(name, 0, 0, "00/00/00");
        }
        p.Build(appPath("proj.xml"));
        return appPath("proj.xml");
    }
    // Opens the project at `path` in `w` and shows its report tree; a slide
    // show pauses `pause` seconds on each page.
    static void openReports(frmMain& w, forms::ScriptedReplies& replies, const QString& path, int pause) {
        w.slidePauseSeconds = pause;
        replies.file(path);
        w.mnuFileOpen->trigger();
        w.mnuBatchPrevReports->trigger();
    }
    // The node `caption` under the tree's top node `root`; nullptr when missing.
    static QTreeWidgetItem* reportNode(const QTreeWidget& tree, const QString& root, const QString& caption) {
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* r = tree.topLevelItem(i);
            if (r->text(0) != root) continue;
            for (int k = 0; k < r->childCount(); ++k)
                if (r->child(k)->text(0) == caption) return r->child(k);
        }
        return nullptr;
    }
    // The project as Run Project saves it: in its output folder.
    cBatchFile saved() const {
        cBatchFile p;
        EXPECT_TRUE(p.Load(appPath("out/proj.xml")));
        return p;
    }
    static QStringList messages(const forms::ScriptedReplies& r) {
        QStringList t;
        for (const forms::Shown& s : r.shown(forms::DialogKind::Message)) t << s.text;
        return t;
    }
};

TEST_F(RunProjectWizard, TheWizardSeesTheFirstFileAndItsSavedModelIsTheFirstFilesOnly) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    replies.file(project({{"M1.asc", simulatedSet(12, 48, true, 1)}, {"M2.asc", simulatedSet(12, 48, true, 2)}}));
    w.mnuFileOpen->trigger();
    int seenSeries = 0, seenInputType = 0;
    QString seenOutput;
    replies.modal([&](QDialog& window) {
        auto& wizard = dynamic_cast<frmWizard1&>(window);
        seenSeries = vxmain().objSeriesProperties().NumberOfSeries();
        seenInputType = wbData().iDataTypes(1);
        seenOutput = wbData().sOutputSeries;
        // User rules, through their pages, the final model to be saved.
        wizard.optModelingType[0]->setChecked(true);
        wizard.cmdNav_Click(3);
        wizard.cmdNav_Click(3);
        for (int page = 0; page < 8 && wizard.currentStep() == 4; ++page) wizard.cmdNav_Click(3);
        wizard.chkSaveModels->setChecked(true);
        wizard.cmdNav_Click(4);
    });
    // The run is unattended: no window per file waits for a click; the
    // status window follows the files and offers Cancel.
    QString statusText;
    bool poolDuringRun = true, helpDuringRun = true;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frmStatus* status = frmStatus::loaded();
        if (!status || !status->isVisible() || !status->Text1->toPlainText().contains("2 of 2")) return;
        statusText = status->Text1->toPlainText();
        // A pooling run must not start inside this one.
        poolDuringRun = w.Mnu_Pool->isEnabled();
        helpDuringRun = w.mnu_help->menuAction()->isEnabled();
        grab(*status, "batch-unattended-run-status");
        watch.stop();
    });
    watch.start();
    w.mnuBatchRun->trigger();
    EXPECT_EQ(replies.shown(forms::DialogKind::Modal).size(), 1u) << "the wizard alone";
    EXPECT_EQ(statusText, "1 of 2: M1.asc\n2 of 2: M2.asc");
    EXPECT_FALSE(poolDuringRun);
    EXPECT_TRUE(w.Mnu_Pool->isEnabled()) << "after the run";
    EXPECT_FALSE(helpDuringRun);
    EXPECT_TRUE(w.mnu_help->menuAction()->isEnabled()) << "after the run";
    EXPECT_EQ(frmStatus::loaded(), nullptr) << "the end of the run unloads the status window";
    grab(w, "batch-unattended-run-done");

    EXPECT_EQ(seenSeries, 2);
    EXPECT_EQ(seenInputType, 1);
    EXPECT_EQ(seenOutput, "proj");
    const QString model = appPath("in/proj.F01");
    EXPECT_EQ(messages(replies).count("The final model was saved to " + model + "."), 1) << messages(replies).join("\n").toStdString();
    EXPECT_TRUE(QFileInfo::exists(model));
    EXPECT_FALSE(QFileInfo::exists(appPath("in/proj.F02")));
    EXPECT_FALSE(exists("SAVEMOD.ZMT"));
    EXPECT_FALSE(wbData().bSaveModel);
    const cBatchFile p = saved();
    EXPECT_EQ(p.Completed(0), 1);
    EXPECT_EQ(p.Completed(1), 1);
    EXPECT_EQ(w.lblStatus->text(), "Finished processing.");
    EXPECT_FALSE(batchData().bAggDone || batchData().bPoolDone) << "the kind is fixed for one run only";
}

// The README's road for a CSV of one column per series, names in the first
// row: File > Import writes a problem set per series named from that row and
// starting at the first value; New Project on that folder saves "five" as
// five.xml, and its run names the combined tables after it.
TEST_F(RunProjectWizard, ACsvWithNamesBecomesAProjectThatRuns) {
    QByteArray csv = "SALES,PRICE\r\n";
    for (int t = 0; t < 48; ++t)
        csv += QByteArray::number(112 + 3 * t + (t % 12 == 6 ? 9 : 0)) + "," + QByteArray::number(50 - t % 7) + "\r\n";
    write("sales.csv", csv);
    QDir().mkpath(appPath("data"));
    frmMain& w = start();
    forms::ScriptedReplies replies;

    replies.file(appPath("sales.csv"));
    QStringList offered;
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        wizard.optTabular[1]->click();
        wizard.cmdNav[3]->click();
        for (int d = 0; d < wizard.VelxSNSpread->columnCount(); ++d) offered << wizard.VelxSNSpread->item(0, d)->text();
        grab(wizard, "batch-import-csv-names");
        wizard.cmdNav[3]->click();
        wizard.txtDirectory->setText(appPath("data"));
        wizard.cmdNav[3]->click();
        wizard.cmdNav[4]->click();
        wizard.cmdOK->click();
    });
    w.mnu_file_import->trigger();
    EXPECT_EQ(offered, (QStringList{"SALES", "PRICE"})) << "the first row names the series";
    const QStringList lines = QString::fromLatin1(read("data/SALES.asc")).split("\r\n");
    ASSERT_GT(lines.size(), 14);
    EXPECT_EQ(lines[7], "48") << "observations: the rows below the names";
    EXPECT_EQ(lines[11], "SALES");
    EXPECT_EQ(lines[13].toDouble(), 112) << "the first value is the CSV's first";
    EXPECT_EQ(lines[14].toDouble(), 115);
    EXPECT_FALSE(exists("data/S-1.asc"));

    w.mnuFileNew->trigger();
    w.ascLoc().setFolder(appPath("data"));
    w.ascLoc().cmdNext->click();
    w.select().chkAddAll->setChecked(true);
    w.select().cmdAdd->click();
    w.select().cmdNext->click();
    w.chooseOut().setFolder(appPath("out"));
    replies.file(appPath("data/five"));
    replies.message(forms::vbOK);
    w.chooseOut().cmdSave->click();
    EXPECT_TRUE(exists("data/five.xml"));
    EXPECT_FALSE(exists("data/five"));
    ASSERT_TRUE(w.ctrlBatch);
    EXPECT_EQ(w.ctrlBatch->BatchName, "five.xml");
    EXPECT_EQ(w.ctrlBatch->Size(), 2);

    replies.modal(finishWizard);
    w.mnuBatchRun->trigger();
    EXPECT_EQ(w.lblStatus->text(), "Finished processing.");
    for (const char* file : {"out/OUTPUT/CONfive.PRO", "out/OUTPUT/SALES.PRO", "out/OUTPUT/PRICE.PRO"})
        EXPECT_TRUE(exists(file)) << file;
    EXPECT_FALSE(exists("out/OUTPUT/CON.PRO"));
    EXPECT_FALSE(exists("out/OUTPUT/PARAMETER.TXT"));
    EXPECT_TRUE(exists("out/OUTPUT/five.html"));
    EXPECT_TRUE(w.mnuBatchPrevReports->isVisible() && w.mnuBatchPrevReports->isEnabled()) << "the new run's reports, without opening again";
    grab(w, "batch-csv-project-run");
}

// A project run from the command line, then opened in the window:
// Previous Reports builds the tree from the output folder, and each kind of
// node shows its page, text report or image in the viewer.
TEST_F(RunProjectWizard, PreviousReportsShowEachKindOfNodeInTheViewer) {
    QByteArray malformed = simulatedSet(12, 48, false, 9);
    malformed.chop(12);
    const QString path = project({{"M1.asc", simulatedSet(12, 48, false, 1)},
                                  {"M2.asc", simulatedSet(12, 60, false, 2)},
                                  {"BAD.asc", malformed}});
    {
        forms::ScriptedReplies quiet;
        ASSERT_EQ(Main({path}), 2);
    }
    frmMain& w = start();
    forms::ScriptedReplies replies;
    replies.file(path);
    w.mnuFileOpen->trigger();
    ASSERT_TRUE(w.mnuBatchPrevReports->isEnabled());
    w.mnuBatchPrevReports->trigger();
    ASSERT_TRUE(w.trvMenu->isVisible());
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());

    const auto find = [&](const QStringList& captions) -> QTreeWidgetItem* {
        QTreeWidgetItem* node = nullptr;
        for (const QString& caption : captions) {
            QTreeWidgetItem* next = nullptr;
            const int count = node ? node->childCount() : w.trvMenu->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* c = node ? node->child(i) : w.trvMenu->topLevelItem(i);
                if (c->text(0) == caption) next = c;
            }
            if (!next) return nullptr;
            node = next;
        }
        return node;
    };
    const auto click = [&](QTreeWidgetItem* node) {
        w.trvMenu->setCurrentItem(node);
        node->setSelected(true);
        w.trvMenu_Click();
    };
    EXPECT_TRUE(find({"All Reports By Type"}) && find({"All Graphs By Type"}) && find({"Summary Reports"}));

    QTreeWidgetItem* details = find({"M1.asc", "Reports", "DETAILS.HTM"});
    ASSERT_NE(details, nullptr);
    click(details);
    EXPECT_TRUE(w.brsReport->isVisible());
    EXPECT_EQ(w.brsReport->documentTitle(), "VELTRIX SALES");
    EXPECT_FALSE(details->isSelected()) << "a shown page deselects its node";
    grab(w, "batch-viewer-report");

    QTreeWidgetItem* graph = find({"M2.asc", "Graphs", "ACTUALS/FIT"});
    ASSERT_NE(graph, nullptr);
    click(graph);
    EXPECT_EQ(w.brsReport->documentTitle(), "M2actfit.jpg");
    const QUrl image = QUrl::fromLocalFile(appPath("out/OUTPUT/M2actfit.jpg"));
    EXPECT_EQ(w.brsReport->document()->resource(QTextDocument::ImageResource, image).value<QImage>().size(), QSize(800, 500));
    grab(w, "batch-viewer-graph");

    QTreeWidgetItem* equation = find({"M1.asc", "Reports", "EQUATION.TXT"});
    ASSERT_NE(equation, nullptr);
    click(equation);
    QByteArray text = read("out/OUTPUT/M1EQUATION.TXT");
    EXPECT_EQ(w.brsReport->toPlainText(), QString::fromLatin1(text).replace("\r\n", "\n").replace('\r', '\n'));
    const QFontMetrics metrics(w.brsReport->document()->defaultFont());
    EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW")) << "column text in a fixed-width font";

    QTreeWidgetItem* trend = find({"Summary Reports", "TREND"});
    ASSERT_NE(trend, nullptr);
    click(trend);
    EXPECT_EQ(w.brsReport->documentTitle(), "projTREND.TXT");

    // The failed file shows its error page; a folder shows nothing and stays selected.
    click(find({"BAD.asc"}));
    EXPECT_EQ(w.brsReport->documentTitle(), "BAD error report");
    QTreeWidgetItem* folder = find({"M1.asc", "Graphs"});
    click(folder);
    EXPECT_EQ(w.brsReport->documentTitle(), "BAD error report");
    EXPECT_TRUE(folder->isSelected());

    // A page removed after the tree was built: the first miss hides the viewer silently, the next one says so.
    QFile::remove(appPath("out/OUTPUT/M1.htm"));
    click(details);
    EXPECT_FALSE(w.brsReport->isVisible());
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());
    click(details);
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message)[0].text.startsWith("Browser error #404: "));
}

// The by-type leaves page over the project's series: the paging dialog's
// arrows follow the position, a series without the file is passed over
// forwards, and Cancel ends the show on the page shown.
TEST_F(RunProjectWizard, ByTypeLeavesPageThroughEverySeries) {
    const QString path = project({{"M1.asc", simulatedSet(12, 48, false, 1)},
                                  {"M2.asc", simulatedSet(12, 60, false, 2)},
                                  {"M3.asc", simulatedSet(12, 36, false, 3)}});
    {
        forms::ScriptedReplies quiet;
        ASSERT_EQ(Main({path}), 0);
    }
    ASSERT_TRUE(QFile::remove(appPath("out/OUTPUT/M2actfit.jpg")));
    frmMain& w = start();
    forms::ScriptedReplies replies;
    openReports(w, replies, path, 0);

    struct Page {
        QString dialog, shown;
        bool back, forward;
        QString position;
        bool windowEnabled;  // the main window's tree and menus, while the pager waits
        const QDialog* pager;
    };
    std::vector<Page> pages;
    const auto page = [&](void (frmAllgraphsSel::*press)()) {
        replies.modal([&, press](QDialog& d) {
            auto& pager = dynamic_cast<frmAllgraphsSel&>(d);
            pages.push_back({pager.windowTitle(), w.brsReport->documentTitle(), pager.cmdLeft->isEnabled(), pager.cmdRight->isEnabled(),
                             pager.lblPosition->text(), w.trvMenu->isEnabled() && w.menuBar()->isEnabled(), &pager});
            if (pages.size() == 1) {
                grab(w, "batch-viewer-by-type");
                grab(pager, "batch-by-type-pager");
            }
            (pager.*press)();
        });
    };
    const auto leaf = [&](const QString& root, const QString& caption) { return reportNode(*w.trvMenu, root, caption); };
    const auto click = [&](QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        w.trvMenu->setCurrentItem(node);
        node->setSelected(true);
        w.trvMenu_Click();
    };

    page(&frmAllgraphsSel::cmdRight_Click);
    page(&frmAllgraphsSel::cmdLeft_Click);   // back to M2, which has no image: M3 again
    page(&frmAllgraphsSel::cmdCancel_Click);
    click(leaf("All Graphs By Type", "ALL ACTUALS/FIT"));
    ASSERT_EQ(pages.size(), 3u);
    // The pager says which series is shown, and where it stands among those
    // with the image (M2 has none); one pager stays up for the whole show,
    // over a window that is not greyed.
    const Page graphs[] = {{"Select Graph", "M1actfit.jpg", false, true, "M1 - 1 of 2", true, nullptr},
                           {"Select Graph", "M3actfit.jpg", true, false, "M3 - 2 of 2", true, nullptr},
                           {"Select Graph", "M3actfit.jpg", true, false, "M3 - 2 of 2", true, nullptr}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].windowEnabled) << i;
        EXPECT_EQ(pages[i].pager, pages[0].pager) << i;
        EXPECT_EQ(pages[i].dialog, graphs[i].dialog) << i;
        EXPECT_EQ(pages[i].position.toStdString(), graphs[i].position.toStdString()) << i;
        EXPECT_EQ(pages[i].shown, graphs[i].shown) << i;
        EXPECT_EQ(pages[i].back, graphs[i].back) << i;
        EXPECT_EQ(pages[i].forward, graphs[i].forward) << i;
    }
    EXPECT_EQ(w.brsReport->documentTitle(), "M3actfit.jpg") << "the pane keeps the last page";

    pages.clear();
    page(&frmAllgraphsSel::cmdRight_Click);
    page(&frmAllgraphsSel::cmdRight_Click);
    page(&frmAllgraphsSel::cmdRight_Click);  // past the last series: the show ends
    click(leaf("All Reports By Type", "ALL EQUATIONS"));
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].dialog, "Select Report");
        EXPECT_EQ(pages[i].shown, QStringLiteral("M%1EQUATION.TXT").arg(i + 1));
    }
    EXPECT_FALSE(pages[2].forward);
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty()) << "nothing says it is not available";
}

// A click on the tree while a page draws, before its pager comes up (the
// person clicked again where the pager was): the page stays the show's.
TEST_F(RunProjectWizard, AClickOnTheTreeDuringASlideShowsPauseLeavesItsPage) {
    const QString path = project({{"M1.asc", simulatedSet(12, 48, false, 1)}, {"M2.asc", simulatedSet(12, 60, false, 2)}});
    {
        forms::ScriptedReplies quiet;
        ASSERT_EQ(Main({path}), 0);
    }
    frmMain& w = start();
    forms::ScriptedReplies replies;
    openReports(w, replies, path, 1);
    w.trvMenu->expandAll();
    QTreeWidgetItem* trend = reportNode(*w.trvMenu, "Summary Reports", "TREND");
    QTreeWidgetItem* show = reportNode(*w.trvMenu, "All Graphs By Type", "ALL ACTUALS/FIT");
    ASSERT_NE(trend, nullptr);
    ASSERT_NE(show, nullptr);
    QStringList shown;
    replies.modal([&](QDialog& d) {
        shown << w.brsReport->documentTitle();
        // Half way through the next page's pause, the person clicks TREND.
        QTimer::singleShot(400, &w, [&] {
            QTest::mouseClick(w.trvMenu->viewport(), Qt::LeftButton, {}, w.trvMenu->visualItemRect(trend).center());
        });
        dynamic_cast<frmAllgraphsSel&>(d).cmdRight_Click();
    });
    replies.modal([&](QDialog& d) {
        shown << w.brsReport->documentTitle();
        dynamic_cast<frmAllgraphsSel&>(d).cmdCancel_Click();
    });
    w.trvMenu->setCurrentItem(show);
    show->setSelected(true);
    w.trvMenu_Click();
    EXPECT_EQ(shown.join(", ").toStdString(), "M1actfit.jpg, M2actfit.jpg");
    EXPECT_TRUE(w.trvMenu->isEnabled()) << "the tree takes clicks again after the show";
    EXPECT_TRUE(w.menuBar()->isEnabled());
}

TEST_F(RunProjectWizard, CancellingTheWizardRunsNothing) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    replies.file(project({{"M1.asc", simulatedSet(12, 48, true, 1)}}));
    w.mnuFileOpen->trigger();
    replies.modal([](QDialog& window) {
        dynamic_cast<frmWizard1&>(window).cmdNav_Click(1);
    });
    replies.message(forms::vbYes);  // "Are you sure that you want to cancel?"
    w.mnuBatchRun->trigger();

    EXPECT_EQ(replies.pending(), 0);
    EXPECT_FALSE(exists("out/OUTPUT/M1.htm"));
    EXPECT_FALSE(exists("out/OUTPUT/report.xml"));
    EXPECT_FALSE(QFileInfo::exists(appPath("out/proj.xml")));
    EXPECT_FALSE(batchData().bAggDone || batchData().bPoolDone);
    EXPECT_TRUE(w.mnuBatch->menuAction()->isEnabled());
}

// The saver on its own: a model file of the run, names already taken.
class FinalModel : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        QDir().mkpath(appPath("data"));
        project.BatchName = "Sales.XML";
        project.setInDirectory(appPath("data"));
    }
    void takeNames(int count) {
        const QStringList ext = {"F01", "F02", "F03", "F04", "F05", "F06", "F07", "F08", "F09"};
        for (int n = 1; n <= count; ++n)
            write("data/Sales." + (n <= 9 ? ext[n - 1] : QStringLiteral("F%1").arg(n)), "taken");
    }
    cBatchFile project;
};

TEST_F(FinalModel, TheModelGoesToTheFirstFreeNumberedNameBesideTheProblemSets) {
    struct Case {
        int taken;
        const char* saved;
    };
    for (const Case c : {Case{0, "Sales.F01"}, Case{9, "Sales.F10"}, Case{99, "Sales.F100"}}) {
        SCOPED_TRACE(c.taken);
        QDir(appPath("data")).removeRecursively();
        QDir().mkpath(appPath("data"));
        takeNames(c.taken);
        write("SALES.MOD", "the final model\r\n");
        write("SAVEMOD.ZMT", " Save Model\r\n");
        forms::ScriptedReplies replies;
        batchrun::Check4Model(project, "SALES");
        const QString target = appPath("data/") + QLatin1String(c.saved);
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].text, "The final model was saved to " + target + ".");
        EXPECT_EQ(replies.shown()[0].title, "For Your Information");
        EXPECT_EQ(read("data/" + QLatin1String(c.saved)), "the final model\r\n");
        EXPECT_FALSE(exists("SALES.MOD"));
        EXPECT_FALSE(exists("SAVEMOD.ZMT"));
        EXPECT_EQ(wbData().sOutputSeries, "Sales");
    }
}

TEST_F(FinalModel, NoModelOrNoFreeNameSavesNothingAndSaysSo) {
    write("SAVEMOD.ZMT", " Save Model\r\n");
    {
        forms::ScriptedReplies replies;
        batchrun::Check4Model(project, "SALES");
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].text, "The model was not saved.");
        EXPECT_TRUE(exists("SAVEMOD.ZMT")) << "the request stays when the run wrote no model";
    }
    takeNames(909);
    write("SALES.MOD", "the final model\r\n");
    forms::ScriptedReplies replies;
    batchrun::Check4Model(project, "SALES");
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "The model was not saved.");
    EXPECT_TRUE(exists("SALES.MOD"));
    EXPECT_EQ(read("data/Sales.F909"), "taken");
}

TEST(ProjectBase, IsTheProjectNameLessItsXmlEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sales.XML", "Sales"}, {" Sales .xml", "Sales"}, {"Sales", "Sales"}, {"Sales.txt", "Sales.txt"}};
    for (const auto& [name, base] : cases) EXPECT_EQ(batchrun::projectBase(QLatin1String(name)), QLatin1String(base)) << name;
}

}  // namespace
}  // namespace vxtest
