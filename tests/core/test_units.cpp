// Units, file names and fixed-width texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "tests/support/run_folder.h"
#include "tests/support/small_disk.h"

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

// Records read again after a move back, and after a write among them cut
// the file and a read brought the written ones back in, are the file's own:
// each line end (LF, CR LF, none at the end) left off, an empty line kept.
TEST(Units, RecordsReadAgainAfterMovesAndWritesAreTheFilesRecords) {
    vxtest::RunFolder folder;
    vxtest::writeFile("B.TXT", "alpha\r\n\nthird record\nfour\r\nlast");
    ASSERT_TRUE(io::open(60, "B.TXT"));
    std::vector<std::string> read;
    for (std::string line; io::readLine(60, line);) read.push_back(line);
    EXPECT_EQ(read, (std::vector<std::string>{"alpha", "", "third record", "four", "last"}));
    std::string line;
    io::backspace(60);
    io::backspace(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "four");
    io::rewind(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "alpha");
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(io::writeLine(60, "THIRD"));
    ASSERT_TRUE(io::writeLine(60, "FOURTH"));
    io::backspace(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "FOURTH");
    io::rewind(60);
    read.clear();
    while (io::readLine(60, line)) read.push_back(line);
    EXPECT_EQ(read, (std::vector<std::string>{"alpha", "", "THIRD", "FOURTH"}));
    io::close(60);
    EXPECT_EQ(vxtest::readFile("B.TXT"), "alpha\r\n\nTHIRD\nFOURTH\n");
}

// A unit number reconnected, whether closed first, opened over or cut off
// by closeAll, writes to its new file only; a closed one takes no writes.
TEST(Units, AReconnectedUnitWritesToItsNewFile) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(61, "FIRST.TXT"));
    ASSERT_TRUE(io::writeLine(61, "first"));
    io::close(61);
    EXPECT_FALSE(io::writeLine(61, "lost"));
    ASSERT_TRUE(io::open(61, "SECOND.TXT"));
    ASSERT_TRUE(io::writeLine(61, "second"));
    ASSERT_TRUE(io::open(61, "THIRD.TXT"));
    ASSERT_TRUE(io::writeLine(61, "third"));
    io::closeAll();
    EXPECT_FALSE(io::writeLine(61, "lost"));
    ASSERT_TRUE(io::open(61, "FOURTH.TXT"));
    ASSERT_TRUE(io::writeLine(61, "fourth"));
    io::closeAll();
    EXPECT_EQ(vxtest::readFile("FIRST.TXT"), "first\n");
    EXPECT_EQ(vxtest::readFile("SECOND.TXT"), "second\n");
    EXPECT_EQ(vxtest::readFile("THIRD.TXT"), "third\n");
    EXPECT_EQ(vxtest::readFile("FOURTH.TXT"), "fourth\n");
}

// A file opened and written at once is replaced whole, however long it was;
// one opened and read first reads it as it stands at that read.
TEST(Units, AWriteAtTheFirstRecordReplacesTheFileAndAReadSeesItAsItStands) {
    vxtest::RunFolder folder;
    vxtest::writeFile("LOG.TXT", std::string(200000, 'x') + "\nold\n");
    ASSERT_TRUE(io::open(62, "LOG.TXT"));
    ASSERT_TRUE(io::writeLine(62, "new"));
    io::close(62);
    EXPECT_EQ(vxtest::readFile("LOG.TXT"), "new\n");

    ASSERT_TRUE(io::open(63, "LOG.TXT"));
    ASSERT_TRUE(io::open(64, "LOG.TXT"));
    ASSERT_TRUE(io::writeLine(64, "newer"));
    std::string line;
    ASSERT_TRUE(io::readLine(63, line));
    EXPECT_EQ(line, "newer");
    EXPECT_FALSE(io::readLine(63, line));
    io::closeAll();
}

// The new records take the old ones' place only as they go out, in one piece
// or in several: shorter or longer, the file ends as exactly what was written.
TEST(Units, AReplacedFileHoldsJustTheNewRecordsWhateverTheirLength) {
    struct Case {
        std::size_t oldBytes;
        int newLines;  // of 80 bytes with the line end
    };
    for (const Case c : {Case{0, 3}, Case{200000, 1}, Case{200000, 1500}, Case{200000, 4000}, Case{10, 2000}}) {
        SCOPED_TRACE(std::to_string(c.oldBytes) + " old bytes, " + std::to_string(c.newLines) + " new lines");
        vxtest::RunFolder folder;
        if (c.oldBytes > 0) vxtest::writeFile("R.TXT", std::string(c.oldBytes - 1, 'o') + "\n");
        ASSERT_TRUE(io::open(60, "R.TXT"));
        std::string expected;
        for (int k = 0; k < c.newLines; ++k) {
            const std::string line = std::string(78, 'n') + std::to_string(k % 10);
            ASSERT_TRUE(io::writeLine(60, line));
            expected += line + "\n";
        }
        // A reader in the middle sees the new records alone, however many went out.
        ASSERT_TRUE(io::open(61, "R.TXT"));
        std::string line, read;
        while (io::readLine(61, line)) read += line + "\n";
        EXPECT_EQ(read, expected);
        io::close(61);
        ASSERT_TRUE(io::writeLine(60, "last"));
        io::close(60);
        EXPECT_EQ(vxtest::readFile("R.TXT"), expected + "last\n");
    }
}

