// The files a batch run writes besides the engine's: the run report, the
// error pages and the error list, the interventions page and the navigation
// tree of the reports.
#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>

#include "batch/run/error_list.h"
#include "batch/run/error_page.h"
#include "batch/run/file_run_folders.h"
#include "batch/run/link_tree.h"
#include "batch/run/report_xml.h"
#include "batch/run/result_files.h"
#include "batch/run/run_driver.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

// Works below the application folder that BatchTest provides, so the base SetUp runs before the
// output folder is made. out() ends with a slash because file names are appended to it directly.
class BatchRunFiles : public BatchTest {
public:
    QString out() const { return appFolder() + QStringLiteral("/OUTPUT/"); }
    void SetUp() override {
        BatchTest::SetUp();
        QDir().mkpath(out());
    }
};

TEST_F(BatchRunFiles, RunReportHoldsEveryCodeOnceAndParses) {
    const QByteArray content = batchrun::reportXmlContent();
    const QList<QByteArray> lines = content.split('\n');
    // Splitting leaves an empty piece after the final line end, hence the minus 1.
    EXPECT_EQ(lines.size() - 1, 180);
    EXPECT_TRUE(content.endsWith("</report>\r\n"));
    EXPECT_TRUE(content.contains("\r\n<error code=\"21\">User terminated the process.</error>\r\n"));
    EXPECT_TRUE(content.contains("<error code=\"5012\">Invalid value given for \"beginning; period\" (line 7 in ASC file).  When seasonality >1;"));
    // A counter beside a set proves the codes unique: 174 elements, 174 distinct codes.
    // readElementText moves the reader to the element's end, so the code attribute is taken first;
    // a child element inside an error would make it raise a parse error.
    QXmlStreamReader xml(content);
    std::set<int> codes;
    int elements = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("error")) {
            ++elements;
            codes.insert(xml.attributes().value(QStringLiteral("code")).toInt());
            EXPECT_FALSE(xml.readElementText().isEmpty());
        }
    // atEnd is also true after a parse error, so without this check the loop would end quietly on
    // a broken report.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(elements, 174);
    EXPECT_EQ(codes.size(), 174u);
    QString error;
    ASSERT_TRUE(batchrun::writeReportXml(out(), error)) << error.toStdString();
    EXPECT_EQ(read(QStringLiteral("OUTPUT/report.xml")), content);
    // Codes 32 and 37 share one text. An unlisted code such as 4999 still gives a value that can
    // be dereferenced, an empty text.
    EXPECT_EQ(*batchrun::reportCodeText(out(), 32), *batchrun::reportCodeText(out(), 37));
    EXPECT_EQ(*batchrun::reportCodeText(out(), 5000), QStringLiteral("ASC file not found!"));
    EXPECT_EQ(*batchrun::reportCodeText(out(), 4999), QString()) << "looked up only among the engine's codes";
    // The engine's own codes are there too: a run in a folder another run holds.
    EXPECT_TRUE(batchrun::reportCodeText(out(), 2996)->startsWith("The run folder is in use by another run."));
}

TEST_F(BatchRunFiles, ErrorPageTakesItsTextFromTheRunReport) {
    QString error;
    ASSERT_TRUE(batchrun::writeReportXml(out(), error));
    // The text for 21 is looked up in report.xml, so the report has to be written first. The
    // page's file name drops a final .asc before err.html is added, while its title keeps the full
    // name. SALES.asc.bak below does not end in .asc and keeps its whole name.
    ASSERT_TRUE(batchrun::WriteSeriesErrorPage(21, QStringLiteral("SALES.asc"), out(), QStringLiteral("/data/"), error));
    EXPECT_EQ(read(QStringLiteral("OUTPUT/SALESerr.html")),
              "<html><title>SALES.asc error report</title>\r\n<center><h1><u>Error Report for SALES.asc</u></h1><br><br>\r\n"
              "User terminated the process.\r\n</center></html>\r\n");
    ASSERT_TRUE(batchrun::WriteSeriesErrorPage(2238, QStringLiteral("SALES.asc.bak"), out(), QStringLiteral("/data/"), error));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/SALES.asc.bakerr.html")));
    // Both calls add to one list in the application folder, two lines each: the data folder with
    // the shortened name, then the text. 2238 is not in the report, so a sentence quoting the
    // number takes its place.
    EXPECT_EQ(read(QStringLiteral("Process Errors.Err")),
              "/data/SALES\r\nUser terminated the process.\r\n/data/SALES.asc.bak\r\nError number 2238 occured.  This error was "
              "not found in your \"report.xml\", making it potentially outdated.  Please contact ZMT for details.\r\n");
}

