#include "engine/core/units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/bounded_log.h"
#include "engine/core/files.h"
#include "engine/core/scratch_files.h"
#include "engine/core/text.h"

namespace tamberly::io {

namespace {

constexpr std::size_t kClean = static_cast<std::size_t>(-1);
// Sequential writes reach the file in pieces of about this size.
constexpr std::size_t kPendingLimit = 64 * 1024;
// The room of a unit's pending bytes: a page at its first write, a flush's
// worth and a long record past it once they outgrow the page, so that the
// bytes are not copied again and again as they grow. A small file keeps a
// small buffer.
constexpr std::size_t kSmallPending = 4 * 1024;
constexpr std::size_t kPendingRoom = kPendingLimit + 4 * 1024;

// A record of the text read in: its first byte and its length without the line end.
struct Span {
    long offset = 0;
    std::size_t length = 0;
};

struct Unit {
    std::string name;              // as opened
    std::string path;              // as found on disk
    Access access = Access::Sequential;
    int recordLength = 0;
    std::vector<std::string> records;  // direct: every record
    std::vector<Span> spans;       // sequential: where each record read in stands in `readIn`
    std::string readIn;            // the file as read in, from `unread` on not yet split into records
    std::size_t unread = kClean;   // where in `readIn` the records not yet split start (kClean: none left)
    std::size_t written = 0;       // sequential records written after those read in (not kept)
    std::string pending;           // sequential bytes written and not yet in the file
    std::size_t dirtyFrom = kClean; // direct: first record changed since the file was last written
    std::size_t position = 0;      // next record to read or write
    bool loaded = false;           // records read in; a sequential file is read at its first read
    bool piecewise = false;        // read in pieces as far as records are read (readAsNeeded)
    bool wholeIn = false;          // `readIn` reached the file's end
    bool replacing = false;        // the pending bytes replace the whole file at the next flush
    bool atEnd = false;            // opened after its records, which are read in only to read or move back
    std::FILE* fp = nullptr;
    bool cut = false;              // a write failed: the file is gone, writes are refused
    bool memory = false;           // a scratch file held in memory (scratch_files.h)
    bool madeEmpty = false;        // made by the open and no other unit on it since: no old bytes
    std::unique_ptr<BoundedLog> bounded; // sequential: the file held to a ceiling (bound)
    long headEnd = -1;             // bounded: where the head ends once the tail is kept apart
    ~Unit() {
        if (fp && memory) files::closeStream(fp);
        else if (fp) std::fclose(fp);
    }
};

// The file appendRecord added to last, kept open for the next record (the
// open log takes one at every open): the name as given, the file as found.
struct LastAppended {
    std::string spelling;
    std::string path;
    std::FILE* fp = nullptr;
    dev_t device = 0;
    ino_t inode = 0;
};

void forgetLastAppended();

// The piecewise units on `path` read the rest of it in before it changes:
// each holds the file as it stood at its first read.
void readInBeforeChange(const std::string& path);


// The transfers counted for the test hook: plain numbers, ready before any
// static constructor runs, so that counting a record is an add, not a look
// whether a local static is made yet (every record is counted).
struct TransferCounts {
    std::array<int, 2> done{};     // writes and closes so far, by Transfer
    std::array<int, 2> injectAt{}; // the count at which one fails on purpose (0: none)
};

constinit TransferCounts transfers;

// The first file whose write or close failed.
std::string& firstFailure() {
    static std::string name;
    return name;
}

// Sequential bytes reach the file in large pieces, each written at once:
// without the stream's own buffer a seek reads nothing back and a piece is one
// write. Direct records, written one by one, keep the buffer.
std::FILE* unbufferedIf(std::FILE* fp, Access access) {
    if (fp && access == Access::Sequential) std::setvbuf(fp, nullptr, _IONBF, 0);
    return fp;
}

std::FILE* openStream(const std::string& path, Access access) {
    return unbufferedIf(std::fopen(path.c_str(), "r+b"), access);
}

// A file on disk whose name was resolved already.
files::Resolved onDiskAt(const std::string& path) {
    files::Resolved file;
    file.path = path;
    return file;
}

// The file for reading and writing, made empty when missing (`made`). A name
// the folder's listing lacks is made at once, without trying to open it first.
std::FILE* openOrCreate(const files::Resolved& file, Access access, bool* made = nullptr) {
    std::FILE* fp = file.absent ? nullptr : std::fopen(file.path.c_str(), "r+b");
    const bool create = !fp;
    if (create && (fp = std::fopen(file.path.c_str(), "w+b"))) files::noteMade(file.path);
    if (made) *made = create && fp;
    return unbufferedIf(fp, access);
}

std::size_t slot(Transfer kind) { return kind == Transfer::Write ? 0 : 1; }

// Counts the transfer; true when the test hook makes this one fail.
bool injected(Transfer kind) {
    const int n = ++transfers.done[slot(kind)];
    return n == transfers.injectAt[slot(kind)];
}

// A regular file that lost a write is removed, so no cut file looks complete.
void removeCutFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    if (std::filesystem::remove(path, ec) || !ec) files::noteRemoved(path);
    else files::lookAgain();
}

void removeCutFile(const Unit& u) {
    if (u.memory) files::drop(u.path);
    else removeCutFile(u.path);
}

void recordFailure(const Unit& u) {
    if (firstFailure().empty()) firstFailure() = u.name.empty() ? u.path : u.name;
}

// Marks the unit cut: the failure is kept for the run's exit and the file goes.
bool failWrite(Unit& u) {
    readInBeforeChange(u.path);
    recordFailure(u);
    u.cut = true;
    removeCutFile(u);
    return false;
}

// Closes the unit's file; a failed close of a file that stays loses what the
// file system still held back, so it counts as a failed write.
bool flush(Unit& u);
bool put(Unit& u, std::string_view record);
bool putBounded(Unit& u, std::string_view record);
bool putAll(Unit& u, std::span<const std::string_view> lines) {
    for (const std::string_view line : lines)
        if (!putBounded(u, line)) return false;
    return true;
}
// What a bounded log holds back of its repeated records written.
bool endRun(Unit& u) { return !u.bounded || putAll(u, u.bounded->endRun()); }
// The file as the unit left it, exactly: what it holds back written.
bool flushWhole(Unit& u) { return endRun(u) && flush(u); }

void closeFile(Unit& u, bool keep) {
    if (!u.fp) return;
    if (keep && !u.cut) flushWhole(u);
    const bool hooked = keep && injected(Transfer::Close);
    const bool failed = (u.memory ? !files::handBackStream(u.fp) : std::fclose(u.fp) != 0) || hooked;
    u.fp = nullptr;
    if (keep && failed && !u.cut) {
        recordFailure(u);
        removeCutFile(u);
    }
}

std::map<int, std::unique_ptr<Unit>>& table() {
    static std::map<int, std::unique_ptr<Unit>> t;
    return t;
}

// The connected units of the numbers the engine uses, by number: every
// record written finds its unit at once (the run log's trace lines alternate
// with the reports'). Kept with the table; other numbers are looked up there.
constexpr int kDirectUnits = 128;
std::array<Unit*, kDirectUnits> direct{};

void noteConnected(int unit, Unit* u) {
    if (unit >= 0 && unit < kDirectUnits) direct[static_cast<std::size_t>(unit)] = u;
}

Unit* findInTable(int unit) {
    auto it = table().find(unit);
    return it == table().end() ? nullptr : it->second.get();
}

// The table's look-up kept out of line, so that the usual unit is found in
// place at every record.
inline Unit* find(int unit) {
    if (unit >= 0 && unit < kDirectUnits) return direct[static_cast<std::size_t>(unit)];
    return findInTable(unit);
}

// Adds the file's next piece to `readIn`; false at the file's end.
bool readPiece(Unit& u) {
    // read in place: the stream's position is not used, as every write says
    // where it goes
    char buf[65536];
    for (;;) {
        const ssize_t n = pread(fileno(u.fp), buf, sizeof buf, static_cast<off_t>(u.readIn.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        u.readIn.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    u.wholeIn = true;
    return false;
}

// Splits the records read in off the text until record `index` (0-based) is
// there or the text ends. A reader of a long file's first records (its
// header) makes only those; a piecewise unit reads no further than they end.
// The records stay in the text read in, which the unit keeps.
void splitTo(Unit& u, std::size_t index) {
    const std::string& content = u.readIn;
    while (u.unread != kClean && u.spans.size() <= index) {
        const std::size_t start = u.unread;
        std::size_t end = content.find('\n', start);
        while (end == std::string::npos && !u.wholeIn) {
            const std::size_t from = content.size();
            if (readPiece(u)) end = content.find('\n', from);
        }
        if (start >= content.size()) break;
        const std::size_t stop = end == std::string::npos ? content.size() : end;
        std::size_t length = stop - start;
        if (length > 0 && content[stop - 1] == '\r') --length;
        u.spans.push_back({static_cast<long>(start), length});
        u.unread = end == std::string::npos ? content.size() : end + 1;
    }
    if (u.unread != kClean && u.wholeIn && u.unread >= content.size()) u.unread = kClean;
}

std::size_t recordsIn(const Unit& u) { return u.spans.size(); }

std::string_view recordAt(const Unit& u, std::size_t index) {
    const Span& s = u.spans[index];
    return std::string_view(u.readIn).substr(static_cast<std::size_t>(s.offset), s.length);
}

void splitAll(Unit& u) { splitTo(u, static_cast<std::size_t>(-2)); }

// Reads the file in as it stands (a piecewise unit its first piece); its
// records are split off as they are read (splitTo), a direct file's all at
// once.
void loadRecords(Unit& u) {
    u.readIn.clear();
    u.wholeIn = false;
    if (u.access == Access::Sequential && u.piecewise) readPiece(u);
    else
        while (readPiece(u)) {
        }
    u.unread = 0;
    if (u.access == Access::Direct) {
        splitAll(u);
        // Direct records are recordLength characters plus a line end.
        for (std::size_t i = 0; i < recordsIn(u); ++i)
            u.records.push_back(text::fixed(recordAt(u, i), static_cast<std::size_t>(u.recordLength)));
        u.spans = {};
        u.readIn = std::string();
    }
    u.loaded = true;
}

// All of `bytes` written from `offset` on.
bool writeAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// The first new bytes of a replaced file are in: the old ones past them go
// at once, so a run that dies leaves none of the last run's text behind its
// own, and no old byte is written over first.
bool cutOldBytes(Unit& u, long length) {
    if (u.madeEmpty) return true;
    struct stat st {};
    if (fstat(fileno(u.fp), &st) != 0) return false;
    return st.st_size <= length || ftruncate(fileno(u.fp), length) == 0;
}

// Puts what the unit holds back into its file; false (the unit cut) when the
// file does not take it.
bool flush(Unit& u) {
    if (u.cut || !u.fp) return !u.cut;
    if (!u.pending.empty() || u.dirtyFrom != kClean || (u.headEnd >= 0 && u.bounded->tailChanged()))
        readInBeforeChange(u.path);
    if (!u.pending.empty()) {
        if (u.replacing) {
            if (!writeAt(fileno(u.fp), u.pending, 0)) return failWrite(u);
        } else {
            std::fseek(u.fp, 0, SEEK_END);
            std::fwrite(u.pending.data(), 1, u.pending.size(), u.fp);
            if (std::fflush(u.fp) != 0 || std::ferror(u.fp)) return failWrite(u);
        }
        const auto length = static_cast<long>(u.pending.size());
        if (u.replacing && !cutOldBytes(u, length)) return failWrite(u);
        u.replacing = false;
        u.pending.clear();
    }
    if (u.dirtyFrom != kClean) {
        const std::size_t len = static_cast<std::size_t>(u.recordLength);
        std::fseek(u.fp, static_cast<long>(u.dirtyFrom * (len + 1)), SEEK_SET);
        for (std::size_t i = u.dirtyFrom; i < u.records.size(); ++i) {
            std::fwrite(u.records[i].data(), 1, len, u.fp);
            std::fputc('\n', u.fp);
        }
        u.dirtyFrom = kClean;
        if (std::fflush(u.fp) != 0 || std::ferror(u.fp)) return failWrite(u);
    }
    if (u.headEnd >= 0 && u.bounded->tailChanged()) {
        // the note and the latest records after the head, in place of the last ones written there
        const std::string tail = u.bounded->tailText();
        const int fd = fileno(u.fp);
        if (pwrite(fd, tail.data(), tail.size(), u.headEnd) != static_cast<ssize_t>(tail.size()) ||
            ftruncate(fd, u.headEnd + static_cast<long>(tail.size())) != 0)
            return failWrite(u);
    }
    return true;
}

// Reads the sequential records written since the open back in, for a read or
// a rewrite among them.
bool readBackWritten(Unit& u) {
    if (u.written == 0) return true;
    if (!flushWhole(u)) return false;
    u.spans.clear();
    u.written = 0;
    loadRecords(u);
    splitAll(u);
    return true;
}

void readInBeforeChange(const std::string& path) {
    for (auto& [number, u] : table())
        if (u->piecewise && u->loaded && !u->wholeIn && u->fp && text::equalsNoCase(u->path, path))
            while (readPiece(*u)) {
            }
}

// Another unit on the same file sees what this one wrote.
void flushSameFile(const std::string& path) {
    for (auto& [number, u] : table())
        if (text::equalsNoCase(u->path, path)) flushWhole(*u);
}

// Another unit opens the file: either may write it, so neither knows it
// holds no old bytes. True when another unit was on it.
bool shareFile(const std::string& path) {
    bool shared = false;
    for (auto& [number, u] : table())
        if (text::equalsNoCase(u->path, path)) {
            u->madeEmpty = false;
            shared = true;
        }
    return shared;
}

// A unit opened at the end reads the file in, with what it added, before it
// reads or moves: it then stands where reading every record and writing
// would have left it.
bool readInAtEnd(Unit& u) {
    if (!u.atEnd) return true;
    u.atEnd = false;
    if (!flushWhole(u)) return false;
    u.written = 0;
    loadRecords(u);
    splitAll(u);
    u.position = recordsIn(u);
    return true;
}

// A sequential file is read in at its first read, as it then stands. Until
// then the unit is at its first record and has written nothing.
bool loadOnFirstRead(Unit& u) {
    if (!readInAtEnd(u)) return false;
    if (u.loaded) return true;
    flushSameFile(u.path);
    loadRecords(u);
    return true;
}

// A closed unit's file deleted.
void removeClosed(const std::string& path) {
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) files::noteRemoved(path);
    else files::lookAgain();
}

}  // namespace

bool open(int unit, std::string_view name, Access access, int recordLength) {
    close(unit);
    auto u = std::make_unique<Unit>();
    u->name = text::trimRight(name);
    const files::Resolved file = files::find(name);
    u->path = file.path;
    u->access = access;
    u->recordLength = recordLength;
    if (u->path.empty()) return false;
    flushSameFile(u->path);
    const bool shared = shareFile(u->path);
    const files::FolderId* here = file.folderSeen ? &file.folder : nullptr;
    const std::string inMemory = files::memoryPath(u->path, true, file.absent, here);
    if (!inMemory.empty()) u->fp = files::memoryStream(u->path, access == Access::Direct, here);
    u->memory = u->fp != nullptr;
    // A memory file that cannot be opened (no /proc) leaves the file on disk.
    if (!inMemory.empty() && !u->memory) files::drop(u->path);
    bool made = false;
    if (!u->fp) u->fp = openOrCreate(inMemory.empty() ? file : onDiskAt(u->path), access, &made);
    if (!u->fp) return false;
    u->madeEmpty = made && !shared;
    if (access == Access::Direct) loadRecords(*u);
    noteConnected(unit, u.get());
    table()[unit] = std::move(u);
    return true;
}

bool openAtEnd(int unit, std::string_view name) {
    if (!open(unit, name)) return false;
    Unit* u = find(unit);
    u->loaded = true;
    u->atEnd = true;
    return true;
}

void close(int unit, bool deleteFile) {
    auto it = table().find(unit);
    if (it == table().end()) return;
    std::string path = it->second->path;
    const bool memory = it->second->memory;
    closeFile(*it->second, !deleteFile);
    noteConnected(unit, nullptr);
    table().erase(it);
    if (deleteFile && memory) files::drop(path);
    else if (deleteFile) removeClosed(path);
}

void closeAll() {
    forgetLastAppended();
    for (auto& [number, u] : table()) closeFile(*u, true);
    direct.fill(nullptr);
    table().clear();
}

void readAsNeeded(int unit) {
    if (Unit* u = find(unit); u && u->access == Access::Sequential && !u->loaded) u->piecewise = true;
}

bool isConnected(int unit) { return find(unit) != nullptr; }

std::string connectedName(int unit) {
    Unit* u = find(unit);
    return u ? u->name : std::string();
}

int unitOf(std::string_view name) {
    // A unit's path was resolved at its open, and resolving changes only the
    // case: the name as spelt finds it without looking at the folder.
    const std::string path = files::spelling(name);
    for (auto& [number, u] : table())
        if (text::equalsNoCase(u->path, path)) return number;
    return 0;
}

namespace {

// A sequential record into the unit's file from its position.
bool put(Unit& unit, std::string_view record) {
    Unit* u = &unit;
    if (injected(Transfer::Write)) return failWrite(*u);
    if (u->unread != kClean) splitAll(*u);  // a write among the records needs them all
    if (!u->loaded) {
        // A write at the first record replaces the whole file: what it held
        // is never read.
        u->replacing = true;
        u->loaded = true;
    }
    if (u->position < recordsIn(*u) + u->written) {
        // A write among the records replaces the file from there on.
        if (u->position >= recordsIn(*u) && !readBackWritten(*u)) return false;
        u->pending.clear();
        u->written = 0;
        const long from = u->spans[u->position].offset;
        readInBeforeChange(u->path);
        if (std::fflush(u->fp) != 0 || ftruncate(fileno(u->fp), from) != 0) return failWrite(*u);
        u->spans.resize(u->position);
    }
    if (const std::size_t room = u->pending.capacity(); u->pending.size() + record.size() + 1 > room)
        u->pending.reserve(room < kSmallPending ? kSmallPending : kPendingRoom);
    u->pending.append(record);
    u->pending.push_back('\n');
    ++u->written;
    ++u->position;
    return u->pending.size() < kPendingLimit || flush(*u);
}

// A record of a bounded log: into the head while it has room, else kept in
// the tail. The head is in the file, exactly, before the tail is first kept.
bool putBounded(Unit& u, std::string_view record) {
    if (u.bounded->toFile(record)) return put(u, record);
    if (u.headEnd < 0) {
        struct stat st {};
        if (!flush(u)) return false;
        if (fstat(fileno(u.fp), &st) != 0) return failWrite(u);
        u.headEnd = static_cast<long>(st.st_size);
    }
    return true;
}

}  // namespace

bool writeLine(int unit, std::string_view record) {
    Unit* u = find(unit);
    if (!u || u->access != Access::Sequential) return false;
    if (u->cut) return false;
    if (!u->bounded) return put(*u, record);
    return endRun(*u) && putBounded(*u, record);
}

bool writeRepeatable(int unit, std::string_view record) {
    Unit* u = find(unit);
    if (!u || u->access != Access::Sequential) return false;
    if (u->cut) return false;
    if (!u->bounded) return put(*u, record);
    return putAll(*u, u->bounded->repeat(record));
}

bool writeRepeatable(int unit, RecordKey key, SpellRecord spell) {
    Unit* u = find(unit);
    if (!u || u->access != Access::Sequential) return false;
    if (u->cut) return false;
    if (u->bounded) return putAll(*u, u->bounded->repeat(key, spell));
    static std::string text;  // a record's room, kept from call to call
    spell(key, text);
    return put(*u, text);
}

bool bound(int unit, long ceiling) {
    Unit* u = find(unit);
    if (!u || u->access != Access::Sequential || u->cut) return false;
    long already = static_cast<long>(u->pending.size());
    if (u->atEnd) {
        struct stat st {};
        if (fstat(fileno(u->fp), &st) != 0) return false;
        already += static_cast<long>(st.st_size);
    }
    u->bounded = std::make_unique<BoundedLog>(ceiling, already);
    u->headEnd = -1;
    return true;
}

namespace {

// The next record of a sequential read, the unit moved past it; false at the
// end or on a failed read. The view holds until the unit reads in again.
bool nextRecord(int unit, std::string_view& record) {
    Unit* u = find(unit);
    if (!u || !loadOnFirstRead(*u)) return false;
    splitTo(*u, u->position);
    if (u->position >= recordsIn(*u) && u->position < recordsIn(*u) + u->written && !readBackWritten(*u))
        return false;
    if (u->position >= recordsIn(*u)) return false;
    record = recordAt(*u, u->position++);
    return true;
}

}  // namespace

bool readLine(int unit, std::string& record) {
    std::string_view rec;
    if (!nextRecord(unit, rec)) return false;
    record.assign(rec);
    return true;
}

void rewind(int unit) {
    if (Unit* u = find(unit); u && readInAtEnd(*u)) u->position = 0;
}

void backspace(int unit) {
    if (Unit* u = find(unit); u && readInAtEnd(*u) && u->position > 0) --u->position;
}

bool writeRecord(int unit, int recordNumber, std::string_view record) {
    Unit* u = find(unit);
    if (!u || u->access != Access::Direct || recordNumber < 1) return false;
    if (u->cut) return false;
    if (injected(Transfer::Write)) return failWrite(*u);
    const std::size_t len = static_cast<std::size_t>(u->recordLength);
    const std::size_t index = static_cast<std::size_t>(recordNumber - 1);
    while (u->records.size() <= index) u->records.push_back(std::string(len, ' '));
    u->records[index] = text::fixed(record, len);
    u->dirtyFrom = std::min(u->dirtyFrom, index);
    return true;
}

namespace {

LastAppended& lastAppended() {
    static LastAppended last;
    return last;
}

// Closes the file kept open; a failed close loses what it held back.
void forgetLastAppended() {
    LastAppended& last = lastAppended();
    if (!last.fp) return;
    if (std::fclose(last.fp) != 0) {
        if (firstFailure().empty()) firstFailure() = last.spelling;
        removeCutFile(last.path);
    }
    last = LastAppended{};
}

// One record written whole at its offset, counted as the write and the close
// of the long way and failing as they do. The file stays open for the next.
Appended writeAppended(std::FILE* fp, const std::string& path, std::string_view name, std::size_t len, long at,
                       std::string_view record) {
    Unit u;
    u.name = text::trimRight(name);
    u.path = path;
    if (!injected(Transfer::Write)) {
        const std::string line = text::fixed(record, len) + '\n';
        if (pwrite(fileno(fp), line.data(), line.size(), at) != static_cast<ssize_t>(line.size())) failWrite(u);
    } else {
        failWrite(u);
    }
    const bool hooked = injected(Transfer::Close);
    if (u.cut || hooked) {
        if (lastAppended().fp == fp) lastAppended() = LastAppended{};
        std::fclose(fp);
        if (u.cut) return Appended::Failed;
        recordFailure(u);
        removeCutFile(path);
        return Appended::Failed;
    }
    return Appended::Written;
}

}  // namespace

Appended appendRecord(std::string_view name, int recordLength, int recordNumber, std::string_view record) {
    if (recordLength < 1 || recordNumber < 1 || unitOf(name) != 0) return Appended::NotNext;
    if (files::holdingScratch() && files::isScratch(name)) return Appended::NotNext;
    forgetLastAppended();
    const files::Resolved file = files::find(name);
    const std::string& path = file.path;
    if (path.empty()) return Appended::NotNext;
    const auto len = static_cast<std::size_t>(recordLength);
    const auto at = static_cast<long>(static_cast<std::size_t>(recordNumber - 1) * (len + 1));
    std::FILE* fp = openOrCreate(file, Access::Sequential);
    if (!fp) return Appended::NotNext;
    struct stat st {};
    if (fstat(fileno(fp), &st) != 0 || st.st_size != at) {
        std::fclose(fp);
        return Appended::NotNext;
    }
    lastAppended() = {files::spelling(name), path, fp, st.st_dev, st.st_ino};
    return writeAppended(fp, path, name, len, at, record);
}

Appended appendRecordToLast(std::string_view name, int recordLength, int recordNumber, std::string_view record) {
    LastAppended& last = lastAppended();
    if (!last.fp || recordLength < 1 || recordNumber < 1 || last.spelling != files::spelling(name) || unitOf(name) != 0)
        return Appended::NotNext;
    if (files::holdingScratch() && files::isScratch(name)) return Appended::NotNext;
    const auto len = static_cast<std::size_t>(recordLength);
    const auto at = static_cast<long>(static_cast<std::size_t>(recordNumber - 1) * (len + 1));
    // the name as found then still that file, in this folder, as left
    struct stat st {};
    if (stat(last.path.c_str(), &st) != 0 || st.st_dev != last.device || st.st_ino != last.inode || st.st_size != at)
        return Appended::NotNext;
    return writeAppended(last.fp, last.path, name, len, at, record);
}

bool readRecord(int unit, int recordNumber, std::string& record) {
    Unit* u = find(unit);
    if (!u || !loadOnFirstRead(*u) || recordNumber < 1) return false;
    splitTo(*u, static_cast<std::size_t>(recordNumber - 1));
    if (static_cast<std::size_t>(recordNumber) > u->records.size()) return false;
    record = u->records[static_cast<std::size_t>(recordNumber - 1)];
    return true;
}

void flushAll() {
    for (auto& [number, u] : table()) flushWhole(*u);
}

namespace {

// Copies a held file into the folder; false when the folder does not take it.
bool writeOut(const files::HeldFile& f) {
    std::FILE* in = std::fopen(f.memoryPath.c_str(), "rb");
    std::FILE* out = in ? std::fopen(f.folderPath.c_str(), "wb") : nullptr;
    if (out) files::noteMade(f.folderPath);
    bool ok = out != nullptr;
    char buf[65536];
    for (std::size_t n; ok && in && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        ok = std::fwrite(buf, 1, n, out) == n && !injected(Transfer::Write);
    if (in) std::fclose(in);
    if (out) ok = (std::fclose(out) == 0 && !injected(Transfer::Close)) && ok;
    return ok;
}

}  // namespace

void keepScratchFiles() {
    for (const files::HeldFile& f : files::heldFiles()) {
        Unit* open = nullptr;
        for (auto& [number, u] : table())
            if (u->memory && text::equalsNoCase(f.folderPath.substr(f.folderPath.rfind('/') + 1), u->path)) open = u.get();
        if (open) flush(*open);
        readInBeforeChange(f.folderPath);
        if (!writeOut(f)) {
            if (firstFailure().empty()) firstFailure() = f.folderPath.substr(f.folderPath.rfind('/') + 1);
            removeCutFile(f.folderPath);
            if (open) open->cut = true;
            continue;
        }
        // A unit still connected goes on with the file in the folder.
        if (open && !open->cut) {
            files::closeStream(open->fp);
            open->fp = openStream(f.folderPath, open->access);
            open->memory = false;
            if (!open->fp) open->cut = true;
        }
    }
    files::holdScratch(false);
    // the call ends: the file kept open for the next record is let go, so
    // that its folder may be removed
    forgetLastAppended();
}

bool writeFailed() { return !firstFailure().empty(); }

std::string failedFile() { return firstFailure(); }

void clearWriteFailure() { firstFailure().clear(); }

void injectFailure(Transfer kind, int nth) {
    transfers.injectAt[slot(kind)] = nth > 0 ? transfers.done[slot(kind)] + nth : 0;
}

int transfersDone(Transfer kind) { return transfers.done[slot(kind)]; }

bool writef(int unit, std::string_view layout, fmt::Items items) {
    bool ok = isConnected(unit);
    for (const auto& rec : fmt::writeRecords(layout, items)) ok = writeLine(unit, rec) && ok;
    return ok;
}

fmt::ReadStatus readf(int unit, std::string_view layout, const std::vector<fmt::Target>& targets) {
    return fmt::read(layout, [unit](std::string& rec) { return readLine(unit, rec); }, targets);
}

bool writeList(int unit, fmt::Items items) {
    return writeLine(unit, fmt::listWrite(items));
}

namespace {

// The run of reals written or read last, with its records' text: a file the
// engine wrote and reads back a moment later, or reads twice, gives the same
// values again without their records being read one by one. Bounded, so
// that a long table is not held twice.
constexpr std::size_t kKeptRealsBytes = 8u << 20;

struct KeptReals {
    std::string text;  // the records, each with its line end
    std::vector<double> values;
    bool held = false;
};

KeptReals& keptReals() {
    static KeptReals k;
    return k;
}

bool withinKeptBound(std::size_t textBytes, int n) {
    return textBytes + sizeof(double) * static_cast<std::size_t>(n) <= kKeptRealsBytes;
}

// Where the unit's next record starts in the text read in (its size at the
// end); npos when that text does not hold it (records written since the
// open, a reader as needed).
std::size_t nextRecordStart(Unit& u) {
    if (u.access != Access::Sequential || u.piecewise || u.written != 0 || !loadOnFirstRead(u))
        return std::string::npos;
    if (u.position < u.spans.size()) return static_cast<std::size_t>(u.spans[u.position].offset);
    if (u.position != u.spans.size()) return std::string::npos;
    return u.unread != kClean ? u.unread : u.readIn.size();
}

// The kept reals when the unit's next records are exactly their text: each
// record then reads as it did when kept. The unit moves past them.
bool readKept(int unit, double* v, int n) {
    const KeptReals& k = keptReals();
    if (!k.held || k.values.size() != static_cast<std::size_t>(n)) return false;
    Unit* u = find(unit);
    if (!u) return false;
    const std::size_t start = nextRecordStart(*u);
    if (start == std::string::npos || !std::string_view(u->readIn).substr(start).starts_with(k.text)) return false;
    std::copy(k.values.begin(), k.values.end(), v);
    const std::size_t last = u->position + static_cast<std::size_t>(n);
    splitTo(*u, last - 1);
    u->position = last;
    return true;
}

void keepReals(std::string text, const double* v, int n) {
    KeptReals& k = keptReals();
    k.held = false;
    if (n <= 0 || text.empty() || text.back() != '\n' || !withinKeptBound(text.size(), n)) return;
    k.text = std::move(text);
    k.values.assign(v, v + n);
    k.held = true;
}

}  // namespace

bool writeReals(int unit, const double* v, int n) {
    // The lines are made in one text, kept with the values while they are
    // finite (a finite real's free-form line reads back as that very value)
    // and within the bound; past that each line is made alone.
    // A line is the text of its value's bits alone: a run of the same value
    // (an input's zeros) writes the line made for the first of them again.
    std::string text, line;
    bool keep = n > 0 && withinKeptBound(0, n);
    if (keep) text.reserve(std::min(kKeptRealsBytes, 24 * static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) {
        if (i == 0 || std::bit_cast<std::uint64_t>(v[i]) != std::bit_cast<std::uint64_t>(v[i - 1])) {
            line.clear();
            fmt::appendListReal(line, v[i]);
        }
        if (!writeLine(unit, line)) return false;
        keep = keep && std::isfinite(v[i]) && withinKeptBound(text.size() + line.size() + 1, i + 1);
        if (keep) {
            text += line;
            text.push_back('\n');
        }
    }
    if (keep) keepReals(std::move(text), v, n);
    return true;
}

fmt::ReadStatus readList(int unit, const std::vector<fmt::Target>& targets) {
    return fmt::listRead([unit](std::string& rec) { return readLine(unit, rec); }, targets);
}

int readReals(int unit, double* v, int n) {
    if (n > 0 && readKept(unit, v, n)) return n;
    Unit* u = find(unit);
    const std::size_t start = u ? nextRecordStart(*u) : std::string::npos;
    bool plain = true;  // every record read the quick way
    int i = 0;
    for (; i < n; ++i) {
        std::string_view record;
        const bool read = nextRecord(unit, record);
        if (read && fmt::plainListReal(record, v[i])) continue;
        plain = false;
        // Any other record, or none, the long way, handed what was just read.
        bool held = true;
        const auto next = [&](std::string& rec) {
            if (!held) return readLine(unit, rec);
            held = false;
            if (read) rec.assign(record);
            return read;
        };
        double x = 0.0;
        if (fmt::listRead(next, {&x}) != fmt::ReadStatus::Ok) break;
        v[i] = x;
    }
    // Records read one value each, kept with the text they were read from.
    if (plain && i == n && start != std::string::npos && find(unit) == u) {
        const std::size_t end = nextRecordStart(*u);
        if (end != std::string::npos && end > start && withinKeptBound(end - start, n))
            keepReals(u->readIn.substr(start, end - start), v, n);
    }
    return i;
}

}  // namespace tamberly::io