// While a long file is being replaced, the disk holds nothing past the new
// records, never the old text (a run that dies there leaves no old log
// behind its own); the file is exact once the unit closes.
TEST(Units, AFileBeingReplacedHoldsNoOldBytesPastTheNewOnes) {
    struct Case {
        int linesBeforeLook;  // of 80 bytes with the line end
        int linesInAll;
        bool flushAll;  // the engine call's end, with the unit still open
        std::size_t oldBytes = 200000;
    };
    for (const Case c : {Case{1000, 1000, true}, Case{1000, 1500, false}, Case{1000, 4000, false}, Case{3000, 3500, true},
                         Case{1000, 1500, false, 17u << 20}}) {
        SCOPED_TRACE(std::to_string(c.linesBeforeLook) + " then " + std::to_string(c.linesInAll));
        vxtest::RunFolder folder;
        vxtest::writeFile("R.TXT", std::string(c.oldBytes - 1, 'o') + "\n");
        ASSERT_TRUE(io::open(60, "R.TXT"));
        std::string expected;
        const auto writeUpTo = [&](int n) {
            for (int k = static_cast<int>(expected.size() / 80); k < n; ++k) {
                const std::string line = std::string(78, 'n') + std::to_string(k % 10);
                ASSERT_TRUE(io::writeLine(60, line));
                expected += line + "\n";
            }
        };
        writeUpTo(c.linesBeforeLook);
        // As a program that looks at the file meanwhile sees it, the unit not flushed.
        std::ifstream in("R.TXT", std::ios::binary);
        const std::string seen{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(seen.find('o'), std::string::npos);
        EXPECT_GE(seen.size(), 64u * 1024);
        EXPECT_EQ(seen, expected.substr(0, seen.size()));
        writeUpTo(c.linesInAll);
        if (c.flushAll) {
            io::flushAll();
            EXPECT_EQ(vxtest::readFile("R.TXT"), expected);
        }
        io::close(60);
        EXPECT_EQ(vxtest::readFile("R.TXT"), expected);
    }
}

// A file a unit made holds no old bytes, until another unit on it writes
// some: a replacing write then still leaves nothing of the other's past its
// own, whichever of the two made the file and whichever closes first.
TEST(Units, AMadeFileSharedWithAnotherUnitHoldsJustTheLastReplacingWrite) {
    struct Case {
        const char* what;
        int firstClosed;  // the unit whose short records go out first
    };
    for (const Case c : {Case{"the maker's long write is replaced by the other's", 60},
                         Case{"the other's long write is replaced by the maker's", 61}}) {
        SCOPED_TRACE(c.what);
        vxtest::RunFolder folder;
        ASSERT_TRUE(io::open(60, "SHARED.TXT"));  // made by this open
        ASSERT_TRUE(io::open(61, "SHARED.TXT"));
        const int longer = c.firstClosed, shorter = c.firstClosed == 60 ? 61 : 60;
        ASSERT_TRUE(io::writeLine(longer, std::string(300, 'l')));
        io::close(longer);
        ASSERT_TRUE(io::writeLine(shorter, "short"));
        io::close(shorter);
        EXPECT_EQ(vxtest::readFile("SHARED.TXT"), "short\n");
    }
    // Alone on it, the maker's file is just what it wrote.
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(60, "ALONE.TXT"));
    ASSERT_TRUE(io::writeLine(60, "only"));
    io::close(60);
    EXPECT_EQ(vxtest::readFile("ALONE.TXT"), "only\n");
}

// A unit opened at the end adds its records after the file's, and once it
// reads or moves back it stands as if it had read every record first.
TEST(Units, AUnitOpenedAtTheEndAddsRecordsAndMovesAsAfterReadingThemAll) {
    vxtest::RunFolder folder;
    vxtest::writeFile("SUM.CSV", "head\r\none\ntwo\n");
    ASSERT_TRUE(io::openAtEnd(60, "sum.csv"));
    ASSERT_TRUE(io::writeLine(60, "three"));
    ASSERT_TRUE(io::writeLine(60, "four"));
    std::string line;
    EXPECT_FALSE(io::readLine(60, line));  // at the end
    io::backspace(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "four");
    io::rewind(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "head");
    io::close(60);
    EXPECT_EQ(vxtest::readFile("SUM.CSV"), "head\r\none\ntwo\nthree\nfour\n");

    ASSERT_TRUE(io::openAtEnd(61, "SUM.CSV"));
    ASSERT_TRUE(io::openAtEnd(62, "NEW.CSV"));
    io::writeLine(61, "five");
    io::writeLine(62, "first");
    io::backspace(61);
    ASSERT_TRUE(io::writeLine(61, "FIVE"));  // the write replaces the last record
    io::closeAll();
    EXPECT_EQ(vxtest::readFile("SUM.CSV"), "head\r\none\ntwo\nthree\nfour\nFIVE\n");
    EXPECT_EQ(vxtest::readFile("NEW.CSV"), "first\n");
}

TEST(Units, WritesReachTheFileWhenFlushedAndCloseCanDelete) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(61, "NEW.TXT"));
    io::writeLine(61, "x");
    EXPECT_EQ(std::filesystem::file_size("NEW.TXT"), 0u);  // held back
    EXPECT_EQ(vxtest::readFile("NEW.TXT"), "x\n");         // a reader flushes first
    EXPECT_EQ(io::unitOf("new.txt"), 61);
    EXPECT_EQ(io::unitOf("New.Txt   "), 61);  // as the engine's fixed-width names come
    EXPECT_EQ(io::unitOf("NEW.TX"), 0);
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

// Held-back writes are seen by whatever reads the file through a unit: a
// second unit opening it, the same unit rewound or stepped back, and a write
// among records already written still replaces the file from there.
TEST(Units, HeldBackWritesAreSeenByEveryReader) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(60, "LOG.TXT"));
    for (const char* line : {"a", "b", "c"}) io::writeLine(60, line);
    ASSERT_TRUE(io::open(61, "log.txt"));
    std::string line;
    ASSERT_TRUE(io::readLine(61, line));
    EXPECT_EQ(line, "a");
    io::close(61);

    io::rewind(60);
    std::vector<std::string> read;
    while (io::readLine(60, line)) read.push_back(line);
    EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c"}));
    io::backspace(60);
    io::backspace(60);
    ASSERT_TRUE(io::writeLine(60, "B"));
    io::writeLine(60, "D");
    io::backspace(60);
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "D");
    io::close(60);
    EXPECT_EQ(vxtest::readFile("LOG.TXT"), "a\nB\nD\n");

    // Direct records: a second unit reads what the first changed.
    ASSERT_TRUE(io::open(97, "D.TXT", io::Access::Direct, 3));
    io::writeRecord(97, 1, "one");
    io::writeRecord(97, 2, "two");
    io::writeRecord(97, 1, "ONE");
    ASSERT_TRUE(io::open(98, "D.TXT", io::Access::Direct, 3));
    ASSERT_TRUE(io::readRecord(98, 1, line));
    EXPECT_EQ(line, "ONE");
    io::closeAll();
    EXPECT_EQ(vxtest::readFile("D.TXT"), "ONE\ntwo\n");
}