TEST_F(BatchRunFiles, UnreadableRunReportIsSeenAndWrittenAgain) {
    // The content breaks off inside the error element with three elements still open, so it cannot
    // parse to its end.
    write(QStringLiteral("OUTPUT/report.xml"), "<report>\r\n<engine>\r\n<error code=\"21\">User");
    EXPECT_FALSE(batchrun::reportXmlUsable(out()));
    QString error;
    ASSERT_TRUE(batchrun::writeReportXml(out(), error));
    EXPECT_TRUE(batchrun::reportXmlUsable(out()));
    // Found usable once, a file broken afterwards is still seen broken.
    write(QStringLiteral("OUTPUT/report.xml"), "<report>\r\n<engine>\r\n<error code=\"21\">User");
    EXPECT_FALSE(batchrun::reportXmlUsable(out()));
    QFile::remove(out() + QStringLiteral("report.xml"));
    EXPECT_FALSE(batchrun::reportXmlUsable(out()));
}

TEST(BatchErrorList, ItemsSplitAtCommasAndLoseTheirQuotes) {
    // Commas and line ends both separate items, but a comma inside double quotes stays in its
    // item. A blank line gives no item and leading blanks are dropped.
    EXPECT_EQ(batchrun::errorListItems("A.ASC\r\nbad, very bad\r\n\"quoted, whole\"\r\n\r\n   lead\r\n"),
              (QStringList{"A.ASC", "bad", "very bad", "quoted, whole", "lead"}));
    EXPECT_TRUE(batchrun::errorListItems("").isEmpty());
}

TEST(BatchInterventionPage, ListsWholeRecordsWithTheirShift) {
    batchrun::InterventionTable t;
    // A record takes five values: the kind first, the observation second and the impact last. A
    // count of 12 covers two records; reading on into the third would add a pattern line for its
    // kind 2 and fail the Pattern check.
    t.values = {1, 10, 2001, 3, 55.5, 0, 20, 2002, 1, -4, 2, 99, 99, 99, 99};
    t.count = 12;  // two whole records and two values of a third
    t.fileObservations = 100;
    t.returnedObservations = 104;
    t.forecastsReturned = 12;
    const QStringList page = batchrun::interventionPageLines(t, QStringLiteral("10:00"), QStringLiteral("12/17/26"));
    EXPECT_EQ(page.filter(QStringLiteral("Point Intervention Occurred")),
              (QStringList{"Point Intervention Occurred     18", "Point Intervention Occurred     28"}))
        << "104 returned less 12 forecasts is 92: every observation moves by 8";
    EXPECT_EQ(page.filter(QStringLiteral("Pattern")), (QStringList{"Pattern                         Pulse"}))
        << "kind 0 has no pattern line";
    EXPECT_TRUE(page.contains(QStringLiteral("Impact Value                    55.5")));
    EXPECT_EQ(page.mid(page.size() - 3), (QStringList{"</pre>", "</body>", "</html>"}));
    // 112 returned less 12 forecasts is the 100 of the file, so the shift is 0 and observation 10
    // keeps its number.
    t.returnedObservations = 112;
    EXPECT_EQ(batchrun::interventionPageLines(t, {}, {}).filter(QStringLiteral("Point")).first(),
              QStringLiteral("Point Intervention Occurred     10"));
}

