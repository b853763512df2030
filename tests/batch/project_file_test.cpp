/*
 * Checks that cBatchFile writes a project with Build, reads it back with Load, and keeps its list
 * of entries in order in between. The fixture offers a sample project and a way to put one odd
 * entry into an otherwise genuine file. From these the tests cover the round trip, repeated saves,
 * refused files, the older form and failed writes. Load reports a bad file by a message and a
 * false result, while Build throws when it cannot write. Tests that expect messages, or none,
 * create ScriptedReplies before the call and read what was shown.
 */
#include <QDir>
#include <functional>

#include "batch/project/cBatchFile.h"
#include "batch/startup/schema_files.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "platform/xml/document.h"
#include "tests/batch/batch_test.h"

namespace {

class ProjectFile : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        ensureSchemaFiles();
    }
    QString projectPath() const { return appPath("proj.xml"); }

    // A project of three problem sets with run states of every kind.
    cBatchFile threeSets() const {
        cBatchFile p;
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        // Objective and AllComplete are both set to non-zero values, so the round trip shows that
        // they were really read.
        p.Objective = 2;
        p.AllComplete = -1;
        p.Add_File("Sales.ASC", 1, 0, "11/02/26");
        p.Add_File("beer.asc", -1, 21, "11/02/26");
        // Shares the stem "Sales" with the first entry but does not end in .asc, which matters for
        // the derived file names.
        p.Add_File("Sales.dat", 0, 0, "00/00/00");
        return p;
    }

    // A valid project file around one entry whose data text is `entry`.
    QByteArray projectText(const QString& entry, const char* complete = "0") const {
        cBatchFile p;
        p.setInDirectory(appPath("in"));
        // The name is only a marker for the replacement below. The names derived from it stay in
        // the file as they are.
        p.Add_File("PLACEHOLDER.asc", 0, 0, "00/00/00");
        p.Build(projectPath());
        QByteArray text = read("proj.xml");
        // The entry goes in as raw XML text, without escaping, so a caller can pass entity
        // references such as &big; and have them stay references.
        text.replace("<data>PLACEHOLDER.asc</data>", "<data>" + entry.toUtf8() + "</data>");
        // Replaces each match, and the pattern also fits the end of runcomplete="0", so a set
        // still at 0 changes along with the series.
        text.replace("complete=\"0\"", QByteArray("complete=\"") + complete + "\"");
        return text;
    }
};

TEST_F(ProjectFile, ThreeProblemSetsRoundTripAndValidateAgainstTheSchema) {
    const cBatchFile written = threeSets();
    written.Build(projectPath());

    QString reason;
    // Validated on its own first, so that a schema error shows its reason here and not as a failed
    // Load.
    EXPECT_TRUE(xml::Document::loadValidated(projectPath(), batchSchemaFile(), &reason)) << reason.toStdString();
    const QByteArray text = read("proj.xml");
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<batch inputpath=\"")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("xsd:noNamespaceSchemaLocation=\"" + batchSchemaFile().toUtf8() + "\""));

    forms::ScriptedReplies replies;
    // This local hides the fixture's read() from here on, which is why the last check has to say
    // this->read.
    cBatchFile read;
    ASSERT_TRUE(read.Load(projectPath()));
    EXPECT_TRUE(batchData().bBatchLoaded);
    EXPECT_TRUE(replies.shown().empty());
    // The name was never set on the written project; it comes from the path given to Load.
    EXPECT_EQ(read.BatchName, "proj.xml");
    EXPECT_EQ(read.InDirectory(), written.InDirectory());
    EXPECT_EQ(read.OutDirectory(), written.OutDirectory());
    EXPECT_EQ(read.Objective, 2);
    EXPECT_EQ(read.AllComplete, -1);
    ASSERT_EQ(read.Size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.List(i), written.List(i));
        EXPECT_EQ(read.Completed(i), written.Completed(i));
        EXPECT_EQ(read.Error(i), written.Error(i));
        EXPECT_EQ(read.RunDate(i), written.RunDate(i));
    }
    // A file written by Build is never rewritten by Load.
    EXPECT_EQ(this->read("proj.xml"), text);
}