// A long file goes out in pieces and reads back whole.
TEST(Units, ALongFileIsWrittenInPiecesAndReadsBackWhole) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(60, "LONG.TXT"));
    const std::string line(79, 'z');
    for (int k = 0; k < 5000; ++k) ASSERT_TRUE(io::writeLine(60, line + std::to_string(k % 10)));
    EXPECT_GT(std::filesystem::file_size("LONG.TXT"), 0u);  // the first pieces are out
    io::rewind(60);
    std::string rec;
    int count = 0;
    bool same = true;
    while (io::readLine(60, rec)) same = same && rec == line + std::to_string(count++ % 10);
    EXPECT_EQ(count, 5000);
    EXPECT_TRUE(same);
    io::close(60);
    EXPECT_EQ(vxtest::readFile("LONG.TXT").size(), 5000u * 81u);
}

// A unit that reads as needed gives the records a whole read gives, across
// its pieces (a CR LF line end, a last line without one), and still gives the
// file as it stood at its first read after another unit rewrote it.
TEST(Units, AReaderAsNeededSeesTheFileAsItStoodAtItsFirstRead) {
    vxtest::RunFolder folder;
    std::vector<std::string> lines;
    std::string text;
    for (int k = 0; k < 9000; ++k) {
        lines.push_back(std::string(static_cast<std::size_t>(k % 37), 'x') + std::to_string(k));
        text += lines.back() + (k % 1000 == 999 ? "\r\n" : "\n");
    }
    lines.push_back("last");
    text += "last";
    ASSERT_GT(text.size(), 3u * 65536u);
    struct Case {
        const char* what;
        std::function<void()> rewrite;  // through unit 61, after the reader's first records
    };
    const std::vector<Case> cases = {
        {"untouched", [] {}},
        {"replaced", [] {
             ASSERT_TRUE(io::open(61, "HEAD.TXT"));
             io::writeLine(61, "new");
             io::close(61);
         }},
        {"cut among its records", [] {
             ASSERT_TRUE(io::open(61, "HEAD.TXT"));
             std::string skipped;
             ASSERT_TRUE(io::readLine(61, skipped));
             io::writeLine(61, "new");
             io::close(61);
         }},
        {"held back, then closed", [] {
             ASSERT_TRUE(io::open(61, "HEAD.TXT"));
             io::writeLine(61, "new");
             io::flushAll();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out("HEAD.TXT", std::ios::binary);
            out << text;
        }
        ASSERT_TRUE(io::open(60, "HEAD.TXT"));
        io::readAsNeeded(60);
        std::vector<std::string> read;
        std::string rec;
        for (int k = 0; k < 2 && io::readLine(60, rec); ++k) read.push_back(rec);
        c.rewrite();
        while (io::readLine(60, rec)) read.push_back(rec);
        EXPECT_EQ(read, lines);
        io::closeAll();
    }
}

// Each way a file can lose a write: the failure is kept for the run's exit,
// the cut file is gone, its unit refuses the writes after it, and other files
// stand. A file closed for deletion has nothing left to lose.
TEST(Units, ALostWriteIsKeptAndTheCutFileRemoved) {
    struct Case {
        const char* what;
        io::Access access;
        io::Transfer kind;
        int nth;
        bool deleteOnClose;
        int firstRefused;  // write that returns false, 0 for none
        bool lost;
    };
    const Case cases[] = {
        {"first line", io::Access::Sequential, io::Transfer::Write, 1, false, 1, true},
        {"third line", io::Access::Sequential, io::Transfer::Write, 3, false, 3, true},
        {"second record", io::Access::Direct, io::Transfer::Write, 2, false, 2, true},
        {"close", io::Access::Sequential, io::Transfer::Close, 1, false, 0, true},
        {"close deleting", io::Access::Direct, io::Transfer::Close, 1, true, 0, false},
    };
    for (const Case& c : cases) {
        vxtest::RunFolder folder;
        io::clearWriteFailure();
        vxtest::writeFile("OTHER.TXT", "kept\n");
        ASSERT_TRUE(io::open(60, "RESULT.TXT", c.access, 6)) << c.what;
        io::injectFailure(c.kind, c.nth);
        for (int k = 1; k <= 4; ++k) {
            const std::string rec = "rec " + std::to_string(k);
            const bool ok = c.access == io::Access::Direct ? io::writeRecord(60, k, rec) : io::writeLine(60, rec);
            const bool refused = c.firstRefused != 0 && k >= c.firstRefused;
            EXPECT_EQ(ok, !refused) << c.what << ", write " << k;
        }
        io::close(60, c.deleteOnClose);
        io::injectFailure(c.kind, 0);
        EXPECT_EQ(io::writeFailed(), c.lost) << c.what;
        EXPECT_EQ(io::failedFile(), c.lost ? "RESULT.TXT" : "") << c.what;
        EXPECT_FALSE(files::exists("RESULT.TXT")) << c.what;
        EXPECT_EQ(vxtest::readFile("OTHER.TXT"), "kept\n") << c.what;
    }
    io::clearWriteFailure();
}

TEST(Units, TheFirstLostWriteStandsUntilClearedAndAReopenedFileWritesAgain) {
    vxtest::RunFolder folder;
    io::clearWriteFailure();
    ASSERT_TRUE(io::open(60, "FIRST.TXT"));
    ASSERT_TRUE(io::open(61, "SECOND.TXT"));
    io::injectFailure(io::Transfer::Write, 1);
    EXPECT_FALSE(io::writeLine(60, "a"));
    io::injectFailure(io::Transfer::Write, 1);
    EXPECT_FALSE(io::writeLine(61, "b"));
    io::injectFailure(io::Transfer::Write, 0);
    EXPECT_EQ(io::failedFile(), "FIRST.TXT");

    ASSERT_TRUE(io::open(60, "FIRST.TXT"));
    EXPECT_TRUE(io::writeLine(60, "again"));
    io::closeAll();
    EXPECT_EQ(vxtest::readFile("FIRST.TXT"), "again\n");
    EXPECT_TRUE(io::writeFailed());
    io::clearWriteFailure();
    EXPECT_FALSE(io::writeFailed());
    EXPECT_EQ(io::failedFile(), "");
}

// A real full disk: the write that does not fit is lost, and removing the cut
// file gives its space back to the writes that report the failure.
TEST(Units, AFullDiskIsALostWrite) {
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small file system here";
    io::clearWriteFailure();
    ASSERT_TRUE(io::open(60, "BIG.TXT"));
    const std::string line(99, 'x');
    int written = 0;
    while (written < 1000 && io::writeLine(60, line)) ++written;
    EXPECT_LT(written, 1000);
    EXPECT_TRUE(io::writeFailed());
    EXPECT_EQ(io::failedFile(), "BIG.TXT");
    EXPECT_FALSE(files::exists("BIG.TXT"));
    io::close(60);

    ASSERT_TRUE(io::open(61, "ERR.TXT"));
    EXPECT_TRUE(io::writeLine(61, line));
    io::close(61);
    EXPECT_EQ(vxtest::readFile("ERR.TXT"), line + "\n");
    io::clearWriteFailure();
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

// A unit opens a file another program made after the engine last looked at
// the folder as it stands, and makes a missing one empty.
TEST(Units, AFileMadeByOthersSinceTheLastLookIsOpenedAsItStands) {
    vxtest::RunFolder folder;
    for (int round = 0; round < 20; ++round) {
        const std::string name = "THEIRS" + std::to_string(round) + ".TXT";
        EXPECT_FALSE(files::exists(name));
        vxtest::writeFile(round % 2 ? name : "theirs" + std::to_string(round) + ".txt", "theirs\n");
        ASSERT_TRUE(io::open(60, name));
        io::close(60);
        EXPECT_EQ(vxtest::readFile(files::resolve(name)), "theirs\n") << round;
    }
    EXPECT_FALSE(files::exists("NEW.TXT"));
    ASSERT_TRUE(io::open(61, "NEW.TXT"));
    io::close(61);
    EXPECT_TRUE(files::exists("NEW.TXT"));
    EXPECT_EQ(vxtest::readFile("NEW.TXT"), "");
}

// Lookups answer from the folder's last listing while the folder is
// unchanged: files made, renamed or removed behind the engine's back, in
// quick succession, are seen by the very next lookup.
TEST(Files, ChangesByOthersAreSeenAtTheNextLookup) {
    vxtest::RunFolder folder;
    for (int round = 0; round < 50; ++round) {
        EXPECT_FALSE(files::exists("KILLFREE.ZMT")) << round;
        vxtest::writeFile(round % 2 ? "killfree.zmt" : "KillFree.Zmt", "");
        EXPECT_TRUE(files::exists("KILLFREE.ZMT")) << round;
        EXPECT_EQ(files::resolve("KILLFREE.ZMT"), round % 2 ? "killfree.zmt" : "KillFree.Zmt");
        std::filesystem::rename(files::resolve("KILLFREE.ZMT"), "OTHER.ZMT");
        EXPECT_FALSE(files::exists("KILLFREE.ZMT")) << round;
        EXPECT_TRUE(files::exists("other.zmt")) << round;
        std::filesystem::remove("OTHER.ZMT");
        EXPECT_TRUE(files::remove("other.zmt"));
        EXPECT_FALSE(files::exists("OTHER.ZMT")) << round;
    }
    std::filesystem::create_directory("sub");
    vxtest::writeFile("sub/Deep.Txt", "");
    EXPECT_EQ(files::resolve("sub/DEEP.TXT"), "sub/Deep.Txt");
    EXPECT_FALSE(files::exists("sub"));  // a folder is no file
    EXPECT_FALSE(files::exists("NOSUCH/DEEP.TXT"));
}

// The current folder's listing is that of the folder the process is in now:
// after a move to another folder and back, and after the folder is removed
// and another made in its place under the same name.
TEST(Files, LookupsFollowTheCurrentFolderWhereverItMoves) {
    vxtest::RunFolder outer;
    namespace fs = std::filesystem;
    fs::create_directory("a");
    fs::create_directory("b");
    vxtest::writeFile("a/Only.A", "");
    vxtest::writeFile("b/Only.B", "");
    for (int round = 0; round < 3; ++round) {
        fs::current_path("a");
        EXPECT_TRUE(files::exists("ONLY.A")) << round;
        EXPECT_FALSE(files::exists("ONLY.B")) << round;
        vxtest::writeFile("New.A", "");
        EXPECT_EQ(files::resolve("NEW.A"), "New.A") << round;
        EXPECT_TRUE(files::remove("new.a"));
        fs::current_path("../b");
        EXPECT_FALSE(files::exists("ONLY.A")) << round;
        EXPECT_EQ(files::resolve("ONLY.B"), "Only.B") << round;
        fs::current_path("..");
    }
    fs::current_path("a");
    EXPECT_TRUE(files::exists("ONLY.A"));
    fs::current_path("..");
    fs::remove_all("a");
    fs::create_directory("a");
    vxtest::writeFile("a/Other.A", "");
    fs::current_path("a");
    EXPECT_FALSE(files::exists("ONLY.A"));
    EXPECT_TRUE(files::exists("OTHER.A"));
    fs::current_path("..");
}

// A child process that looks up files in the same folder takes nothing of
// what the parent is told of the folder's changes.
TEST(Files, AChildsLookupsLeaveTheParentsListingWhole) {
    vxtest::RunFolder folder;
    EXPECT_FALSE(files::exists("BYCHILD.TXT"));
    const int rc = vxtest::inChild([] {
        vxtest::writeFile("ByChild.Txt", "");
        return files::exists("BYCHILD.TXT") ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(files::exists("BYCHILD.TXT"));
    EXPECT_EQ(files::resolve("BYCHILD.TXT"), "ByChild.Txt");
}

// The same for a child made without the fork handlers (as a raw clone would
// be): what tells a child apart must not rest on them.
TEST(Files, AChildMadeWithoutForkHandlersLeavesTheParentsListingWhole) {
    vxtest::RunFolder folder;
    EXPECT_FALSE(files::exists("BYBARE.TXT"));
    std::fflush(nullptr);
    io::flushAll();
    const pid_t pid = _Fork();
    if (pid == 0) {
        vxtest::writeFile("ByBare.Txt", "");
        _exit(files::exists("BYBARE.TXT") ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(files::exists("BYBARE.TXT"));
    EXPECT_EQ(files::resolve("BYBARE.TXT"), "ByBare.Txt");
}

namespace {

// The entry of `name` in the current folder as the disk has it, ignoring
// case: its spelling, or "" when there is no regular file of that name.
std::string onDiskAs(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.is_regular_file() && text::equalsNoCase(entry.path().filename().string(), name))
            return entry.path().filename().string();
    return "";
}

}  // namespace

// Settled, the current folder's listing answers without a look at the folder;
// after each of the file layer's own changes, and a move to another folder
// and back, it answers as the disk stands.
TEST(Files, ASettledListingFollowsTheFileLayersOwnChanges) {
    vxtest::RunFolder folder;
    std::filesystem::create_directory("sub");
    vxtest::writeFile("sub/Only.Sub", "");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a unit makes its file", [] { io::open(60, "Made.Txt"); io::close(60); }},
        {"a unit deletes its file at its close", [] { io::open(60, "MADE.TXT"); io::close(60, true); }},
        {"a file made empty", [] { files::makeEmpty("Empty.Txt"); }},
        {"a file renamed", [] { files::rename("EMPTY.TXT", "Moved.Txt"); }},
        {"a file removed", [] { files::remove("moved.txt"); }},
        {"a record appended to a new file", [] {
             io::appendRecord("Log.Txt", 10, 1, "FIRST");
             io::closeAll();
         }},
        {"a cut file removed", [] {
             io::open(61, "Cut.Txt");
             io::injectFailure(io::Transfer::Write, 1);
             io::writeLine(61, "LOST");
             io::close(61);
             io::clearWriteFailure();
         }},
        {"the folder changed", [] { files::changeFolder("sub"); }},
        {"the folder changed back", [] { files::changeFolder(".."); }},
    };
    files::settleFolder(true);
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        for (const std::string name : {"MADE.TXT", "EMPTY.TXT", "MOVED.TXT", "LOG.TXT", "CUT.TXT", "ONLY.SUB"}) {
            const std::string disk = onDiskAs(name);
            EXPECT_EQ(files::exists(name), !disk.empty()) << name;
            if (!disk.empty()) {
                EXPECT_EQ(files::resolve(name), disk) << name;
            }
        }
    }
    files::settleFolder(false);
}

// Settled, another program's files and removals are seen from the next look
// on: the one a stop request's look or a pass's start asks for, and the one
// a new call starts with; a file it puts a folder in place of is no file.
TEST(Files, ASettledListingTakesOthersChangesAtTheNextLook) {
    vxtest::RunFolder folder;
    const auto byAnother = [](const std::function<void()>& change) {
        return vxtest::inChild([&change] {
            change();
            return 0;
        });
    };
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::string theirs = round % 2 ? "theirs.zmt" : "Theirs.Zmt";
        files::settleFolder(true);
        EXPECT_FALSE(files::exists("THEIRS.ZMT"));
        ASSERT_EQ(byAnother([&theirs] { vxtest::writeFile(theirs, "THEIRS\n"); }), 0);
        files::lookAgain();
        EXPECT_TRUE(files::exists("THEIRS.ZMT"));
        ASSERT_TRUE(io::open(60, "THEIRS.ZMT"));  // opened as it stands, not made anew
        std::string line;
        EXPECT_TRUE(io::readLine(60, line));
        EXPECT_EQ(line, "THEIRS");
        io::close(60);
        ASSERT_EQ(byAnother([&theirs] {
                      std::filesystem::remove(theirs);
                      std::filesystem::create_directory(theirs);
                  }),
                  0);
        files::lookAgain();
        EXPECT_FALSE(files::exists("THEIRS.ZMT"));  // a folder now
        EXPECT_EQ(files::resolve("THEIRS.ZMT"), theirs);
        ASSERT_EQ(byAnother([&theirs] { std::filesystem::remove(theirs); }), 0);
        files::settleFolder(false);
        files::settleFolder(true);  // the next call
        EXPECT_FALSE(files::exists("THEIRS.ZMT"));
        EXPECT_EQ(files::resolve("THEIRS.ZMT"), "THEIRS.ZMT");
    }
    files::settleFolder(false);
}

TEST(Files, SeriesNamesNeverLeaveTheRunFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"SALES", "SALES"},       {"../ETC/PASSWD", "___ETC_PASSWD"}, {"A\\B", "A_B"},
        {"..", "__"},             {"  ", "_"},                          {"MY SER", "MY_SER"},
    };
    for (const auto& [name, stem] : cases) EXPECT_EQ(files::plainStem(name), stem) << name;
}

