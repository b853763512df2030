#include "engine/core/files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "engine/core/text.h"

namespace fs = std::filesystem;

namespace tamberly::files {

namespace {

// A folder's entries as last listed. An entry comes or goes only with a new
// change time of the folder, so a list stands while that time does; a list
// taken in the very tick of a change could share its time with a later one,
// so such a list serves that look only.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    bool kept = false;
    std::vector<std::string> entries;
};

std::map<std::string, Listing>& listings() {
    static std::map<std::string, Listing> known;
    return known;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The entries of folder dir in the order the system lists them; null when it
// cannot be listed.
const std::vector<std::string>* entriesOf(const fs::path& dir) {
    const std::string key = dir.string();
    timespec tick{};
    clock_gettime(CLOCK_REALTIME_COARSE, &tick);
    struct stat folder {};
    if (stat(key.c_str(), &folder) != 0) {
        listings().erase(key);
        return nullptr;
    }
    Listing& l = listings()[key];
    if (l.kept && l.device == folder.st_dev && l.inode == folder.st_ino && sameTime(l.changed, folder.st_mtim))
        return &l.entries;
    l.entries.clear();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        l.entries.push_back(it->path().filename().string());
    l.device = folder.st_dev;
    l.inode = folder.st_ino;
    l.changed = folder.st_mtim;
    l.kept = !ec && earlier(folder.st_mtim, tick);
    return &l.entries;
}

}  // namespace

namespace {

// A name as the folder holds it; absent when the folder was listed and holds
// no entry of that name in any case.
struct Lookup {
    std::string path;
    bool absent = false;
};

Lookup lookup(std::string_view name) {
    Lookup r{text::trimRight(name)};
    std::string& n = r.path;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.empty()) return r;
    const fs::path p(n);
    std::error_code ec;
    // A name in the current folder is answered from its listing alone.
    if (p.has_parent_path() && fs::exists(n, ec)) return r;
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string leaf = p.filename().string();
    const std::vector<std::string>* entries = entriesOf(dir);
    if (!entries) return r;
    if (!p.has_parent_path() && std::find(entries->begin(), entries->end(), leaf) != entries->end()) return r;
    for (const std::string& entry : *entries)
        if (text::equalsNoCase(entry, leaf)) {
            if (p.has_parent_path()) n = (dir / entry).string();
            else n = entry;
            return r;
        }
    r.absent = leaf != "." && leaf != "..";
    return r;
}

}  // namespace

std::string resolve(std::string_view name) { return lookup(name).path; }

bool exists(std::string_view name) {
    const Lookup found = lookup(name);
    if (found.path.empty() || found.absent) return false;
    std::error_code ec;
    return fs::is_regular_file(found.path, ec);
}

bool remove(std::string_view name) {
    const Lookup found = lookup(name);
    if (found.path.empty() || found.absent) return true;
    std::error_code ec;
    fs::remove(found.path, ec);
    return !fs::exists(found.path, ec);
}

std::string plainStem(std::string_view seriesName) {
    std::string s = text::trim(seriesName);
    for (char& c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ' ' || c == ':' || u < 32 || u == 127) c = '_';
    }
    // A stem of dots alone ("." or "..") would name a folder.
    if (s.find_first_not_of('.') == std::string::npos) s.assign(s.size(), '_');
    std::size_t pos;
    while ((pos = s.find("..")) != std::string::npos) s.replace(pos, 2, "__");
    return s.empty() ? std::string("_") : s;
}

}  // namespace tamberly::files
