/*
 * Checks path lookup that ignores letter case, and file removal built on the same kind of names,
 * against real files on disk. Each test makes its own run folder, fills it with upper-case names,
 * then asks for them in another case and compares the full path or result returned.
 */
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
    // A backslash in the request must come back as a forward slash, along with the stored case.
    EXPECT_EQ(sys::resolvePath(folder + QStringLiteral("\\Details.Htm")), folder + QStringLiteral("/DETAILS.HTM"));
    // A new file keeps the writer's spelling.
    EXPECT_EQ(sys::resolvePath(folder + QStringLiteral("/new.txt")), folder + QStringLiteral("/new.txt"));
    EXPECT_TRUE(sys::isFile(folder + QStringLiteral("/details.htm")));
    // The folder exists, so this fails if mere existence counts as being a file.
    EXPECT_FALSE(sys::isFile(folder));
}

TEST(FileLookup, MatchesLettersBeyondAsciiAndNoOtherName) {
    vxtest::RunFolder run;
    const QString folder = QString::fromStdString(run.path());
    // The last two names are one character longer and one shorter than the "stat.htm" asked for
    // below, so a prefix comparison in either direction would show up.
    for (const QString& name : {QStringLiteral("\u00C4RGER.TXT"), QStringLiteral("STAT.HTM2"), QStringLiteral("STAT.HT")}) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char16_t* asked;
        const char16_t* found;
    } cases[] = {
        {u"/\u00E4rger.txt", u"/\u00C4RGER.TXT"},  // a folded letter beyond ASCII
        {u"/stat.htm2", u"/STAT.HTM2"},
        {u"/stat.htm", u"/stat.htm"},  // a name another name starts with, or ends, is no match
        {u"/none/stat.ht", u"/none/stat.ht"},  // no such folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::resolvePath(folder + QString::fromUtf16(c.asked)), folder + QString::fromUtf16(c.found))
            << QString::fromUtf16(c.asked).toStdString();
}

TEST(FileLookup, RemoveTellsRemovedMissingAndOtherFailures) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("STAT.HTM"), "x");
    // The name is relative to the current directory, so the Failed check below needs that to be
    // the run folder; otherwise "/sub" would not exist there.
    QDir().mkdir(QStringLiteral("sub"));
    const QString folder = QString::fromStdString(run.path());
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/stat.htm")), sys::RemoveResult::Removed);
    // Repeats the same call on purpose: the first removal must already have deleted STAT.HTM.
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/stat.htm")), sys::RemoveResult::Missing);
    EXPECT_EQ(sys::removeFile(folder + QStringLiteral("/sub")), sys::RemoveResult::Failed);
}

}  // namespace