TEST(Text, MarkupCharactersBecomeEntities) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"PLAIN TEXT 1.5 'Q'", "PLAIN TEXT 1.5 'Q'"},
        {"&<>\"", "&amp;&lt;&gt;&quot;"},
        {"<B>", "&lt;B&gt;"},
        {"A & B", "A &amp; B"},
        {"X>\"\"", "X&gt;&quot;&quot;"},
        {"<B>A & B</B>  \"SEASONAL\" &&", "&lt;B&gt;A &amp; B&lt;/B&gt;  &quot;SEASONAL&quot; &amp;&amp;"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(text::htmlEscape(in), out) << in;
        EXPECT_EQ(text::needsEscape(in), in != out) << in;
    }
    // Every position of a line longer than eight characters, among bytes
    // next to the marked ones in value and bytes above 127.
    for (const char fill : {'A', '%', '\'', ';', '=', '?', '!', '#', static_cast<char>(0xA6), static_cast<char>(0xBC)}) {
        for (const char mark : {'&', '<', '>', '"'}) {
            for (std::size_t at = 0; at < 21; ++at) {
                std::string line(21, fill);
                line[at] = mark;
                const std::string entity = mark == '&' ? "&amp;" : mark == '<' ? "&lt;" : mark == '>' ? "&gt;" : "&quot;";
                EXPECT_EQ(text::htmlEscape(line), std::string(at, fill) + entity + std::string(20 - at, fill));
                EXPECT_TRUE(text::needsEscape(line)) << at;
            }
        }
        EXPECT_EQ(text::htmlEscape(std::string(21, fill)), std::string(21, fill));
        EXPECT_FALSE(text::needsEscape(std::string(21, fill)));
    }
}

