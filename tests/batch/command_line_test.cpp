/*
 * Runs argument lists through parseCommandLine and compares the file, the sheet and the switches
 * that come back. Switches are expected in upper case, without their slash and in the order given.
 * The tests after the table cover asking for one switch, an empty line and a call for help.
 */
#include <gtest/gtest.h>

#include "batch/startup/command_line.h"

namespace {

struct Case {
    const char* name;
    QStringList arguments;
    QString file, sheet;
    QStringList switches;
};

class CommandLine : public ::testing::TestWithParam<Case> {};

// One argument may hold a run of switches, so "/ns/l" gives NS and L. "/X" becomes the file, and
// so does a path with "/L" inside it.
TEST_P(CommandLine, SwitchesAreWholeArgumentsAndAnythingElseIsAFile) {
    const BatchCommandLine line = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.file, GetParam().file);
    EXPECT_EQ(line.sheet, GetParam().sheet);
    EXPECT_EQ(line.switches, GetParam().switches);
}

// Position counts after a workbook: "book.XLS", "/A", "/F" makes "/A" the sheet and leaves F as a
// switch. Case names become test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        Case{"Nothing", {}, "", "", {}},
        Case{"SwitchesOnly", {"/L", "/dev"}, "", "", {"L", "DEV"}},
        Case{"AbsolutePathIsAFile", {"/home/ann/Lsales/p.xml", "/NS"}, "/home/ann/Lsales/p.xml", "", {"NS"}},
        Case{"RunOfSwitches", {"/ns/l", "book.xls", "Sheet1", "/AF", "/nl"}, "book.xls", "Sheet1", {"NS", "L", "AF", "NL"}},
        Case{"EmptyArgumentsAreIgnored", {"", "p.xml", " ", "/S"}, "p.xml", "", {"S"}},
        Case{"UnknownSwitchIsAFile", {"/X"}, "/X", "", {}},
        Case{"PathWithABlankStaysWhole", {"/data/my project.xml"}, "/data/my project.xml", "", {}},
        Case{"TheWordAfterAWorkbookIsItsSheet", {"book.XLS", "/A", "/F"}, "book.XLS", "/A", {"F"}},
        Case{"AProjectHasNoSheet", {"p.xml", "/A"}, "p.xml", "", {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineSwitch, HasAsksForTheSwitchByItsWrittenForm) {
    const BatchCommandLine line = parseCommandLine({"/l", "p.xml"});
    EXPECT_TRUE(line.has("/L"));
    EXPECT_FALSE(line.has("/NS"));
    EXPECT_FALSE(line.empty());
    EXPECT_TRUE(parseCommandLine({""}).empty());
}

TEST(CommandLineSwitch, HelpIsAskedForInEitherForm) {
    // Neither form may end up as the file, as the unknown "/X" does.
    for (const char* form : {"--help", "-h"}) {
        const BatchCommandLine line = parseCommandLine({form});
        EXPECT_TRUE(line.help) << form;
        EXPECT_TRUE(line.file.isEmpty()) << form;
    }
    EXPECT_FALSE(parseCommandLine({"p.xml"}).help);
}

}  // namespace
