#include "engine/core/files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/folder_stamp.h"
#include "engine/core/scratch_files.h"
#include "engine/core/text.h"

namespace fs = std::filesystem;

namespace tamberly::files {

namespace {

// A folder's entries as last listed, and the folder's stamp then.
struct Listing {
    FolderStamp stamp;
    std::vector<std::string> entries;
};

std::map<std::string, Listing>& listings() {
    static std::map<std::string, Listing> known;
    return known;
}

// The entries of folder dir in the order the system lists them; null when it
// cannot be listed.
const std::vector<std::string>* entriesOf(const fs::path& dir) {
    const std::string key = dir.string();
    FolderStamp now;
    if (!stampFolder(key.c_str(), now)) {
        listings().erase(key);
        return nullptr;
    }
    Listing& l = listings()[key];
    if (unchangedSince(l.stamp, now)) return &l.entries;
    l.entries.clear();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        l.entries.push_back(it->path().filename().string());
    l.stamp = now;
    if (ec) l.stamp.trusted = false;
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
    Lookup r{spelling(name)};
    std::string& n = r.path;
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

std::string spelling(std::string_view name) {
    std::string n = text::trimRight(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    return n;
}

std::string resolve(std::string_view name) { return lookup(name).path; }

bool exists(std::string_view name) {
    if (held(name)) return true;
    const Lookup found = lookup(name);
    if (found.path.empty() || found.absent) return false;
    std::error_code ec;
    return fs::is_regular_file(found.path, ec);
}

bool remove(std::string_view name) {
    drop(name);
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