TEST(Text, FixedWidthHelpers) {
    EXPECT_EQ(text::fixed("ABC", 5), "ABC  ");
    EXPECT_EQ(text::fixed("ABCDEF", 3), "ABC");
    EXPECT_EQ(text::trimRight(std::string("AB \0 ", 5)), "AB");
    const std::string padded("AB \0 ", 5);
    EXPECT_EQ(text::significant(padded), "AB");
    EXPECT_EQ(text::significant(padded).data(), padded.data());
    EXPECT_EQ(text::significant("   "), "");
    // Long runs of blanks, a NUL inside them or just before them, at every
    // length around the eight taken at once.
    for (std::size_t run = 0; run <= 19; ++run) {
        const std::string blanks(run, ' ');
        EXPECT_EQ(text::significant("AB" + blanks), "AB") << run;
        EXPECT_EQ(text::withoutTrailingBlanks("AB" + blanks), "AB") << run;
        EXPECT_EQ(text::significant(std::string("AB\0", 3) + blanks), "AB") << run;
        EXPECT_EQ(text::withoutTrailingBlanks(std::string("AB\0", 3) + blanks), std::string("AB\0", 3)) << run;
        const std::string nulInside = "AB" + blanks + std::string(1, '\0') + blanks;
        EXPECT_EQ(text::significant(nulInside), "AB") << run;
        EXPECT_EQ(text::withoutTrailingBlanks(nulInside), nulInside.substr(0, 3 + run)) << run;
        EXPECT_EQ(text::withoutTrailingBlanks(blanks), "") << run;
    }
    EXPECT_EQ(text::trim("  AB  "), "AB");
    std::string line = "12";
    text::putAt(line, 5, "XY");
    EXPECT_EQ(line, "12  XY");
    EXPECT_TRUE(text::equalsNoCase("details.htm", "DETAILS.HTM"));
}

