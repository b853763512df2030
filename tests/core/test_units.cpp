// Units, file names and fixed-width texts.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

TEST(Units, SequentialWriteReplacesFromThePosition) {
    vxtest::RunFolder folder;
    vxtest::writeFile("A.TXT", "one\r\ntwo\nthree\n");
    ASSERT_TRUE(io::open(60, "A.TXT"));
    std::string line;
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "one");  // CR LF read as a line end
    ASSERT_TRUE(io::writeLine(60, "TWO"));
    EXPECT_FALSE(io::readLine(60, line));  // the write made its record the last
    io::close(60);
    EXPECT_EQ(vxtest::readFile("A.TXT"), "one\r\nTWO\n");
}

TEST(Units, WritesReachTheFileAtOnceAndCloseCanDelete) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(61, "NEW.TXT"));
    io::writeLine(61, "x");
    EXPECT_EQ(vxtest::readFile("NEW.TXT"), "x\n");
    EXPECT_EQ(io::unitOf("new.txt"), 61);
    io::close(61, true);
    EXPECT_FALSE(files::exists("NEW.TXT"));
    EXPECT_FALSE(io::isConnected(61));
}

TEST(Units, DirectRecordsArePaddedAndAddressedByNumber) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(97, "D.TXT", io::Access::Direct, 5));
    io::writeRecord(97, 2, "bb");
    io::writeRecord(97, 1, "aaaaaaa");
    io::close(97);
    EXPECT_EQ(vxtest::readFile("D.TXT"), "aaaaa\nbb   \n");
    ASSERT_TRUE(io::open(97, "D.TXT", io::Access::Direct, 5));
    std::string rec;
    ASSERT_TRUE(io::readRecord(97, 2, rec));
    EXPECT_EQ(rec, "bb   ");
    EXPECT_FALSE(io::readRecord(97, 3, rec));
    io::close(97);
}

TEST(Files, LookupIgnoresCaseAndNewFilesKeepTheWritersSpelling) {
    vxtest::RunFolder folder;
    vxtest::writeFile("Engine.Go", "x");
    EXPECT_EQ(files::resolve("ENGINE.GO  "), "Engine.Go");
    EXPECT_TRUE(files::exists("engine.go"));
    EXPECT_EQ(files::resolve("NEWFILE.TXT"), "NEWFILE.TXT");
    EXPECT_TRUE(files::remove("ENGINE.GO"));
    EXPECT_FALSE(files::exists("Engine.Go"));
}

TEST(Files, SeriesNamesNeverLeaveTheRunFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"SALES", "SALES"},       {"../ETC/PASSWD", "___ETC_PASSWD"}, {"A\\B", "A_B"},
        {"..", "__"},             {"  ", "_"},                          {"MY SER", "MY_SER"},
    };
    for (const auto& [name, stem] : cases) EXPECT_EQ(files::plainStem(name), stem) << name;
}

TEST(Text, FixedWidthHelpers) {
    EXPECT_EQ(text::fixed("ABC", 5), "ABC  ");
    EXPECT_EQ(text::fixed("ABCDEF", 3), "ABC");
    EXPECT_EQ(text::trimRight(std::string("AB \0 ", 5)), "AB");
    EXPECT_EQ(text::trim("  AB  "), "AB");
    std::string line = "12";
    text::putAt(line, 5, "XY");
    EXPECT_EQ(line, "12  XY");
    EXPECT_TRUE(text::equalsNoCase("details.htm", "DETAILS.HTM"));
}
