/*
 * Checks reading and writing of ini files on real files in a run folder. The tests that write
 * compare the whole file byte by byte, so a change to a comment, a blank line or another section
 * shows up as well as a wrong value.
 */
#include "platform/sys/profile_strings.h"

#include <gtest/gtest.h>

#include "tests/support/run_folder.h"

namespace {

namespace profile = sys::profile;

TEST(ProfileStrings, ReadsSectionsAndKeysIgnoringCase) {
    vxtest::RunFolder run;
    // Line ends are mixed on purpose of the check: CR LF in the first section, LF in the second.
    // Blanks around a plain value are dropped, while quotes keep the blanks inside them and are
    // themselves removed.
    vxtest::writeFile(run.file("app.ini"),
                      "; settings\r\n[Main]\r\nName = Value one \r\nQuoted=\"  padded  \"\r\n[Other]\nName=two\n");
    const QString ini = QString::fromStdString(run.file("app.ini"));
    EXPECT_EQ(profile::readString(ini, QStringLiteral("main"), QStringLiteral("NAME")), QStringLiteral("Value one"));
    EXPECT_EQ(profile::readString(ini, QStringLiteral("Main"), QStringLiteral("Quoted")), QStringLiteral("  padded  "));
    EXPECT_EQ(profile::readString(ini, QStringLiteral("Other"), QStringLiteral("Name")), QStringLiteral("two"));
    EXPECT_FALSE(profile::readString(ini, QStringLiteral("Main"), QStringLiteral("Missing")));
    // Names come back in file order and in the file's own spelling, not in that of the query.
    EXPECT_EQ(profile::keyNames(ini, QStringLiteral("MAIN")),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Quoted")}));
    EXPECT_EQ(profile::sectionNames(ini), (QStringList{QStringLiteral("Main"), QStringLiteral("Other")}));
}

TEST(ProfileStrings, WritersKeepEveryOtherLine) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("app.ini"), "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    const QString ini = QString::fromStdString(run.file("app.ini"));
    // The three writes take different paths. X replaces x=1 in its place and brings its own
    // spelling; z is new and goes after the last key of [A], before the blank line; section C does
    // not exist and is added at the end.
    ASSERT_TRUE(profile::writeString(ini, QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10")));
    ASSERT_TRUE(profile::writeString(ini, QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
    ASSERT_TRUE(profile::writeString(ini, QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4")));
    EXPECT_EQ(vxtest::readFile(run.file("app.ini")),
              "; keep me\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
    ASSERT_TRUE(profile::deleteKey(ini, QStringLiteral("A"), QStringLiteral("x")));
    // A null key removes the whole section with its header. The blank line above [B] stays.
    ASSERT_TRUE(profile::deleteKey(ini, QStringLiteral("B"), QString()));
    EXPECT_EQ(vxtest::readFile(run.file("app.ini")), "; keep me\r\n[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
}

TEST(ProfileStrings, AFileThatCannotBeWrittenIsReported) {
    vxtest::RunFolder run;
    // A folder's path cannot be opened as a file for writing, whatever rights the user running the
    // test has.
    const QString folderAsFile = QString::fromStdString(run.path());
    EXPECT_FALSE(profile::writeString(folderAsFile, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
}

}  // namespace