// A folder per series with the links to what the run wrote of it: the
// details report and the graphs of a series that ran, the error page of one
// that failed; nothing that is not there.
TEST_F(BatchRunFiles, NavigationTreeHasAFolderPerSeriesWithWhatTheRunWrote) {
    for (const char* written : {"A.htm", "Aactfit.jpg", "Aact.jpg", "berr.html"}) write(QStringLiteral("OUTPUT/") + QLatin1String(written), "x");
    QString error;
    // The output names come from the project's name without .XML, and series names lose .asc in
    // either letter case. Links depend on which files are in the output folder, so those are
    // written before the call.
    ASSERT_TRUE(batchrun::BuildReportTree(QStringLiteral("Sales.XML"), {QStringLiteral("A.asc"), QStringLiteral("b.ASC")}, out(), error));
    const QStringList menu = QString::fromLatin1(read(QStringLiteral("OUTPUT/Salestreemenu.js"))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(menu[5], QStringLiteral("ICONPATH = ''"));
    EXPECT_EQ(menu[7], QStringLiteral("foldersTree = gFld(\"<b>Sales</b>\", \"display.html\")"));
    EXPECT_EQ(menu.mid(8), (QStringList{"aux1 = insFld(foldersTree, gFld(\"A\", \"display.html\"))",
                                        "insDoc(aux1, gLnk(\"R\", \"Details\", \"A.htm\"))",
                                        "insDoc(aux1, gLnk(\"R\", \"Actuals\\u002fFit\", \"Aactfit.jpg\"))",
                                        "insDoc(aux1, gLnk(\"R\", \"Actuals\", \"Aact.jpg\"))",
                                        "aux1 = insFld(foldersTree, gFld(\"b\", \"display.html\"))",
                                        "insDoc(aux1, gLnk(\"R\", \"Error report\", \"berr.html\"))", ""}));
    for (const char* page : {"Sales.html", "Salesmenu.html", "display.html", "treeclass.js"})
        EXPECT_TRUE(exists(QStringLiteral("OUTPUT/") + QLatin1String(page))) << page;
    const QString start = QString::fromLatin1(read(QStringLiteral("OUTPUT/display.html")));
    EXPECT_TRUE(start.contains(QStringLiteral("<li><a href=\"berr.html\">Error report</a></li>"))) << start.toStdString();
    EXPECT_FALSE(start.contains(QStringLiteral("fore.jpg")));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("gifs")));
    // The menu page loads only the scripts that are there.
    const QString left = QString::fromLatin1(read(QStringLiteral("OUTPUT/Salesmenu.html")));
    EXPECT_TRUE(left.contains(QStringLiteral("<script src=\"treeclass.js\"></script>")));
    EXPECT_TRUE(left.contains(QStringLiteral("<script src=\"Salestreemenu.js\"></script>")));
    EXPECT_FALSE(left.contains(QStringLiteral("browserdetect.js")));
}

TEST(BatchNavigationTree, ProjectEntriesCannotBreakOutOfTheScript) {
    // The double quote would end the script's string, and the closing tag would end the script
    // element even from inside a string. scriptText replaces such characters, the quote by an HTML
    // entity. scriptAddress percent-encodes instead, since its result is a link target: %22 for
    // the quote, %20 for the blank.
    const QString hostile = QStringLiteral("x\");alert(1);//</script><b>");
    const QString text = batchrun::scriptText(hostile);
    for (const char* c : {"\"", "<", ">", "/", "'"}) EXPECT_FALSE(text.contains(QLatin1String(c))) << c;
    EXPECT_TRUE(text.startsWith(QLatin1String("x&quot;)")));
    const QString address = batchrun::scriptAddress(QStringLiteral("a\"b c.htm"));
    EXPECT_EQ(address, QStringLiteral("a%22b%20c.htm"));
}

