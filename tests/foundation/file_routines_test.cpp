/*
 * Checks the helpers for paths, files, dialogs, windows, period arithmetic and schema.ini. Tests
 * that touch the disk or the main module use the fixture and work in its application folder; path
 * splitting and period arithmetic need neither and are plain tests. Dialogs take their answers
 * from a ScriptedReplies queue in the order they were added, so a reply is queued before the call
 * that uses it. Many of the helpers hand results back through reference arguments, which the tests
 * fill with known values where a call must leave them alone.
 */
#include "common/foundation/file_routines.h"

#include <QStandardPaths>
#include <QWidget>
#include <sys/stat.h>

#include "common/foundation/clFileInfo.h"
#include "common/foundation/periods.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "platform/sys/shell.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

TEST(SplitPath, PartsJoinedGiveBackThePath) {
    const struct {
        const char *path, *drive, *folder, *name, *ext;
    } cases[] = {
        {"C:\\DATA\\SALES.2014.ASC", "C:", "\\DATA\\", "SALES.2014", ".ASC"},
        {"\\DATA\\SALES.ASC", "", "\\DATA\\", "SALES", ".ASC"},
        {"\\\\SERVER\\SHARE\\X.ASC", "", "\\\\SERVER\\SHARE\\", "X", ".ASC"},
        {"C:\\X\\A.B.ASC", "C:", "\\X\\", "A.B", ".ASC"},
        {"C:\\X\\DATA.BACKUP", "C:", "\\X\\", "DATA.BACKUP", ""},  // no extension of six characters
        {"C:\\X\\NAME.", "C:", "\\X\\", "NAME.", ""},
        {"C:\\X\\", "C:", "\\", "X\\", ""},
        {"/home/user/data/sales.asc", "", "/home/user/data/", "sales", ".asc"},
        {"plain.htm", "", "", "plain", ".htm"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        QString drive, folder, name, ext;
        SplitPath(QLatin1String(c.path), drive, folder, name, ext);
        EXPECT_EQ(drive, QLatin1String(c.drive)) << c.path;
        EXPECT_EQ(folder, QLatin1String(c.folder)) << c.path;
        EXPECT_EQ(name, QLatin1String(c.name)) << c.path;
        EXPECT_EQ(ext, QLatin1String(c.ext)) << c.path;
        // No character may be lost or added, whatever the split, so that a caller can rebuild the
        // path from its parts.
        EXPECT_EQ(drive + folder + name + ext, QLatin1String(c.path));
    }
    clFileInfo info;
    info.parsepath(QStringLiteral("C:\\DATA\\SALES.ASC"));
    EXPECT_EQ(info.SourcePath(), QStringLiteral("C:\\DATA\\SALES.ASC"));
    // FullPath is the folder without the drive; with the drive in it, the joined text would hold
    // C: twice.
    EXPECT_EQ(info.Drive() + info.FullPath() + info.FileName() + info.Ext(), info.SourcePath());
}

TEST(SplitPath, ALastPartBeyond150CharactersIsNoFileName) {
    // One character more than the longest last part that is still split off. The whole text then
    // lands in the name, and the folder stays empty.
    const QString longName = QString(151, QLatin1Char('n'));
    QString drive, folder, name, ext;
    SplitPath(QStringLiteral("\\D\\") + longName, drive, folder, name, ext);
    EXPECT_EQ(folder, QString());
    EXPECT_EQ(name, QStringLiteral("\\D\\") + longName);
}

TEST_F(Foundation, FileExistsOnlyForReadableFiles) {
    vxtest::writeFile(run.file("ENGINE.CND"), "x");
    QDir().mkdir(appPath("folder"));
    EXPECT_TRUE(FileExists(appPath("ENGINE.CND")));
    // The file was written in upper case, so this succeeds only because the lookup ignores case.
    EXPECT_TRUE(FileExists(appPath("engine.cnd")));
    EXPECT_FALSE(FileExists(appPath("folder")));
    EXPECT_FALSE(FileExists(appPath("missing")));
    EXPECT_FALSE(FileExists(QString()));
}

// As QFile::remove: a file and a link, also one that leads nowhere, go; the
// file a link leads to and a folder stay; a name that is not there is no error.
TEST_F(Foundation, RemoveIfPresentTakesFilesAndLinksOnly) {
    vxtest::writeFile(run.file("FILE.TXT"), "x");
    vxtest::writeFile(run.file("TARGET.TXT"), "kept");
    ASSERT_TRUE(QFile::link(appPath("TARGET.TXT"), appPath("LINK.TXT")));
    // The target is never created, which makes this a link that leads nowhere.
    ASSERT_TRUE(QFile::link(appPath("GONE.TXT"), appPath("NOWHERE.TXT")));
    QDir().mkdir(appPath("folder"));
    const struct {
        const char* name;
        bool stays;
    } cases[] = {
        {"FILE.TXT", false}, {"LINK.TXT", false}, {"NOWHERE.TXT", false}, {"folder", true}, {"MISSING.TXT", false},
    };
    for (const auto& c : cases) removeIfPresent(appPath(c.name));
    // Checked only after all the calls, so a call that took another row's entry would show up too.
    for (const auto& c : cases) {
        const QFileInfo left(appPath(c.name));
        // exists() follows a link and is false for one that leads nowhere, so isSymLink() is
        // needed to notice that such a link was left behind.
        EXPECT_EQ(left.exists() || left.isSymLink(), c.stays) << c.name;
    }
    EXPECT_EQ(vxtest::readFile(run.file("TARGET.TXT")), "kept");
}

// As QFile::copy: the bytes and the permissions, and no copy over a file
// that is there or from one that is not.
TEST_F(Foundation, CopyFileCopiesBytesButReplacesNothing) {
    // The length is passed because the data holds a zero byte, where a plain C string would end.
    const QByteArray bytes("line 1\r\nline 2\r\n\0tail", 20);
    vxtest::writeFile(appPath("FROM.TXT").toStdString(), bytes.toStdString());
    // A newly created file is not normally executable, so the comparison below fails if the copy
    // does not take over the permissions.
    QFile::setPermissions(appPath("FROM.TXT"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    vxtest::writeFile(appPath("THERE.TXT").toStdString(), "kept");
    EXPECT_TRUE(copyFile(appPath("FROM.TXT"), appPath("TO.TXT")));
    QFile copy(appPath("TO.TXT"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(QFile::permissions(appPath("TO.TXT")), QFile::permissions(appPath("FROM.TXT")));
    EXPECT_FALSE(copyFile(appPath("FROM.TXT"), appPath("THERE.TXT")));
    QFile there(appPath("THERE.TXT"));
    ASSERT_TRUE(there.open(QIODevice::ReadOnly));
    EXPECT_EQ(there.readAll(), "kept");
    EXPECT_FALSE(copyFile(appPath("MISSING.TXT"), appPath("NEW.TXT")));
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(exists("NEW.TXT"));
}

// The file that is there (the same inode) ends with the source's bytes,
// whether the source grew from it, was cut or differs; a missing file or a
// link is not written.
TEST_F(Foundation, CopyOverRewritesTheFileThatIsThere) {
    // lstat looks at the name itself and does not follow a link. A missing file gives 0.
    const auto inode = [this](const char* name) {
        struct stat info {};
        return ::lstat(QFile::encodeName(appPath(name)).constData(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    // In the row "cut" 16 bytes become 8; without shortening the file, the old second line would
    // remain after the new text. In "changed within" the first 13 bytes agree and the difference
    // starts inside the second line, so comparing sizes or whole lines at the start is not enough.
    const struct {
        const char* what;
        QByteArray before, source;
    } cases[] = {
        {"grown", "line 1\r\n", "line 1\r\nline 2\r\n"},
        {"same", "line 1\r\n", "line 1\r\n"},
        {"cut", "line 1\r\nline 2\r\n", "line 1\r\n"},
        {"changed within", "line 1\r\nline 2\r\n", "line 1\r\nline 3\r\nline 4\r\n"},
        {"emptied", "old", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::writeFile(appPath("FROM.TXT").toStdString(), c.source.toStdString());
        vxtest::writeFile(appPath("TO.TXT").toStdString(), c.before.toStdString());
        // Taken after TO.TXT has been set up for this row, so only copyOver can change it. A copy
        // written elsewhere and renamed into place would have another inode.
        const ino_t before = inode("TO.TXT");
        EXPECT_TRUE(copyOver(appPath("FROM.TXT"), appPath("TO.TXT")));
        EXPECT_EQ(QByteArray::fromStdString(vxtest::readFile(appPath("TO.TXT").toStdString())), c.source);
        EXPECT_EQ(inode("TO.TXT"), before);
    }
    // The reverse of copyFile, which needs the destination to be absent.
    EXPECT_FALSE(copyOver(appPath("FROM.TXT"), appPath("NEW.TXT")));
    EXPECT_FALSE(exists("NEW.TXT"));
    vxtest::writeFile(appPath("TARGET.TXT").toStdString(), "kept");
    ASSERT_TRUE(QFile::link(appPath("TARGET.TXT"), appPath("LINK.TXT")));
    EXPECT_FALSE(copyOver(appPath("FROM.TXT"), appPath("LINK.TXT")));
    EXPECT_EQ(vxtest::readFile(appPath("TARGET.TXT").toStdString()), "kept");
    EXPECT_FALSE(copyOver(appPath("MISSING.TXT"), appPath("TARGET.TXT")));
}

TEST_F(Foundation, DialogsReturnTheChoiceOrCancelledWithTitlesByFilter) {
    forms::ScriptedReplies replies;
    // Values that no reply contains, to show that a cancelled dialog leaves both arguments as they
    // were.
    QString index = QStringLiteral("old"), file = QStringLiteral("keep.asc");
    replies.cancelFile();
    // A folder of blanks counts as none, so this dialog opens in the documents folder, as checked
    // below.
    EXPECT_EQ(ShowOpenDialog(index, file, QStringLiteral("ASC File (*.asc)|*.asc"), QStringLiteral("  ")),
              kDialogCancelled);
    EXPECT_EQ(index, QStringLiteral("old"));
    EXPECT_EQ(file, QStringLiteral("keep.asc"));
    replies.file(QStringLiteral("/d/sales.asc"), 1);
    EXPECT_EQ(ShowOpenDialog(index, file, QStringLiteral("ASC File (*.asc)|*.asc"), QStringLiteral("/d")), 0);
    EXPECT_EQ(file, QStringLiteral("/d/sales.asc"));
    // The number of the chosen filter comes back as text.
    EXPECT_EQ(index, QStringLiteral("1"));

    // The order of the rows matters: the second filter has no title of its own and repeats that of
    // the row before it.
    const struct {
        const char *filter, *title;
    } saves[] = {{"Asc File (*.asc)|*.asc", "Save Current Series"},
                 {"Other (*.x)|*.x", "Save Current Series"},  // keeps the last title
                 {"Excel File (*.xls)|*.xls", "Save Export Series"},
                 {"Veltrix File (*.asc)|*.asc", "Save As"}};
    for (const auto& s : saves) {
        replies.file(QStringLiteral("/d/out"), 1);
        EXPECT_EQ(ShowSaveDialog(index, file, QLatin1String(s.filter), QStringLiteral("/d")), 0);
    }
    // Without a folder of its own a dialog opens where the last file was
    // chosen, before the first in the documents; never in the working folder.
    replies.cancelFile();
    ShowOpenDialog(index, file, QStringLiteral("ASC File (*.asc)|*.asc"), QString());
    // The dialogs in the order shown: 0 and 1 are the first two opens, 2 to 5 the four saves, and
    // the last is the open without a folder.
    const auto shown = replies.shown();
    EXPECT_EQ(shown.back().folder, QStringLiteral("/d"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Open File"));
    EXPECT_EQ(shown[0].folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(shown[1].folder, QStringLiteral("/d"));
    // file still held the choice of the second open when the first save was shown.
    EXPECT_EQ(shown[2].preset, QStringLiteral("/d/sales.asc"));  // a save proposes the file name it is given
    for (std::size_t i = 0; i < std::size(saves); ++i) EXPECT_EQ(shown[2 + i].title, QLatin1String(saves[i].title));
}

TEST_F(Foundation, OpenDocumentAsksTheDesktopAndAlwaysGivesZero) {
    QStringList opened;
    // The opener answers false and OpenDocument still gives 0, so its result does not tell a
    // caller whether the document was opened.
    sys::setDocumentOpener([&](const QString& target) {
        opened << target;
        return false;
    });
    EXPECT_EQ(OpenDocument(QStringLiteral("http://example.org/guide")), 0);
    // The opener holds a reference to the local list, so it must be replaced before this test
    // returns.
    sys::setDocumentOpener({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://example.org/guide")});
}

TEST_F(Foundation, TopMostWindowKeepsItsPlace) {
    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    SetTopMost(window, true);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, and this one was not shown before, so SetTopMost
    // itself has to show it.
    EXPECT_TRUE(window.isVisible());
    SetTopMost(window, false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST(Periods, EndPeriodAtItsEdges) {
    // The count includes the starting period: four periods from 2001/11 are 11, 12, 1 and 2, which
    // ends in 2002/2. A count of 0 gives the start back. With a seasonality of 1 the period stays
    // 0 and only the year moves. The last row ends exactly in the highest year that sixteen bits
    // hold.
    const struct {
        int16_t year, period, seasonality, count, endYear, endPeriod;
    } cases[] = {{2001, 11, 12, 4, 2002, 2}, {2001, 12, 12, 1, 2001, 12},   {1990, 0, 1, 10, 1999, 0},
                 {1990, 0, 1, 1, 1990, 0},   {2001, 12, 12, 2, 2002, 1},    {2000, 1, 4, 9, 2002, 1},
                 {2001, 3, 12, 0, 2001, 3},  {32766, 12, 12, 13, 32767, 12}};
    for (const auto& c : cases) {
        int16_t year = 0, period = 0;
        EndPeriod(c.year, c.period, c.seasonality, c.count, year, period);
        EXPECT_EQ(year, c.endYear) << c.year << "/" << c.period << " +" << c.count;
        EXPECT_EQ(period, c.endPeriod) << c.year << "/" << c.period << " +" << c.count;
    }
}

TEST(Periods, NumberOfPeriodsAtItsEdges) {
    // Years times seasonality, plus the difference of the periods, plus one as both ends count: 1
    // * 12 + (2 - 11) + 1 = 4.
    EXPECT_EQ(NumberOfPeriods(2001, 11, 2002, 2, 12), 4.0);
    EXPECT_EQ(NumberOfPeriods(1990, 0, 1999, 0, 1), 10.0);
    EXPECT_EQ(NumberOfPeriods(2001, 5, 2001, 5, 12), 1.0);
    // The one is added for a reversed range too: -12 + 9 + 1 = -2.
    EXPECT_EQ(NumberOfPeriods(2002, 2, 2001, 11, 12), -2.0);
    EXPECT_EQ(NumberOfPeriods(1, 0, 32767, 0, 1), 32767.0);
}

TEST(Periods, SixteenBitOverflowIsRaisedNotWrapped) {
    // Each entry passes the sixteen-bit range at a different step. For 1/1 to 2731/12 the years
    // give 2730 * 12 = 32760, which still fits, and only adding the 12 goes beyond 32767.
    const std::function<void()> overflows[] = {
        [] {
            int16_t y, p;
            EndPeriod(32767, 12, 12, 2, y, p);
        },
        [] {
            int16_t y, p;
            EndPeriod(32767, 0, 1, 2, y, p);
        },
        [] { NumberOfPeriods(0, 0, 32767, 0, 1); },       // 32768 periods
        [] { NumberOfPeriods(1, 1, 2731, 12, 12); },      // the periods added to 32760
        [] { NumberOfPeriods(1, 1, 32767, 1, 12); },      // the years times the seasonality
        [] { NumberOfPeriods(-32000, 0, 32000, 0, 1); },  // the years alone
    };
    for (const auto& f : overflows) {
        try {
            f();
            // Records the failure without leaving the loop, so the remaining entries still run.
            ADD_FAILURE() << "no overflow";
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.number(), forms::ERR_OVERFLOW);
        }
    }
}

TEST_F(Foundation, SchemaIniNamesTheFileAndOneTextColumnOnlyForYes) {
    const QString folder = appFolder() + QLatin1Char('/');
    ASSERT_TRUE(WriteSchemaIni(false, folder, QStringLiteral("SALES.ASC"), QStringLiteral("yes")));
    EXPECT_EQ(vxtest::readFile(appPath("schema.ini").toStdString()),
              "[SALES.ASC]\r\nColNameHeader = False\r\nCharacterSet = ANSI\r\nDecimalSymbol = '.'\r\n"
              "Format = CSVDelimited\r\nCol1=Data Text\r\n");
    // Compared in full below, so the section for SALES.ASC must be gone: a second call replaces
    // the file and does not add to it.
    ASSERT_TRUE(WriteSchemaIni(true, folder, QStringLiteral("A.CSV"), QStringLiteral("YES")));
    EXPECT_EQ(vxtest::readFile(appPath("schema.ini").toStdString()),
              "[A.CSV]\r\nColNameHeader = True\r\nCharacterSet = ANSI\r\nDecimalSymbol = '.'\r\n"
              "Format = CSVDelimited\r\n");

    // A folder below a plain file cannot hold it.
    vxtest::writeFile(run.file("plain"), "x");
    forms::ScriptedReplies replies;
    replies.message(forms::vbOK);
    // The file error is handled inside: the caller gets a box and false, not an exception.
    EXPECT_FALSE(WriteSchemaIni(false, appPath("plain") + QStringLiteral("/"), QStringLiteral("A.ASC"), QString()));
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Error #: 75\n"))) << boxes[0].text.toStdString();
    // SetUp cleared this flag, so it is the failed write that asks the program to exit.
    EXPECT_TRUE(vxmain().bExit);
}

}  // namespace