// The trimmed view and the trimmed copy agree; inner blanks stay.
TEST(Text, TrimmedDropsBlanksAndNulsAtBothEnds) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"    ", ""},
        {std::string_view("\0 \0", 3), ""},
        {"  (1X,I4)   ", "(1X,I4)"},
        {std::string_view("\0 A B \0", 7), "A B"},
        {" x", "x"},
        {"x ", "x"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(text::trimmed(in), out) << in;
        EXPECT_EQ(text::trim(in), out) << in;
    }
    const std::string padded = "   (F8.2)      ";
    EXPECT_EQ(text::trimmed(padded).data(), padded.data() + 3);
}

// Reals one a line are the lines free-form output makes of each alone,
// runs of one value and values that differ in a bit alone among them.
TEST(Units, RealsOneALineAreTheirFreeFormLines) {
    vxtest::RunFolder folder;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> v = {0.0, 0.0, -0.0, -0.0, 0.0, 0.1, -2.5, 1e300, 5e-324, 123456789.125,
                                   1.0, 1.0, 1.0, std::nextafter(1.0, 2.0), 1.0,
                                   std::numeric_limits<double>::infinity(), nan, nan, -nan, 1e300};
    ASSERT_TRUE(io::open(60, "EACH.TXT"));
    for (const double x : v) ASSERT_TRUE(io::writeList(60, {x}));
    io::close(60);
    ASSERT_TRUE(io::open(61, "ALL.TXT"));
    ASSERT_TRUE(io::writeReals(61, v.data(), static_cast<int>(v.size())));
    ASSERT_TRUE(io::writeReals(61, v.data(), 0));
    io::close(61);
    EXPECT_EQ(vxtest::readFile("ALL.TXT"), vxtest::readFile("EACH.TXT"));
    EXPECT_EQ(vxtest::readLines("ALL.TXT").size(), v.size());
}

// Reals read one a record give what a free-form read of each gives, the
// records quick to read or not, up to the first that does not read.
TEST(Units, RealsReadOneARecordAsAFreeFormReadOfEach) {
    vxtest::RunFolder folder;
    const std::vector<std::string> records = {" 1.5", " -0", "", "  2.5e-07 ", " 3*4", " 7 8", " /", " ,",
                                              " 1E3", " 1e+400", " 9", " 5\r", " abc", " 6"};
    std::string text;
    for (const std::string& r : records) text += r + "\n";
    vxtest::writeFile("EACH.TXT", text);
    vxtest::writeFile("ALL.TXT", text);

    std::vector<double> each(records.size(), -1.0);
    ASSERT_TRUE(io::open(60, "EACH.TXT"));
    int read = 0;
    for (double& v : each) {
        double x = 0.0;
        if (io::readList(60, {&x}) != fmt::ReadStatus::Ok) break;
        v = x;
        ++read;
    }
    io::close(60);
    std::vector<double> all(records.size(), -1.0);
    ASSERT_TRUE(io::open(61, "ALL.TXT"));
    EXPECT_EQ(io::readReals(61, all.data(), static_cast<int>(all.size())), read);
    io::close(61);
    EXPECT_EQ(read, 11);  // " abc" stops both, the blank record having joined the next
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(all[i]), std::bit_cast<std::uint64_t>(each[i])) << i;

    // The end of the file stops it as it stops the free-form read.
    ASSERT_TRUE(io::open(62, "EACH.TXT"));
    std::vector<double> few(2, -1.0);
    EXPECT_EQ(io::readReals(62, few.data(), 2), 2);
    EXPECT_EQ(few, (std::vector<double>{1.5, -0.0}));
    io::close(62);
    vxtest::writeFile("ONE.TXT", " 4\n");
    ASSERT_TRUE(io::open(63, "ONE.TXT"));
    EXPECT_EQ(io::readReals(63, few.data(), 2), 1);
    EXPECT_EQ(few, (std::vector<double>{4.0, -0.0}));
    io::close(63);
}

