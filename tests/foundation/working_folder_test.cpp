// The working folder over a read-only install, and the run log that is
// moved aside once it has grown past its cap.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/foundation/log_rotation.h"
#include "common/foundation/working_folder.h"
#include "tests/support/run_folder.h"

namespace {

// Truncates what was there. A failed open ends only this helper, not the test that called it, and
// the file is closed when the helper returns.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The execute bit stays in both states, because a folder without it cannot be entered and its
// files could not be read.
void setReadOnly(const QString& folder, bool readOnly) {
    const QFile::Permissions p = QFile::ReadOwner | QFile::ExeOwner | (readOnly ? QFile::Permissions() : QFile::WriteOwner);
    QFile::setPermissions(folder, p);
}

// The marker text tells a file that cannot be opened from one that is empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the preparation twice over one install: first on a working folder that holds only a stale
// link, then on one with the user's own changes.
TEST(WorkingFolder, LinksTheProgramsAndCopiesTheData) {
    vxtest::RunFolder run;
    const QString root = QString::fromStdString(run.path());
    const QString installed = root + "/install", working = root + "/user/veltrix";
    QDir().mkpath(installed + "/help");
    QDir().mkpath(installed + "/DEFAULTXSD");
    write(installed + "/ENGINE.CND", "defaults");
    write(installed + "/VELTRIX.TXT", "installed log");
    write(installed + "/DEFAULTXSD/UserPrefschema.xsd", "schema");
    write(installed + "/zododedur", "host");
    QFile::setPermissions(installed + "/zododedur", QFile::ReadOwner | QFile::ExeOwner);
    write(installed + "/libtamberly.so", "library");
    write(installed + "/help/CONTENTS.htm", "help");
    // An earlier version linked every installed file, data included.
    QDir().mkpath(working);
    QFile::link(installed + "/VELTRIX.TXT", working + "/VELTRIX.TXT");
    setReadOnly(installed + "/DEFAULTXSD", true);
    // Only the folders are locked, not the files in them: a log still linked could be written
    // through to the install.
    setReadOnly(installed, true);

    QString error;
    ASSERT_TRUE(prepareWorkingFolder(installed, working, error)) << error.toStdString();
    for (const char* name : {"zododedur", "libtamberly.so", "help"}) {
        const QFileInfo link(working + "/" + name);
        EXPECT_TRUE(link.isSymLink()) << name;
        EXPECT_EQ(link.symLinkTarget(), installed + "/" + name) << name;
    }
    // Reached through the link on the help folder itself, since the single page has no link of its
    // own.
    EXPECT_TRUE(QFileInfo::exists(working + "/help/CONTENTS.htm"));
    // The data are the user's copies: what a run writes stays in the working folder.
    for (const char* name : {"ENGINE.CND", "VELTRIX.TXT", "DEFAULTXSD/UserPrefschema.xsd", "ENGINE.USR"}) {
        const QFileInfo copy(working + "/" + name);
        EXPECT_TRUE(copy.isFile() && !copy.isSymLink()) << name;
        EXPECT_TRUE(copy.isWritable()) << name;
    }
    // The install holds no ENGINE.USR, so its text can only come from ENGINE.CND.
    EXPECT_EQ(contents(working + "/ENGINE.USR"), "defaults") << "the present rules come from the defaults";
    // If the old link had survived, this write would land in the installed log and the next check
    // would fail.
    write(working + "/VELTRIX.TXT", "the user's log");
    EXPECT_EQ(contents(installed + "/VELTRIX.TXT"), "installed log");

    // Again, after the user changed the rules: they stay.
    write(working + "/ENGINE.USR", "mine");
    ASSERT_TRUE(prepareWorkingFolder(installed, working, error));
    EXPECT_EQ(contents(working + "/ENGINE.USR"), "mine");
    EXPECT_EQ(contents(working + "/VELTRIX.TXT"), "the user's log");
    // The four are ENGINE.CND, VELTRIX.TXT, zododedur and libtamberly.so; folders are not counted.
    EXPECT_EQ(QDir(installed).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 4) << "nothing written to the install";
    // Entries of a folder cannot be deleted without write permission on it, so it is given back at
    // the end.
    setReadOnly(installed, false);
    setReadOnly(installed + "/DEFAULTXSD", false);
}

// A plain file stands where a parent folder is needed, so creation fails whatever the user's
// rights are.
TEST(WorkingFolder, AFolderThatCannotBeMadeIsRefusedWithItsName) {
    vxtest::RunFolder run;
    const QString root = QString::fromStdString(run.path());
    write(root + "/taken", "a file where the folder would go");
    QString error;
    EXPECT_FALSE(prepareWorkingFolder(root, root + "/taken/veltrix", error));
    EXPECT_TRUE(error.contains(root + "/taken/veltrix")) << error.toStdString();
}

// The cap itself is still allowed: 100 bytes stay with a cap of 100, and 101 bytes move.
TEST(RunLog, MovesAsidePastItsCap) {
    vxtest::RunFolder run;
    const QString log = QString::fromStdString(run.file("VELTRIX.TXT"));
    write(log, QByteArray(100, 'x'));
    EXPECT_FALSE(rotateLog(log, 100));
    EXPECT_TRUE(QFileInfo::exists(log));
    write(log + ".1", "older");
    write(log, QByteArray(101, 'y'));
    EXPECT_TRUE(rotateLog(log, 100));
    EXPECT_FALSE(QFileInfo::exists(log));
    // The size shows that the earlier ".1" file, five bytes long, was replaced and not appended
    // to.
    EXPECT_EQ(QFileInfo(log + ".1").size(), 101);
    EXPECT_FALSE(rotateLog(log, 100)) << "no log, nothing to move";
}

}  // namespace