TEST(BatchNavigationTree, SiblingsAndChildrenLinkAsTheyAreAdded) {
    batchrun::cLinkTree tree;
    tree.addSibling(QStringLiteral("A"), QString(), true);
    // The last argument decides whether the new node becomes the current one. With false A stays
    // current, so B is inserted directly behind A and ahead of C.
    tree.addSibling(QStringLiteral("C"), QString(), false);
    tree.addSibling(QStringLiteral("B"), QString(), true);  // between A and C
    tree.addChild(QStringLiteral("B1"), QString(), true);
    tree.StepUp();
    // With true, addChild moves to the first child and not to the one just added: B2 goes behind
    // B1, yet B1 is current.
    tree.addChild(QStringLiteral("B2"), QString(), true);
    EXPECT_EQ(tree.CurrentCaption(), QStringLiteral("B1")) << "stepping down reaches the first child";
    tree.StepUp();
    tree.StepUp();
    EXPECT_EQ(tree.CurrentCaption(), QStringLiteral("B")) << "a top-level node does not step up";
    // Two dots stand for one level down. The listing starts at A although B is current, and
    // printing it does not move the current node.
    EXPECT_EQ(tree.Display(true), QStringLiteral("-A\r\n-B\r\n..-B1\r\n..-B2\r\n-C\r\n"));
    EXPECT_EQ(tree.CurrentCaption(), QStringLiteral("B"));
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST_F(BatchRunFiles, ReportsMoveOutUnderTheSeriesNameAndStaleOnesGo) {
    // DETAILS.HTM takes the series name with .htm, while EQUATION.TXT gets it put in front.
    // VX50PRO.123 is copied to SALES.PRO and stays behind, and that copy is not listed among the
    // placed files. The two files put into OUTPUT beforehand have no counterpart in this run.
    write(QStringLiteral("DETAILS.HTM"), "details");
    write(QStringLiteral("EQUATION.TXT"), "equation");
    write(QStringLiteral("VX50PRO.123"), "table line 1\nline 2\n");
    write(QStringLiteral("OUTPUT/SALESVERBAL.TXT"), "an earlier run's");
    write(QStringLiteral("OUTPUT/SALESact.jpg"), "an earlier image");
    batchrun::InterventionTable none;
    const batchrun::PlacedReports placed = batchrun::placeReports(QStringLiteral("SALES.asc"), out(), none);
    EXPECT_EQ(placed.files, (QStringList{"SALES.htm", "SALESEQUATION.TXT"}));
    EXPECT_TRUE(placed.failures.isEmpty());
    EXPECT_EQ(read(QStringLiteral("OUTPUT/SALES.htm")), "details");
    EXPECT_FALSE(exists(QStringLiteral("DETAILS.HTM"))) << "moved, not copied";
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/SALESVERBAL.TXT"))) << "a report this run did not write is not left over";
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/SALESact.jpg")));
    EXPECT_EQ(read(QStringLiteral("OUTPUT/SALES.PRO")), "table line 1\nline 2\n");
    EXPECT_TRUE(exists(QStringLiteral("VX50PRO.123"))) << "the combined table reads it next";

    batchrun::InterventionTable one;
    one.values = {2, 5, 2001, 5, 12.5};
    one.count = 5;
    one.fileObservations = one.returnedObservations = 30;
    // Only the interventions page is listed, since the first call moved the two reports away. The
    // extension .txt is dropped from the name just as .asc is, and kind 2 reads as Level Shift.
    EXPECT_EQ(batchrun::placeReports(QStringLiteral("data.txt"), out(), one).files, (QStringList{"dataINTRVENT.HTM"}));
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("OUTPUT/dataINTRVENT.HTM"))).contains(QStringLiteral("Pattern                         Level Shift\r\n")));
}

// The file size limit stands for a full disk: a write past it fails, as on
// a disk without room.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops: a write past the limit raises SIGXFSZ, whose
    // default action ends the process, and only with the signal ignored does the write fail with
    // an error instead. Just the soft limit is lowered, so the destructor can raise it again
    // without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so no write can meet the low limit with the former
    // handler in place. Both settings hold for the whole process, so an object should live only
    // around the code under test.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