// Reals written and read back are the values written, bit for bit, whether
// the read takes the run just written, parses the records (another run
// written since), or takes the run it read before; a record changed since
// reads as it now stands, and the unit stands past the reals either way.
TEST(Units, RealsReadBackAreTheValuesWrittenHoweverTheyAreRead) {
    vxtest::RunFolder folder;
    std::vector<double> v = {0.0, -0.0, 0.1, -2.5, 1e300, -1.7976931348623157e308, 5e-324, 2.2250738585072014e-308,
                             123456789.125, 1e22, 9007199254740993.0, 0.30000000000000004};
    std::mt19937_64 bits(2027);
    while (v.size() < 3000) {
        const double x = std::bit_cast<double>(bits());
        if (std::isfinite(x)) v.push_back(x);
    }
    const int n = static_cast<int>(v.size());
    ASSERT_TRUE(io::open(60, "REALS.TXT"));
    ASSERT_TRUE(io::writeLine(60, "head"));
    ASSERT_TRUE(io::writeReals(60, v.data(), n));
    ASSERT_TRUE(io::writeLine(60, "tail"));
    io::close(60);

    const auto readBack = [&](const char* what) {
        SCOPED_TRACE(what);
        std::vector<double> got(v.size(), 7.0);
        std::string line;
        ASSERT_TRUE(io::open(61, "REALS.TXT"));
        ASSERT_TRUE(io::readLine(61, line));
        ASSERT_EQ(io::readReals(61, got.data(), n), n);
        ASSERT_TRUE(io::readLine(61, line));
        EXPECT_EQ(line, "tail");
        io::close(61);
        for (std::size_t i = 0; i < v.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(v[i])) << i;
    };
    readBack("the run just written");
    const double other = 1.0;
    ASSERT_TRUE(io::open(62, "OTHER.TXT"));
    ASSERT_TRUE(io::writeReals(62, &other, 1));
    io::close(62);
    readBack("parsed");
    readBack("the run read before");

    // One digit of a record changed, the length kept.
    std::string text = vxtest::readFile("REALS.TXT");
    const std::size_t at = text.find("\n 123456789.125\n");
    ASSERT_NE(at, std::string::npos);
    text[at + 2] = '9';
    vxtest::writeFile("REALS.TXT", text);
    v[8] = 923456789.125;
    readBack("a record changed since");

    // Fewer reals than the run: the next record is the one after them.
    std::vector<double> few(2);
    std::string line;
    ASSERT_TRUE(io::open(63, "REALS.TXT"));
    ASSERT_TRUE(io::readLine(63, line));
    ASSERT_EQ(io::readReals(63, few.data(), 2), 2);
    ASSERT_TRUE(io::readLine(63, line));
    EXPECT_EQ(line, " 0.1");
    io::close(63);
}

// A bounded log: a record repeated in a row is one line with its count; a
// plain line or the close ends the run.
TEST(BoundedLog, ARunOfRepeatedRecordsIsOneLineWithItsCount) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(io::open(60, "RUN.TXT"));
    ASSERT_TRUE(io::bound(60, 1 << 20));
    for (const char* rec : {"   2A  ", "   2A  ", "   2A  ", "   3B  "}) ASSERT_TRUE(io::writeRepeatable(60, rec));
    ASSERT_TRUE(io::writeLine(60, " A MESSAGE"));
    for (const char* rec : {"   3B  ", "   3B  "}) ASSERT_TRUE(io::writeRepeatable(60, rec));
    io::flushAll();  // ends the run: later repeats count afresh
    ASSERT_TRUE(io::writeRepeatable(60, "   3B  "));
    io::close(60);
    EXPECT_EQ(vxtest::readFile("RUN.TXT"),
              "   2A  (3 TIMES IN A ROW)\n   3B  \n A MESSAGE\n   3B  (2 TIMES IN A ROW)\n   3B  \n");
}

namespace {

// The records a bounded log's lines stand for: a line ending "(LAST k LINES
// n TIMES IN A ROW)" is the k lines up to it n times, then a line ending "(n
// TIMES IN A ROW)" its record n times.
std::vector<std::string> unfolded(const std::vector<std::string>& lines) {
    static const std::regex group(R"(^(.*)\(LAST ([0-9]+) LINES ([0-9]+) TIMES IN A ROW\)$)");
    static const std::regex single(R"(^(.*)\(([0-9]+) TIMES IN A ROW\)$)");
    std::vector<std::string> once, records;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, group)) {
            once.push_back(line);
            continue;
        }
        once.push_back(m[1].str());
        const std::vector<std::string> lines(once.end() - std::stol(m[2].str()), once.end());
        for (long n = std::stol(m[3].str()); n > 1; --n) once.insert(once.end(), lines.begin(), lines.end());
    }
    for (const std::string& line : once) {
        std::smatch m;
        if (!std::regex_match(line, m, single)) records.push_back(line);
        else records.insert(records.end(), std::stoul(m[2].str()), m[1].str());
    }
    return records;
}

std::vector<std::string> boundedLines(const std::vector<std::string>& records, long ceiling = 1 << 20) {
    vxtest::RunFolder folder;
    EXPECT_TRUE(io::open(60, "RUN.TXT"));
    EXPECT_TRUE(io::bound(60, ceiling));
    for (const std::string& rec : records) EXPECT_TRUE(io::writeRepeatable(60, rec));
    io::close(60);
    return vxtest::readLines("RUN.TXT");
}

}  // namespace

