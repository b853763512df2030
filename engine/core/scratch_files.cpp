#include "engine/core/scratch_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace tamberly::files {

namespace {

// Work files of one run that no other program reads; each is deleted by the
// run (its step or the end-of-run clean-up) or kept only for inspection.
constexpr std::string_view kScratchNames[] = {
    "SIMHIST.TXT",  "BEGHIST.TXT", "ENDHIST.TXT",  "RESIDACF.TXT", "STARTMOD.999", "ZMTSCR.W1",   "ZMTSCR.W2",
    "ADJUSTED.XXX", "MODIFIED.XXX", "STORE.PCH",   "DOPARCON.TXT", "TEST.ZZZ",     "FOREMUL.TXT", "OSPRINAL.000",
    "WDD.OUT",      "CANWE.TXT",   "OPTIMIZE.DAT", "PEAK.RPT",     "FITRESID.123", "DATARET.123",
};

bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The form search's review files, "Z_" trial "_" caller "_" mode "." counter.
bool reviewFile(std::string_view n) {
    return n.size() == 12 && n.substr(0, 2) == "Z_" && n[3] == '_' && n[5] == '_' && n[8] == '.' &&
           digits(n.substr(9));
}

// A trial's report: a stem of up to 5 characters, the trial in 3 digits, ".RRR".
bool trialReport(std::string_view n) {
    if (n.size() < 8 || n.size() > 12 || n.substr(n.size() - 4) != ".RRR") return false;
    return digits(n.substr(n.size() - 7, 3));
}

struct Store {
    bool holding = false;
    std::map<std::string, int> files;  // absolute folder path in capitals -> memory file
    std::map<std::string, std::string> spelt;  // the same key -> the path as first spelt
    // The path of the folder last seen, by its identity. Kept while one call
    // holds files: the folders it is in then exist side by side, so one
    // identity is one folder.
    FolderId seen;
    std::string seenPath;
    // Streams handed back, by key: [buffered], null where none is kept.
    std::map<std::string, std::array<std::FILE*, 2>> idle;
    // Streams out on loan, with the key of the file they are on. A file
    // dropped meanwhile leaves its loans out of here: they are closed when
    // handed back, never kept for a new file of that name.
    struct Loan {
        std::string key;
        bool buffered = false;
    };
    std::map<std::FILE*, Loan> lent;
};

Store& store() {
    static Store s;
    return s;
}

std::string here(const FolderId* folder) {
    Store& s = store();
    if (folder && !s.seenPath.empty() && folder->device == s.seen.device && folder->inode == s.seen.inode)
        return s.seenPath;
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return {};
    if (folder) {
        s.seen = *folder;
        s.seenPath = buf;
    }
    return buf;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Whether a name, spelt and in capitals, is one of a scratch file.
bool scratchName(const std::string& n) {
    if (reviewFile(n) || trialReport(n)) return true;
    return std::find(std::begin(kScratchNames), std::end(kScratchNames), n) != std::end(kScratchNames);
}

// The file's key and its path in the folder; empty when it cannot be held.
bool keyOf(std::string_view name, std::string& key, std::string& path, const FolderId* folder) {
    const std::string n = spelling(name);
    // spelt already: a second spelling would change nothing
    if (n.empty() || n.find('/') != std::string::npos || !scratchName(upper(n))) return false;
    const std::string dir = here(folder);
    if (dir.empty()) return false;
    path = dir + "/" + n;
    key = upper(path);
    return true;
}

std::string handlePath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Forgets the streams kept and lent on the file of `key`, closing those kept.
void forgetStreams(Store& s, const std::string& key) {
    if (auto it = s.idle.find(key); it != s.idle.end()) {
        for (std::FILE* fp : it->second)
            if (fp) std::fclose(fp);
        s.idle.erase(it);
    }
    std::erase_if(s.lent, [&key](const auto& loan) { return loan.second.key == key; });
}

}  // namespace

bool isScratch(std::string_view name) { return scratchName(upper(spelling(name))); }

void holdScratch(bool on) {
    Store& s = store();
    if (!on) {
        for (const auto& [key, fd] : s.files) forgetStreams(s, key);
        s.lent.clear();
        for (const auto& [key, fd] : s.files) ::close(fd);
        s.files.clear();
        s.spelt.clear();
    }
    s.seenPath.clear();
    s.holding = on;
}

bool holdingScratch() { return store().holding; }

std::string memoryPath(std::string_view name, bool create, bool seenAbsent, const FolderId* here) {
    Store& s = store();
    std::string key, path;
    if (!s.holding || !keyOf(name, key, path, here)) return {};
    if (auto it = s.files.find(key); it != s.files.end()) return handlePath(it->second);
    if (!create) return {};
    // Not held, as just seen: only the folder may have it.
    if (!seenAbsent && onDisk(name)) return {};
    const int fd = memfd_create(spelling(name).c_str(), MFD_CLOEXEC);
    if (fd < 0) return {};
    s.files[key] = fd;
    s.spelt[key] = path;
    return handlePath(fd);
}

bool held(std::string_view name, const FolderId* here) {
    std::string key, path;
    return store().holding && keyOf(name, key, path, here) && store().files.count(key) != 0;
}

void drop(std::string_view name, const FolderId* here) {
    Store& s = store();
    std::string key, path;
    if (!s.holding || !keyOf(name, key, path, here)) return;
    if (auto it = s.files.find(key); it != s.files.end()) {
        forgetStreams(s, key);
        ::close(it->second);
        s.files.erase(it);
        s.spelt.erase(key);
    }
}

std::FILE* memoryStream(std::string_view name, bool buffered, const FolderId* here) {
    Store& s = store();
    std::string key, path;
    if (!s.holding || !keyOf(name, key, path, here)) return nullptr;
    const auto file = s.files.find(key);
    if (file == s.files.end()) return nullptr;
    std::FILE*& kept = s.idle[key][buffered ? 1 : 0];
    std::FILE* fp = kept;
    kept = nullptr;
    if (fp) {
        std::clearerr(fp);
    } else {
        fp = std::fopen(handlePath(file->second).c_str(), "r+b");
        if (!fp) return nullptr;
        if (!buffered) std::setvbuf(fp, nullptr, _IONBF, 0);
    }
    s.lent[fp] = {key, buffered};
    return fp;
}

bool handBackStream(std::FILE* stream) {
    Store& s = store();
    const auto loan = s.lent.find(stream);
    if (loan == s.lent.end()) return std::fclose(stream) == 0;
    const Store::Loan was = loan->second;
    s.lent.erase(loan);
    // Kept only with nothing held back and no error: it is then as a new one.
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        std::fclose(stream);
        return false;
    }
    std::FILE*& kept = s.idle[was.key][was.buffered ? 1 : 0];
    if (kept) return std::fclose(stream) == 0;
    kept = stream;
    return true;
}

void closeStream(std::FILE* stream) {
    store().lent.erase(stream);
    std::fclose(stream);
}

std::vector<HeldFile> heldFiles() {
    std::vector<HeldFile> list;
    for (const auto& [key, fd] : store().files) list.push_back({store().spelt.at(key), handlePath(fd)});
    return list;
}

}  // namespace tamberly::files