// A report copy that a full disk cuts short is not left as the report.
TEST_F(BatchRunFiles, AReportCopyCutShortIsNotLeft) {
    // 65536 bytes against a limit of 4096. The source is written before the limit applies, since
    // the limit would cut this write short too.
    write(QStringLiteral("VX50PRO.123"), QByteArray(64 * 1024, 'x'));
    batchrun::PlacedReports placed;
    {
        // The block lifts the limit before the results are checked; placed is declared outside it
        // to outlive the limit.
        const FileSizeLimit full(4096);
        placed = batchrun::placeReports(QStringLiteral("SALES.asc"), out(), batchrun::InterventionTable{});
    }
    EXPECT_EQ(placed.failures, (QStringList{QStringLiteral("could not write ") + out() + QStringLiteral("SALES.PRO")}));
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/SALES.PRO")));
}

TEST_F(BatchRunFiles, ProjectFilesGatherTheSeriesTablesAndKeepTheLatestSummaries) {
    write(QStringLiteral("VX50PRO.123"), "first a\r\nfirst b\r\n");
    write(QStringLiteral("PULSERPT.CSV"), "pulses 1");
    write(QStringLiteral("SUMMAPE.CSV"), "mape 1");
    EXPECT_TRUE(batchrun::updateProjectFiles(out(), QStringLiteral("RUN")).isEmpty());
    // Stands for a second series that leaves no pulse summary. The second call then keeps the
    // earlier RUNPULSE.TXT, replaces RUNMAPE.TXT, and appends the new table to CONRUN.PRO with its
    // bare line feed turned into CR LF.
    QFile::remove(appPath(QStringLiteral("PULSERPT.CSV")));
    write(QStringLiteral("VX50PRO.123"), "second a\n");
    write(QStringLiteral("SUMMAPE.CSV"), "mape 2");
    EXPECT_TRUE(batchrun::updateProjectFiles(out(), QStringLiteral("RUN")).isEmpty());
    EXPECT_EQ(read(QStringLiteral("OUTPUT/CONRUN.PRO")), "first a\r\nfirst b\r\nsecond a\r\n");
    EXPECT_EQ(read(QStringLiteral("OUTPUT/RUNPULSE.TXT")), "pulses 1") << "kept from the series that left it";
    EXPECT_EQ(read(QStringLiteral("OUTPUT/RUNMAPE.TXT")), "mape 2");
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/RUNTREND.TXT")));
}

TEST(BatchRunStatus, FinishedOnlyWhenEveryFileFinished) {
    batchrun::RunSummary s;
    s.files = 5;
    s.finished = 5;
    EXPECT_EQ(batchrun::finalStatus(s), QStringLiteral("Finished processing."));
    s.finished = 4;
    // 5 files less 4 finished is 1. A cancelled run gets one more sentence in the middle, and the
    // count stays.
    EXPECT_EQ(batchrun::finalStatus(s), QStringLiteral("Processing was incomplete. 1 of 5 files did not finish."));
    s.cancelled = true;
    EXPECT_EQ(batchrun::finalStatus(s), QStringLiteral("Processing was incomplete. The run was cancelled. 1 of 5 files did not finish."));
}

