#include "common/foundation/whole_file.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

#include "tests/foundation/foundation_test.h"
#include "tests/support/small_disk.h"

namespace {

using Foundation = vxtest::FoundationTest;

class WholeFile : public Foundation, public ::testing::WithParamInterface<Durability> {
protected:
    QString path(const char* name) const { return appPath(name); }
    QByteArray content(const char* name) const { return QByteArray::fromStdString(vxtest::readFile(path(name).toStdString())); }
    bool write(const char* name, const QByteArray& bytes, QString& error) const {
        return writeWholeFile(path(name), bytes, GetParam(), error);
    }
    // Nothing but the named files: no temporary one is left beside them.
    QStringList files() const { return QDir(appFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name); }
};

// A new file takes the bytes; an existing one is replaced and keeps its
// permissions; through a link the target is replaced and the link stays.
TEST_P(WholeFile, ReplacesTheFileKeepingItsPermissions) {
    QString error;
    EXPECT_TRUE(write("NEW.XML", "first\r\n", error)) << error.toStdString();
    EXPECT_EQ(content("NEW.XML"), "first\r\n");
    EXPECT_EQ(QFile::permissions(path("NEW.XML")) & QFile::WriteOwner, QFile::WriteOwner);

    vxtest::writeFile(path("OLD.XML").toStdString(), "a longer old content\r\n");
    QFile::setPermissions(path("OLD.XML"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions kept = QFile::permissions(path("OLD.XML"));
    EXPECT_TRUE(write("OLD.XML", "new\r\n", error)) << error.toStdString();
    EXPECT_EQ(content("OLD.XML"), "new\r\n");
    EXPECT_EQ(QFile::permissions(path("OLD.XML")), kept);

    ASSERT_TRUE(QFile::link(path("OLD.XML"), path("LINK.XML")));
    EXPECT_TRUE(write("LINK.XML", "through the link\r\n", error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path("LINK.XML")).isSymLink());
    EXPECT_EQ(content("OLD.XML"), "through the link\r\n");
    EXPECT_EQ(files(), QStringList({"LINK.XML", "NEW.XML", "OLD.XML"}));
}

// A file that may not be written, or one in a folder that is not there, is
// not written: what was there stays, and the reason is given.
TEST_P(WholeFile, ARefusedWriteLeavesTheOldFile) {
    vxtest::writeFile(path("LOCKED.XML").toStdString(), "old\r\n");
    QFile::setPermissions(path("LOCKED.XML"), QFile::ReadOwner);
    // Root writes any file.
    const bool lockHolds = ::geteuid() != 0;
    for (const char* name : {"LOCKED.XML", "MISSING/NEW.XML"}) {
        SCOPED_TRACE(name);
        if (QLatin1String(name) == QLatin1String("LOCKED.XML") && !lockHolds) continue;
        QString error;
        EXPECT_FALSE(write(name, "new\r\n", error));
        EXPECT_FALSE(error.isEmpty());
    }
    if (lockHolds) { EXPECT_EQ(content("LOCKED.XML"), "old\r\n"); }
    EXPECT_EQ(files(), QStringList({"LOCKED.XML"}));
}

// A full disk refuses the write, whichever way it is made, and leaves
// neither the new file nor a part of it.
TEST_P(WholeFile, AFullDiskRefusesTheWriteAndLeavesNoFile) {
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "no private mount";
    disk.fill();
    const QString target = QString::fromStdString(disk.path()) + "/NEW.XML";
    QString error;
    EXPECT_FALSE(writeWholeFile(target, QByteArray(5000, 'x'), GetParam(), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(QString::fromStdString(disk.path())).entryList(QDir::Files), QStringList{"FILL"});
}

INSTANTIATE_TEST_SUITE_P(Durabilities, WholeFile, ::testing::Values(Durability::Forced, Durability::Unforced),
                         [](const auto& info) { return info.param == Durability::Forced ? "Forced" : "Unforced"; });

}  // namespace
