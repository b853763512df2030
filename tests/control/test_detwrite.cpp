// The final status of a failed run and its evidence: the status, the
// two-line DETAILS.HTM, stem.ERR and the copies, the stem cleaning, the
// problem set's stored forecast files, and the scratch-file close.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/control/catalogue.h"
#include "engine/control/detwrite.h"
#include "engine/control/done.h"
#include "engine/core/text.h"
#include "tests/control/control_state.h"
#include "tests/control/run_folder_files.h"

using namespace tamberly;
using vxtest::folderFiles;
using vxtest::present;
using vxtest::readLines;
using vxtest::touch;
using vxtest::touchAll;
using Lines = std::vector<std::string>;
using Names = std::set<std::string>;

namespace {

const Lines kDetails = {"<html>", " THE DETAILS OF THE RUN", "</html>"};

// Lines as a line copy writes them: trailing blanks removed.
Lines trimmed(Lines lines) {
    for (auto& line : lines) line = text::trimRight(line);
    return lines;
}

// Gives each test mode 4, one output series SALES and a three-line DETAILS.HTM. The tests then
// change the shared areas (ENT, SER, IRETC) directly, so whatever a test needs otherwise must be
// set before it calls detwrite.
class FinalStatus : public vxtest::ControlState {
protected:
    void SetUp() override {
        ControlState::SetUp();
        MAKEBJ1C();
        ENT.IMODE = ENT.IMODE0 = 4;
        outputSeries("SALES");
        TRC.DETNAM = text::fixed("DETAILS.HTM", 12);
        std::string text;
        for (const auto& line : kDetails) text += line + "\n";
        touch("DETAILS.HTM", text);
    }
    // LOUTST counts the characters of the bare stem, 5 for SALES, while OUTSTM is set to
    // NAME_LENGTH; name, stem and count have to change together.
    static void outputSeries(const std::string& stem) {
        SER.NSERIE = 1;
        SER.SERNAM(1) = text::fixed(stem, NAME_LENGTH);
        SER.OUTSTM = text::fixed(stem, NAME_LENGTH);
        SER.LOUTST = static_cast<int>(stem.size());
    }
    static void copyFixture(const std::string& name) {
        std::filesystem::copy_file(vxtest::fixture("runinit/" + name), name, std::filesystem::copy_options::overwrite_existing);
    }
    struct Outcome {
        std::string text;
        int status;
    };
    // DETWRITE finds the code in IRETC, not in its arguments, so it is stored there first. The
    // text starts as 60 dots and the status as -1, which shows whether DETWRITE wrote to them.
    static Outcome detwrite(int code, int itag = 12) {
        IRETC = code;
        Outcome out{std::string(60, '.'), -1};
        DETWRITE(itag, out.text, out.status);
        return out;
    }
    // The catalogue line of a code as DETAILS.HTM shows it (the last entry).
    static std::string detailsLine(int code) { return text::fixed(retcatLine(code, CodeMatch::Last), 79); }
};

TEST_F(FinalStatus, ACleanRunKeepsItsFilesAndItsText) {
    touch("STARTMOD.123");
    int unit = 0;
    FIOGTU(unit);
    io::open(unit, "DETAILS.HTM");
    Names before = folderFiles();
    const Outcome out = detwrite(RC_OK);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(IRETC, 0);
    // The dots are still there: with code 0 the closing message goes to FSV.TXTBUF and the
    // caller's text is left alone.
    EXPECT_EQ(out.text, std::string(60, '.'));
    EXPECT_EQ(FSV.TXTBUF, text::fixed("VELTRIX FINISHED CLEAN AND GREEN !", 251));
    EXPECT_FALSE(io::isConnected(unit));
    // Slots count from 1 and units from POOL_FIRST, so unit POOL_FIRST is slot 1; 0 marks the unit
    // as free again.
    EXPECT_EQ(FSV.IUNUSE(static_cast<std::size_t>(unit - POOL_FIRST + 1)), 0);
    before.erase("STARTMOD.123");
    EXPECT_EQ(folderFiles(), before);
    EXPECT_EQ(readLines("DETAILS.HTM"), kDetails);
}

TEST_F(FinalStatus, AFailedRunLeavesItsEvidenceUnderTheStem) {
    copyFixture("PROBLEM.ASC");
    touch("CURRENT.INP", "PROBLEM.ASC\n");
    touchAll({"X1.FUM", "X1.ORP", "X1.ARI", "DELPHIA.FUM", "DELPHIA.ORP", "DELPHIA.ARI", "SALES.FUM"});
    const Names before = folderFiles();
    const Outcome out = detwrite(2245);

    EXPECT_EQ(out.status, 2245);
    EXPECT_EQ(IRETC, 2245);
    // The caller's text and SALES.ERR use the first catalogue entry of a code, DETAILS.HTM the
    // last. The two differ for a code entered twice, such as 2229 below.
    const std::string first = text::fixed(retcatLine(2245, CodeMatch::First), 60);
    EXPECT_EQ(out.text, first);
    EXPECT_NE(out.text.find("ERROR READING VX50PRO.123"), std::string::npos);

    EXPECT_EQ(vxtest::newFiles(before, folderFiles()), (Names{"SALES.BAD", "SALES.B01", "SALES.B02", "SALES.B03", "SALES.ERR"}));
    // DETAILS.HTM now holds two lines while SALES.BAD and SALES.B02 hold the old three, so the
    // copies have to be taken before the report is rewritten.
    EXPECT_EQ(readLines("DETAILS.HTM"), (Lines{" DEPARTING DETWRITE WITH A DEFICIENT OUTPUT", detailsLine(2245)}));
    EXPECT_EQ(readLines("SALES.BAD"), kDetails);
    EXPECT_EQ(readLines("SALES.B02"), kDetails);
    EXPECT_EQ(readLines("SALES.ERR"), (Lines{"SALES", text::fixed(first, 80), " 2245"}));
    // The second line of SALES.ERR is filled to 80 characters and a line copy drops the blanks,
    // hence the trimming before the comparison.
    EXPECT_EQ(readLines("SALES.B03"), trimmed(readLines("SALES.ERR")));
    // In mode 4 the B01 copy is of CURRENT.INP, which holds just the name of the problem set, not
    // the set's own lines.
    EXPECT_EQ(readLines("SALES.B01"), Lines{"PROBLEM.ASC"});
    // The problem set's stored forecast files go; a DELPHI series keeps its own.
    for (const char* name : {"X1.FUM", "X1.ORP", "X1.ARI", "SALES.FUM"}) EXPECT_FALSE(present(name)) << name;
    for (const char* name : {"DELPHIA.FUM", "DELPHIA.ORP", "DELPHIA.ARI"}) EXPECT_TRUE(present(name)) << name;
}

// The callers take 21 for a cancel; a stopped run is never handed back as clean.
TEST_F(FinalStatus, AStopRequestEndsWithStatus21AndSaysItWasStopped) {
    ENT.IMODE = 2;
    copyFixture("PROBLEM.ASC");
    // In mode 2 the problem set is CURRENT.ASC itself, with no CURRENT.INP to name it.
    std::filesystem::rename("PROBLEM.ASC", "CURRENT.ASC");
    const Names before = folderFiles();
    const Outcome out = detwrite(RC_STOP_REQUESTED);
    EXPECT_EQ(out.status, RC_STOP_REQUESTED);
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_NE(out.text.find("USER TERMINATED PROCESS"), std::string::npos);
    const Lines details = readLines("DETAILS.HTM");
    ASSERT_EQ(details.size(), 2u);
    // The code is right-aligned in five columns, then come a blank and the 23 characters of the
    // text: 5 + 1 + 23 = 29.
    EXPECT_EQ(details[1].substr(0, 29), "   21 USER TERMINATED PROCESS");
    EXPECT_EQ(readLines("SALES.ERR").back(), " 21");
    // Modes 0 to 3 keep the report as DETAILS.BAD; the problem set itself is the B01 copy.
    EXPECT_EQ(vxtest::newFiles(before, folderFiles()), (Names{"DETAILS.BAD", "SALES.B01", "SALES.B02", "SALES.B03", "SALES.ERR"}));
    EXPECT_EQ(readLines("SALES.B01"), trimmed(readLines("CURRENT.ASC")));
}

struct StemCase {
    const char* outstm;
    int loutst;
    const char* errorFile;
    const char* copyFile;  // stem.B03, the stem taken within 14 characters
    int loutstAfter;
};

TEST_F(FinalStatus, TheStemIsCleanedAndTakenWithinFourteenCharacters) {
    // A blank, * and ? each become Z, and an empty stem becomes Z with length 1. The 17-character
    // stem keeps its full name for the .ERR file, but the copy uses its first 14 characters and
    // LOUTST drops to 14.
    for (const StemCase& c : {StemCase{"MY SER*", 7, "MYZSERZ.ERR", "MYZSERZ.B03", 7}, StemCase{"", 0, "Z.ERR", "Z.B03", 1},
                              StemCase{"WHAT?", 5, "WHATZ.ERR", "WHATZ.B03", 5},
                              StemCase{"ABCDEFGHIJKLMNOPQ", 17, "ABCDEFGHIJKLMNOPQ.ERR", "ABCDEFGHIJKLMN.B03", 14}}) {
        vxtest::RunFolder fresh;
        touch("DETAILS.HTM", "report\n");
        // Plants a stale file under the short stem. In the last case that is ABCDEFGHIJKLMN.ERR,
        // while the run writes ABCDEFGHIJKLMNOPQ.ERR; a copy made from the short name would carry
        // the stale line into .B03.
        touch(std::string(c.copyFile).replace(std::string(c.copyFile).size() - 3, 3, "ERR"), "an older error file\n");
        SER.OUTSTM = text::fixed(c.outstm, NAME_LENGTH);
        SER.LOUTST = c.loutst;
        detwrite(2245);
        EXPECT_TRUE(present(c.errorFile)) << c.outstm;
        ASSERT_TRUE(present(c.copyFile)) << c.outstm;
        EXPECT_EQ(readLines(c.copyFile), trimmed(readLines(c.errorFile))) << c.outstm;  // the copy is of this run's file
        EXPECT_EQ(SER.LOUTST, c.loutstAfter) << c.outstm;
        EXPECT_EQ(runStem(), std::string(c.copyFile).substr(0, std::string(c.copyFile).size() - 4)) << c.outstm;
    }
}

TEST_F(FinalStatus, CodesTheCatalogueHoldsTwiceOrNotAtAll) {
    detwrite(2229);
    EXPECT_NE(readLines("DETAILS.HTM")[1].find("IN IRIDA"), std::string::npos);
    EXPECT_NE(readLines("SALES.ERR")[1].find("IN ZMTOPEN"), std::string::npos);

    // A code without an entry still comes back as the status; just its text is replaced, fixed to
    // 60, 79 or 80 characters by destination.
    const Outcome out = detwrite(4444);
    EXPECT_EQ(out.status, 4444);
    EXPECT_EQ(out.text, text::fixed(RC_NOT_FOUND_TEXT, 60));
    EXPECT_EQ(readLines("DETAILS.HTM")[1], text::fixed(RC_NOT_FOUND_TEXT, 79));
    EXPECT_EQ(readLines("SALES.ERR"), (Lines{"SALES", text::fixed(RC_NOT_FOUND_TEXT, 80), " 4444"}));
}

TEST_F(FinalStatus, NamesInTheProblemSetNeverReachOutsideTheRunFolder) {
    std::filesystem::create_directories("run");
    std::filesystem::create_directories("outside");
    Lines set = readLines(vxtest::fixture("runinit/PROBLEM.ASC"));
    set[12] = text::fixed("../outside/X2", NAME_LENGTH);
    std::string text;
    for (const auto& line : set) text += line + "\n";
    touch("outside/SET.ASC", text);
    touchAll({"outside/X2.FUM", "outside/X2.ORP", "outside/X2.ARI", "outside/SALES.FUM"});
    const Names before = folderFiles("outside");
    std::filesystem::current_path("run");
    touch("DETAILS.HTM", "report\n");

    touch("CURRENT.INP", "../outside/SET.ASC\n");
    detwrite(2245);
    // The second run names a set that does not exist, since merely opening it could create the
    // file outside.
    touch("CURRENT.INP", "../outside/NONE.ASC\n");
    detwrite(2245);
    EXPECT_EQ(folderFiles("../outside"), before);  // nothing deleted, and no problem set created
    std::filesystem::current_path("..");
}

TEST_F(FinalStatus, AFailedRunLeavesExactlyItsEvidenceAfterTheCleanUp) {
    copyFixture("PROBLEM.ASC");
    touch("CURRENT.INP", "PROBLEM.ASC\n");
    // Taken before the work files are made, so the final comparison demands that each of them is
    // gone and that the five evidence files are the sole addition.
    const Names kept = folderFiles();
    const Lines work = {"KILLFREE.ZMT", "DATARET.123", "TEMP4.ZMT", "PW001.123", "STAGE2.123", "STARTMOD.123", "ALLIN.ZMT",
                        "TEMP.TXT", "FAST.TMP", "TESTDAY.HTM", "SIMHIST.TXT"};
    for (const auto& name : work) touch(name);
    SER.NSERIN = 3;
    detwrite(2245);
    DONE(12);
    EXPECT_EQ(IRETC, 2245);
    Names expected = kept;
    expected.insert({"SALES.BAD", "SALES.B01", "SALES.B02", "SALES.B03", "SALES.ERR"});
    EXPECT_EQ(folderFiles(), expected);
    EXPECT_EQ(readLines("DETAILS.HTM").size(), 2u);
}

TEST_F(FinalStatus, BjmexitClosesTheScratchFilesItFindsOpen) {
    BJMEXIT(1);  // nothing open: nothing happens
    EXPECT_EQ(folderFiles(), Names{"DETAILS.HTM"});

    for (int scratch : {0, 1}) {
        // This option selects the pair of scratch files: with 0, DATARET.123 is deleted and
        // VX50PRO.123 kept; with 1, ZMTSCR.W1 is deleted and ZMTSCR.W2 kept. Both files of the
        // pair must be closed either way.
        OPT.OPTINT(opt::IDENTIFICATION) = scratch;
        const char* deleted = scratch ? "ZMTSCR.W1" : "DATARET.123";
        const char* kept = scratch ? "ZMTSCR.W2" : "VX50PRO.123";
        int a = 0, b = 0;
        FIOGTU(a);
        io::open(a, deleted);
        FIOGTU(b);
        io::open(b, kept);
        BJMEXIT(7);
        EXPECT_FALSE(io::isConnected(a));
        EXPECT_FALSE(io::isConnected(b));
        EXPECT_FALSE(present(deleted)) << scratch;
        EXPECT_TRUE(present(kept)) << scratch;
    }
}

}  // namespace
