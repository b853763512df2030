#include "platform/sys/file_lookup.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/run_folder.h"

namespace {

TEST(FileLookup, FindsAFileWhateverTheCaseOfItsName) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("DETAILS.HTM"), "x");
    const QString folder = QString::fromStdString(run.path());
    EXPECT_EQ(sys::resolvePath(folder + QStringLiteral("/details.htm")), folder + QStringLiteral("/DETAILS.HTM"));
    EXPECT_EQ(sys::resolvePath(folder + QStringLiteral("\\Details.Htm")), folder + QStringLiteral("/DETAILS.HTM"));
    // A new file keeps the writer's spelling.
    EXPECT_EQ(sys::resolvePath(folder + QStringLiteral("/new.txt")), folder + QStringLiteral("/new.txt"));
    EXPECT_TRUE(sys::isFile(folder + QStringLiteral("/details.htm")));
    EXPECT_FALSE(sys::isFile(folder));
}

TEST(FileLookup, RemoveTellsRemovedMissingAndOtherFailures) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("STAT.HTM"), "x");
    QDir().mkdir(QStringLiteral("sub"));
    const QString folder = QString::fromStdString(run.path());
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/stat.htm")), sys::RemoveResult::Removed);
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/stat.htm")), sys::RemoveResult::Missing);
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/sub")), sys::RemoveResult::Failed);
}

}  // namespace