TEST_F(ProjectFile, TheDerivedNamesFollowTheEntryLessItsAscEnding) {
    threeSets().Build(projectPath());
    const QString text = QString::fromUtf8(read("proj.xml"));
    // The ending is matched in either case: "Sales.ASC" loses ".ASC" and gives "Sales" +
    // "act.jpg". "Sales.dat" has no such ending, so it stays whole and gives "Sales.datact.jpg".
    for (const char* part : {"<series name=\"Sales\" complete=\"1\" err=\"0\" rundate=\"11/02/26\"><data>Sales.ASC</data>"
                             "<details>Sales.htm</details><history>Salesact.jpg</history>",
                             "<ar>Salesactres.jpg</ar>", "<series name=\"beer\" complete=\"-1\" err=\"21\"",
                             "<series name=\"Sales.dat\"", "<history>Sales.datact.jpg</history>",
                             "<set runcomplete=\"-1\" objective=\"2\">"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

// A run saves the project after every file: each save is the file a fresh
// project of the same entries writes, whatever changed since the last one.
TEST_F(ProjectFile, ASaveAfterChangesIsTheFileOfAFreshProject) {
    cBatchFile p = threeSets();
    // Characters that XML must escape, in the entry and in the run date. An unescaped tab in an
    // attribute would be read back as a space.
    p.Add_File("Sa&les <\"x\">.asc", 0, 0, "\t&");
    // Holds p by reference, so each call copies the state p has at that moment into a project that
    // has never been saved.
    const auto fresh = [&] {
        cBatchFile f;
        f.setInDirectory(appPath("in"));
        f.setOutDirectory(appPath("out"));
        f.Objective = p.Objective;
        f.AllComplete = p.AllComplete;
        for (int32_t i = 0; i < p.Size(); ++i) f.Add_File(p.List(i), p.Completed(i), p.Error(i), p.RunDate(i));
        f.Build(appPath("fresh.xml"));
        return read("fresh.xml");
    };
    // The steps run in order on the same p, so their indices depend on the ones before. Index 3 is
    // the fourth entry, added above; Remove_File then takes that one away. The empty first step
    // saves the project as it stands.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { p.setCompleted(1, 1); },
        [&] { p.setError(3, 2238); p.setRunDate(3, QStringLiteral("12/19/26")); },
        [&] { p.setList(0, QStringLiteral("Other.ASC")); },
        [&] { p.Remove_File(); },
        [&] { p.Add_File(QStringLiteral("New.asc"), -1, 5, QString()); },
        [&] { p.AllComplete = 1; },
        [&] { p.Clear(); },
        [&] { p.Add_File(QStringLiteral("Only.asc"), 0, 0, QStringLiteral("00/00/00")); },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        changes[k]();
        // Both folders are set again before each save, to the values fresh uses, so a step that
        // alters them does not disturb the comparison.
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        p.Build(projectPath());
        // Compares whole files byte for byte, so text left over from an earlier save would show.
        EXPECT_EQ(read("proj.xml"), fresh()) << "after change " << k;
    }
}

// Each bad file is refused with its reason, leaves the defaults, and no file changes.
struct BadProject {
    const char* name;
    // A function and not a finished text, because the table is built before any test runs, while
    // projectText needs a live fixture with its folder.
    std::function<QByteArray(const ProjectFile&)> text;
    const char* reasonHolds;
};

class BadProjects : public ProjectFile, public ::testing::WithParamInterface<BadProject> {};

TEST_P(BadProjects, AreRefusedWithTheirMessageAndChangeNothing) {
    // The text is made before the snapshot is taken, since projectText itself writes proj.xml.
    // Taken earlier, the snapshot would differ for that reason alone.
    write("proj.xml", GetParam().text(*this));
    const auto before = snapshot();
    forms::ScriptedReplies replies;
    cBatchFile project;
    // A folder other than the default, so the check on InDirectory below proves that a refused
    // Load resets the project and does not merely leave it alone.
    project.setInDirectory("/elsewhere");
    EXPECT_FALSE(project.Load(projectPath()));
    EXPECT_FALSE(batchData().bBatchLoaded);
    const auto messages = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The xml document failed, because ")) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QLatin1String(GetParam().reasonHolds))) << messages[0].text.toStdString();
    EXPECT_EQ(project.Size(), 0);
    EXPECT_EQ(project.BatchName, "defaultname.xml");
    EXPECT_EQ(project.InDirectory(), appFolder() + "/");
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadProjects,
    ::testing::Values(
        BadProject{"NotXml", [](const ProjectFile&) { return QByteArray("SERIES 1\r\nthis is no xml\r\n"); }, ""},
        BadProject{"WrongRoot",
                   [](const ProjectFile&) {
                       // Well-formed XML, so it is the root element's name that gets it refused.
                       return QByteArray("<?xml version=\"1.0\"?>\r\n<project><set/></project>\r\n");
                   },
                   "project"},
        BadProject{"SeriesWithoutChildren",
                   [](const ProjectFile&) {
                       // Well-formed with the right root, but the series has only its data child.
                       // The older form further down also carries the sibling elements, though
                       // empty, and is accepted.
                       return QByteArray("<?xml version=\"1.0\"?>\r\n<batch><set runcomplete=\"0\" objective=\"0\">"
                                         "<series name=\"a\" complete=\"0\" err=\"0\" rundate=\"\"><data>a.asc</data>"
                                         "</series></set></batch>\r\n");
                   },
                   ""},
        BadProject{"EntryUpTheTree", [](const ProjectFile& t) { return t.projectText("../outside.asc"); }, "../outside.asc"},
        BadProject{"EntryWithBackslashes", [](const ProjectFile& t) { return t.projectText("..\\outside.asc"); }, "outside"},
        BadProject{"AbsoluteEntry", [](const ProjectFile& t) { return t.projectText("/etc/passwd"); }, "/etc/passwd"},
        BadProject{"DotDotEntry", [](const ProjectFile& t) { return t.projectText(".."); }, "\"..\""},
        BadProject{"StateOutOfRange", [](const ProjectFile& t) { return t.projectText("a.asc", "40000"); }, "16-bit"},
        // 112 KB whose entity, used 4,000 times, would be 400 MB of text.
        BadProject{"InternalEntities",
                   [](const ProjectFile& t) {
                       // Put in unescaped, these remain 4,000 references to the entity declared
                       // below.
                       QByteArray text = t.projectText(QString("&big;").repeated(4000));
                       const QByteArray doctype =
                           "<!DOCTYPE batch [<!ENTITY big \"" + QByteArray(100000, 'x') + "\">]>\r\n";
                       // Goes in after the first line break, behind the XML declaration, because a
                       // document type declaration has to stand between that and the root element.
                       return text.insert(text.indexOf('\n') + 1, doctype);
                   },
                   "document type declaration"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFile, AnOlderFileIsRewrittenOnceInTheCurrentForm) {
    // The older form: no schema reference on its second line, only the data child.
    write("proj.xml",
          "<?xml version=\"1.0\"?>\r\n<batch inputpath=\"C:\\data\\in\" outputpath=\"C:\\data\\out\\\">"
          "<set runcomplete=\"1\" objective=\"0\"><series name=\"x\" complete=\"1\" err=\"0\" rundate=\"01/02/03\">"
          "<data>X.ASC</data><details/><history/><forecasts/><afit/><af/><aff/><ff/><ac/><res/><ar/></series>"
          "</set></batch>\r\n");
    forms::ScriptedReplies replies;
    cBatchFile project;
    // The sibling elements of data are present but empty here. Load accepts them and has the names
    // filled in when it rewrites the file.
    ASSERT_TRUE(project.Load(projectPath()));
    EXPECT_TRUE(replies.shown().empty());
    // Backslashed folders of another system read as folders here.
    EXPECT_EQ(project.InDirectory(), "C:/data/in/");
    // This folder already ended in a backslash, so it gains no second separator, while the input
    // folder gets the one it lacked.
    EXPECT_EQ(project.OutDirectory(), "C:/data/out/");
    const QByteArray rewritten = read("proj.xml");
    EXPECT_TRUE(rewritten.contains("batchschema1.0.2.xsd"));
    // Derived from the data text "X.ASC" and not from the name attribute "x", hence the capital X.
    EXPECT_TRUE(rewritten.contains("<ar>Xactres.jpg</ar>"));
    EXPECT_EQ(project.RunDate(0), "01/02/03");
    ASSERT_TRUE(project.Load(projectPath()));
    // The second Load finds the current form and leaves the bytes as they are.
    EXPECT_EQ(read("proj.xml"), rewritten);
}

// A project that cannot be written back says which file and why, whichever
// step writes it.
TEST_F(ProjectFile, AFailedWriteNamesTheProjectFile) {
    // The folder "gone" is not created, so the file cannot be opened for writing.
    const QString path = appPath("gone/proj.xml");
    // Caught by hand because both the number and the text of the error are checked. FAIL covers
    // the case that nothing is thrown.
    try {
        threeSets().Build(path);
        FAIL() << "written";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::ERR_PATH_FILE_ACCESS);
        // Compared only up to the opening bracket, since the cause that follows it is not fixed
        // here.
        EXPECT_TRUE(error.description().startsWith("Path/File access error: the project file " + path +
                                                   " could not be written ("))
            << error.description().toStdString();
    }
}

TEST_F(ProjectFile, CommentsBetweenTheElementsAreNoEntries) {
    threeSets().Build(projectPath());
    QByteArray text = read("proj.xml");
    // The space after "<set" keeps the match to the start tag with its attributes.
    text.replace("<set ", "<!-- edited by hand --><set ");
    // Makes the comment the first child of the series, so a reader that took the first node for
    // the data would get the wrong entry.
    text.replace("<data>beer.asc</data>", "<!-- keep --><data>beer.asc</data>");
    write("proj.xml", text);
    cBatchFile project;
    ASSERT_TRUE(project.Load(projectPath()));
    ASSERT_EQ(project.Size(), 3);
    EXPECT_EQ(project.List(1), "beer.asc");
    EXPECT_EQ(project.AllComplete, -1);
}

TEST_F(ProjectFile, AccessorsOutsideTheListSayWhatIsWrongAndChangeNothing) {
    forms::ScriptedReplies replies;
    cBatchFile p;
    // A bad call gives a message and a neutral result, here an empty name, and does not throw.
    EXPECT_EQ(p.List(0), "");
    p.Remove_File();
    p.Add_File("a.asc", 0, 0, "00/00/00");
    // With one entry the only valid index is 0, so 1 is just past the end.
    EXPECT_EQ(p.List(1), "");
    p.setError(-1, 5);
    // The refused setError(-1, 5) must not have landed on the entry that does exist. This read is
    // valid and adds no message.
    EXPECT_EQ(p.Error(0), 0);
    p.Add_File("b.asc", 0, 0, "00/00/00");
    p.Add_File("c.asc", 0, 0, "00/00/00");
    p.Remove_File();
    EXPECT_EQ(p.Size(), 2);
    // Remove_File takes the last entry: a, b, c becomes a, b.
    EXPECT_EQ(p.List(1), "b.asc");
    std::vector<QString> texts;
    for (const forms::Shown& s : replies.shown()) texts.push_back(s.text);
    // Four bad calls, four messages, in the order of the calls. The valid calls in between leave
    // no trace, so one message too many would fail as well.
    EXPECT_EQ(texts, (std::vector<QString>{"Error: entry attempted to be retrieved from an empty list.",
                                           "Error: entry attempted to be removed from an empty list",
                                           "Error: out-of-bounds index in \"List(get)\" method.",
                                           "Error: out-of-bounds index in \"Error\" (let) method."}));
}

TEST_F(ProjectFile, FoldersGainTheirFinalSeparatorOnce) {
    cBatchFile p;
    // A project whose folder was never set starts in the application folder, already with its
    // separator.
    EXPECT_EQ(p.InDirectory(), appFolder() + "/");
    p.setInDirectory("/data/in");
    p.setOutDirectory("/data/out/");
    EXPECT_EQ(p.InDirectory(), "/data/in/");
    EXPECT_EQ(p.OutDirectory(), "/data/out/");
}

}  // namespace