// A run's summaries join the application folder's as the engine adds its
// lines there: the record summaries after the last record in use with the
// count raised, the line summaries after their header, a full MAPECOMP.CSV
// started anew with the new line, and the files of one run replaced.
TEST_F(BatchRunFiles, RunSummariesJoinTheApplicationFoldersAsTheEngineAddsThem) {
    // Builds 100 characters and a line feed. The text is padded or cut to 100, the count goes
    // right-aligned into positions 89 to 98 counted from 0, and position 99 holds a plus sign. A
    // count of 0 leaves its field blank.
    const auto record = [](const QByteArray& text, int count = 0) {
        QByteArray r = text.leftJustified(100, ' ', true);
        if (count) r.replace(89, 10, QByteArray::number(count).rightJustified(10, ' '));
        r[99] = '+';
        return r + "\n";
    };
    // Records 1 to 13 are filler and record 14 is the header, whose count is the number of the
    // last record in use: 16 with A and B behind it, 15 with C alone.
    const auto recordFile = [&](const QList<QByteArray>& data, int headerCount) {
        QByteArray bytes;
        for (int k = 1; k <= 13; ++k) bytes += record("lead");
        bytes += record("ITEM", headerCount);
        for (const QByteArray& d : data) bytes += record(d);
        return bytes;
    };
    write(QStringLiteral("EARLYSIG.CSV"), recordFile({"A", "B"}, 16));
    write(QStringLiteral("run/EARLYSIG.CSV"), recordFile({"C"}, 15));
    QByteArray full = "NAME HEADER\r\n";
    for (int k = 2; k <= 4000; ++k) full += "OLD\r\n";
    write(QStringLiteral("MAPECOMP.CSV"), full);
    write(QStringLiteral("run/MAPECOMP.CSV"), "NAME HEADER\r\nNEW\r\n");
    write(QStringLiteral("PULSERPT.CSV"), "SERIES\r\nA\r\n");
    write(QStringLiteral("run/PULSERPT.CSV"), "SERIES\r\nC\r\n");
    // The application folder has no such file, so the run's arrives as it is, with nothing but its
    // header.
    write(QStringLiteral("run/LEVELRPT.CSV"), "SERIES\r\n");
    write(QStringLiteral("EARLYSIG.TXT"), "earlier run\n");
    write(QStringLiteral("MAPE.DAT"), "earlier run\n");

    EXPECT_TRUE(batchrun::gatherSummaries(appPath(QStringLiteral("run"))).isEmpty());
    // C follows as record 17 and the count rises from 16 to 17: it grows by the records added, and
    // the run's own 15 is not summed in.
    EXPECT_EQ(read(QStringLiteral("EARLYSIG.CSV")), recordFile({"A", "B", "C"}, 17));
    EXPECT_EQ(read(QStringLiteral("MAPECOMP.CSV")), QByteArray("NEW\r\n"));
    EXPECT_EQ(read(QStringLiteral("PULSERPT.CSV")), QByteArray("SERIES\r\nA\r\nC\r\n"));
    EXPECT_EQ(read(QStringLiteral("LEVELRPT.CSV")), QByteArray("SERIES\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("EARLYSIG.TXT"))) << "the run wrote none";
    EXPECT_FALSE(exists(QStringLiteral("MAPE.DAT"))) << "the run added no MAPE line";
}

// A file's run folder holds the application folder's files as the run found
// them when it began (its programs linked, the summaries left out), whatever
// the run writes there afterwards.
TEST_F(BatchRunFiles, RunFoldersHoldTheApplicationFolderAsTheRunBeganIt) {
    write(QStringLiteral("ENGINE.GO"), "rules\r\n");
    write(QStringLiteral("PULSERPT.CSV"), "SERIES\r\n");
    write(QStringLiteral("server"), "#!/bin/sh\n");
    QFile(appPath(QStringLiteral("server"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    batchrun::FileRunFolders folders;
    ASSERT_TRUE(folders.usable());
    // Folder 0 is prepared before the files change and folder 1 is asked for only afterwards, yet
    // both must hold the old rules. Folder 1 can therefore not be filled from the application
    // folder as it stands by then.
    folders.prepare(0);
    write(QStringLiteral("ENGINE.GO"), "changed meanwhile\r\n");
    write(QStringLiteral("Process Errors.Err"), "written by the run\r\n");
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        QString error;
        const QString folder = folders.make(index, error);
        ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
        const QDir run(folder);
        QFile rules(run.filePath(QStringLiteral("ENGINE.GO")));
        ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
        EXPECT_EQ(rules.readAll(), QByteArray("rules\r\n"));
        // Two different reasons to be absent: PULSERPT.CSV was there from the start but is a
        // summary, while Process Errors.Err appeared after the run began.
        EXPECT_FALSE(run.exists(QStringLiteral("PULSERPT.CSV")));
        EXPECT_FALSE(run.exists(QStringLiteral("Process Errors.Err")));
        // The program is a link into the application folder and no copy, so its target has to be
        // the original path.
        EXPECT_EQ(QFileInfo(run.filePath(QStringLiteral("server"))).symLinkTarget(), appPath(QStringLiteral("server")));
        folders.remove(index);
    }
}

}  // namespace
}  // namespace vxtest
