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

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void setReadOnly(const QString& folder, bool readOnly) {
    const QFile::Permissions p = QFile::ReadOwner | QFile::ExeOwner | (readOnly ? QFile::Permissions() : QFile::WriteOwner);
    QFile::setPermissions(folder, p);
}

TEST(WorkingFolder, LinksTheInstalledFilesAndCopiesThePresentRules) {
    vxtest::RunFolder run;
    const QString root = QString::fromStdString(run.path());
    const QString installed = root + "/install", working = root + "/user/veltrix";
    QDir().mkpath(installed + "/help");
    write(installed + "/ENGINE.CND", "defaults");
    write(installed + "/zododedur", "host");
    write(installed + "/help/CONTENTS.htm", "help");
    setReadOnly(installed, true);

    QString error;
    ASSERT_TRUE(prepareWorkingFolder(installed, working, error)) << error.toStdString();
    for (const char* name : {"ENGINE.CND", "zododedur", "help"}) {
        const QFileInfo link(working + "/" + name);
        EXPECT_TRUE(link.isSymLink()) << name;
        EXPECT_EQ(link.symLinkTarget(), installed + "/" + name) << name;
    }
    EXPECT_TRUE(QFileInfo::exists(working + "/help/CONTENTS.htm"));
    // The present rules are the user's: a file of their own, from the defaults.
    const QFileInfo rules(working + "/ENGINE.USR");
    EXPECT_FALSE(rules.isSymLink());
    EXPECT_TRUE(rules.isWritable());
    QFile copy(rules.filePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "defaults");
    copy.close();

    // Again, after the user changed the rules: they stay.
    write(working + "/ENGINE.USR", "mine");
    ASSERT_TRUE(prepareWorkingFolder(installed, working, error));
    QFile again(working + "/ENGINE.USR");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "mine");
    EXPECT_EQ(QDir(installed).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2) << "nothing written to the install";
    setReadOnly(installed, false);
}

TEST(WorkingFolder, AFolderThatCannotBeMadeIsRefusedWithItsName) {
    vxtest::RunFolder run;
    const QString root = QString::fromStdString(run.path());
    write(root + "/taken", "a file where the folder would go");
    QString error;
    EXPECT_FALSE(prepareWorkingFolder(root, root + "/taken/veltrix", error));
    EXPECT_TRUE(error.contains(root + "/taken/veltrix")) << error.toStdString();
}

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
    EXPECT_EQ(QFileInfo(log + ".1").size(), 101);
    EXPECT_FALSE(rotateLog(log, 100)) << "no log, nothing to move";
}

}  // namespace