// A group of up to eight lines repeated in a row is written once, its last
// line counting the group, a record repeated within it counted on its own
// line first; a longer group, a broken repeat and the lines around a run are
// written as they came.
TEST(BoundedLog, AGroupOfRecordsRepeatedInARowIsWrittenOnceWithItsCount) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        Lines records;
        Lines lines;
    } cases[] = {
        {"a pair", {"A", "B", "A", "B", "A", "B"}, {"A", "B(LAST 2 LINES 3 TIMES IN A ROW)"}},
        {"a pair, its next time begun", {"A", "B", "A", "B", "A", "C"}, {"A", "B(LAST 2 LINES 2 TIMES IN A ROW)", "A", "C"}},
        {"three and four", {"x", "A", "B", "C", "A", "B", "C", "P", "Q", "R", "S", "P", "Q", "R", "S", "P", "Q", "R", "S"},
         {"x", "A", "B", "C(LAST 3 LINES 2 TIMES IN A ROW)", "P", "Q", "R", "S(LAST 4 LINES 3 TIMES IN A ROW)"}},
        {"one record before a pair", {"A", "A", "A", "B", "A", "B"}, {"A(3 TIMES IN A ROW)", "B", "A", "B"}},
        {"a pair once", {"A", "B", "C"}, {"A", "B", "C"}},
        {"a pair's last record again", {"A", "B", "A", "B", "B", "B"}, {"A", "B", "A", "B(3 TIMES IN A ROW)"}},
        {"a pair with a repeated record", {"A", "A", "B", "A", "A", "B", "A", "A", "B"},
         {"A(2 TIMES IN A ROW)", "B(LAST 2 LINES 3 TIMES IN A ROW)"}},
        {"eight", {"1", "2", "3", "4", "5", "6", "7", "8", "1", "2", "3", "4", "5", "6", "7", "8", "0"},
         {"1", "2", "3", "4", "5", "6", "7", "8(LAST 8 LINES 2 TIMES IN A ROW)", "0"}},
        {"nine: not a group", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& c : cases) {
        const Lines lines = boundedLines(c.records);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(unfolded(lines), c.records) << c.name;
    }
}

// Whatever the records, the lines stand for them all, in order: records of a
// few kinds drawn at random, runs of them repeated.
TEST(BoundedLog, TheCountedLinesStandForEveryRecordInOrder) {
    std::mt19937 draw(20261229);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<std::string> records;
        while (records.size() < 60) {
            std::vector<std::string> group(std::uniform_int_distribution<std::size_t>(1, 10)(draw));
            for (std::string& rec : group) rec = std::string(1, static_cast<char>('A' + draw() % 4));
            for (int n = std::uniform_int_distribution<int>(1, 5)(draw); n > 0; --n) records.insert(records.end(), group.begin(), group.end());
        }
        ASSERT_EQ(unfolded(boundedLines(records)), records) << trial;
    }
}

// A trace that alternates two records stays far under its ceiling, and one
// whose records never repeat is still held to it.
TEST(BoundedLog, AlternatingPairsFoldAndTheCeilingStillHolds) {
    constexpr long kCeiling = 8192;
    std::vector<std::string> pairs, distinct;
    for (int k = 0; k < 20000; ++k) pairs.push_back(k % 2 == 0 ? "   7       RMPMLT" : "   8         EXPM1");
    for (int k = 0; k < 20000; ++k) distinct.push_back("line " + std::to_string(k));
    EXPECT_EQ(boundedLines(pairs, kCeiling),
              (std::vector<std::string>{"   7       RMPMLT", "   8         EXPM1(LAST 2 LINES 10000 TIMES IN A ROW)"}));
    const std::vector<std::string> cut = boundedLines(distinct, kCeiling);
    std::size_t bytes = 0;
    for (const std::string& line : cut) bytes += line.size() + 1;
    EXPECT_LE(bytes, static_cast<std::size_t>(kCeiling));
    EXPECT_EQ(cut.back(), "line 19999");
}

// Past its ceiling the file keeps its first lines, a note of how many lines
// it left out, and its last lines, whether opened anew over a longer old
// file or at the end of what it holds, and through flushes along the way.
TEST(BoundedLog, AFilePastItsCeilingKeepsItsBeginningAndItsEndAndSaysWhatItLeftOut) {
    constexpr long kCeiling = 8192;
    const struct {
        const char* name;
        std::string before;  // the file's text before the open
        bool atEnd;
    } cases[] = {{"new file", "", false},
                 {"over an older, longer file", std::string(30000, 'o') + "\n", false},
                 {"added at the end", "an earlier pass\n", true}};
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        if (!c.before.empty()) vxtest::writeFile("LOG.TXT", c.before);
        ASSERT_TRUE(c.atEnd ? io::openAtEnd(60, "LOG.TXT") : io::open(60, "LOG.TXT")) << c.name;
        ASSERT_TRUE(io::bound(60, kCeiling));
        const int lines = 5000;
        for (int k = 0; k < lines; ++k) {
            ASSERT_TRUE(io::writeLine(60, "line " + std::to_string(k))) << c.name;
            if (k == 3000) {
                io::flushAll();
                EXPECT_LE(std::filesystem::file_size("LOG.TXT"), static_cast<std::uintmax_t>(kCeiling)) << c.name;
            }
        }
        io::close(60);
        const std::string log = vxtest::readFile("LOG.TXT");
        EXPECT_LE(log.size(), static_cast<std::size_t>(kCeiling)) << c.name;
        const std::string first = c.atEnd ? c.before + "line 0\n" : "line 0\n";
        EXPECT_EQ(log.substr(0, first.size()), first) << c.name;
        EXPECT_EQ(log.find('o'), std::string::npos) << c.name;  // nothing of the old file
        const std::string last = "\nline " + std::to_string(lines - 1) + "\n";
        EXPECT_EQ(log.substr(log.size() - last.size()), last) << c.name;
        // the note counts exactly the lines missing between the head and the tail
        const std::size_t note = log.find(" RUN LOG CUT AT ITS CEILING OF 8192 BYTES: ");
        ASSERT_NE(note, std::string::npos) << c.name;
        const long left = std::stol(log.substr(log.find(": ", note) + 2));
        const std::size_t headEnd = log.rfind('\n', note - 1);
        const int lastInHead = std::stoi(log.substr(log.rfind("line ", headEnd) + 5));
        const std::size_t tailStart = log.find('\n', note) + 1;
        const int firstInTail = std::stoi(log.substr(tailStart + 5));
        EXPECT_GT(left, 0) << c.name;
        EXPECT_EQ(firstInTail - lastInHead - 1, left) << c.name;
        EXPECT_GT(log.size(), static_cast<std::size_t>(kCeiling) * 3 / 4) << c.name;  // the room is used
    }
}
