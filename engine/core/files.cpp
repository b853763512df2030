#include "engine/core/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <unistd.h>

#include "engine/core/folder_stamp.h"
#include "engine/core/folder_watch.h"
#include "engine/core/scratch_files.h"
#include "engine/core/text.h"

namespace fs = std::filesystem;

namespace tamberly::files {

namespace {

// Folders watched at once at most; others are read anew whenever they change.
constexpr std::size_t kMostWatched = 16;

// A folder's entries as last seen, by their names in capitals: each name's
// spellings in the order they were seen. The listing stands while the
// folder's stamp does; with a watch it then follows the folder's changes
// instead of being read anew.
struct Listing {
    FolderStamp stamp;
    FolderWatch watch;
    std::unordered_map<std::string, std::vector<std::string>> spellings;
    // Spellings known to be regular files: made so by the file layer, or so
    // found by a status call, since the last change of that name was seen.
    std::unordered_set<std::string> regular;
    bool whole = true;  // the last read saw every entry

    void note(std::string_view name, bool present, bool isRegular = false) {
        const std::string key = text::upper(name);
        std::vector<std::string>& seen = spellings[key];
        const auto at = std::find(seen.begin(), seen.end(), name);
        if (present && at == seen.end()) seen.emplace_back(name);
        if (!present && at != seen.end()) seen.erase(at);
        if (seen.empty()) spellings.erase(key);
        if (present && isRegular) regular.emplace(name);
        else if (!regular.empty()) regular.erase(std::string(name));
    }
    void read(const fs::path& dir) {
        spellings.clear();
        regular.clear();
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) note(it->path().filename().string(), true);
        whole = !ec;
        // Read again at the next look, not followed from a part.
        if (ec) {
            stamp.trusted = false;
            watch.stop();
        }
    }
};

std::map<std::string, Listing>& listings() {
    static std::map<std::string, Listing> known;
    return known;
}

std::size_t watched() {
    return static_cast<std::size_t>(
        std::count_if(listings().begin(), listings().end(), [](const auto& l) { return l.second.watch.watching(); }));
}

// The current folder's listing stands without a look: settled, and looked
// at since the last lookAgain.
struct Settled {
    bool on = false;
    bool seen = false;
};

Settled& settled() {
    static Settled s;
    return s;
}

const std::string kCurrent = ".";

// The entries of folder dir now; null when it cannot be listed.
const Listing* lookAt(const std::string& key) {
    FolderStamp now;
    if (!stampFolder(key.c_str(), now)) {
        listings().erase(key);
        return nullptr;
    }
    Listing& l = listings()[key];
    const auto note = [&l](std::string_view name, bool present) { l.note(name, present); };
    const bool sameFolder = l.stamp.device == now.device && l.stamp.inode == now.inode;
    const bool wasWatched = l.watch.watching();
    // The stamp tells whether there is anything to read of the changes.
    if (unchangedSince(l.stamp, now)) return &l;
    if (wasWatched && sameFolder && l.watch.drain(note)) {
        l.stamp = now;
        return &l;
    }
    // Watched from before the read, so that no change between the two is lost.
    if (wasWatched || watched() < kMostWatched) l.watch.start(key.c_str());
    l.stamp = now;
    l.read(key);
    if (l.watch.watching()) l.watch.drain(note);
    return &l;
}

// The settled listing of the current folder; null when the next lookup looks.
Listing* settledListing() {
    Settled& s = settled();
    const auto it = listings().find(kCurrent);
    if (it == listings().end()) s.seen = false;
    return s.on && s.seen ? &it->second : nullptr;
}

const Listing* listingOf(const std::string& key) {
    Settled& s = settled();
    const bool current = key == kCurrent;
    if (current) {
        if (const Listing* l = settledListing()) return l;
    }
    const Listing* l = lookAt(key);
    if (current) s.seen = s.on && l != nullptr && l->whole;
    return l;
}

// A change the file layer made itself, kept in a settled listing.
void follow(std::string_view path, bool present, bool isRegular) {
    Listing* listing = settledListing();
    if (!listing) return;
    const std::string n = spelling(path);
    if (n.find('/') != std::string::npos) settled().seen = false;
    else listing->note(n, present, isRegular);
}

}  // namespace

namespace {

// A name as the folder holds it; absent when the folder was listed and holds
// no entry of that name in any case.
using Lookup = Resolved;

Lookup lookup(std::string_view name) {
    Lookup r;
    r.path = spelling(name);
    std::string& n = r.path;
    if (n.empty()) return r;
    // A plain name, the most frequent, is taken apart without a path.
    const bool plain = n.find('/') == std::string::npos;
    const fs::path p = plain ? fs::path() : fs::path(n);
    const bool parent = !plain && p.has_parent_path();
    std::error_code ec;
    // A name in the current folder is answered from its listing alone.
    if (parent && fs::exists(n, ec)) return r;
    const fs::path dir = parent ? p.parent_path() : fs::path();
    const std::string leaf = plain ? n : p.filename().string();
    const Listing* listing = listingOf(parent ? dir.string() : kCurrent);
    if (!listing) return r;
    if (!parent) {
        r.folderSeen = true;
        r.folder = {listing->stamp.device, listing->stamp.inode};
    }
    const auto found = listing->spellings.find(text::upper(leaf));
    if (found != listing->spellings.end()) {
        const std::vector<std::string>& seen = found->second;
        if (!parent && std::find(seen.begin(), seen.end(), leaf) != seen.end()) {
            r.regular = plain && listing == settledListing() && listing->regular.count(n) != 0;
            return r;
        }
        if (parent) n = (dir / seen.front()).string();
        else n = seen.front();
        r.regular = plain && listing == settledListing() && listing->regular.count(n) != 0;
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

Resolved find(std::string_view name) { return lookup(name); }

namespace {

const FolderId* seenFolder(const Lookup& found) { return found.folderSeen ? &found.folder : nullptr; }

bool regularFile(const Lookup& found) {
    if (found.path.empty() || found.absent) return false;
    if (found.regular) return true;
    std::error_code ec;
    const bool regular = fs::is_regular_file(found.path, ec);
    // Known from now on, while nothing of that name changes.
    Listing* listing = settledListing();
    if (regular && listing && found.folderSeen && found.path.find('/') == std::string::npos)
        listing->note(found.path, true, true);
    return regular;
}

}  // namespace

// The folder is looked at first: the look tells the held files' folder too.
bool exists(std::string_view name) {
    const Lookup found = lookup(name);
    return held(name, seenFolder(found)) || regularFile(found);
}

bool onDisk(std::string_view name) { return regularFile(lookup(name)); }

bool remove(std::string_view name) {
    const Lookup found = lookup(name);
    drop(name, seenFolder(found));
    if (found.path.empty() || found.absent) return true;
    std::error_code ec;
    // Removed, or not there (an error leaves the entry, whatever it is).
    if (fs::remove(found.path, ec) || !ec) {
        noteRemoved(found.path);
        return true;
    }
    return !fs::exists(found.path, ec);
}

void settleFolder(bool on) { settled() = {on, false}; }

void lookAgain() { settled().seen = false; }

void noteMade(std::string_view path) { follow(path, true, true); }

void noteRemoved(std::string_view path) { follow(path, false, false); }

bool changeFolder(const char* path) {
    const bool done = ::chdir(path) == 0;
    lookAgain();
    return done;
}

bool changeFolder(int folder) {
    const bool done = ::fchdir(folder) == 0;
    lookAgain();
    return done;
}

bool makeEmpty(std::string_view name) {
    const std::string path = resolve(name);
    std::FILE* fp = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    noteMade(path);
    return std::fclose(fp) == 0;
}

bool rename(std::string_view from, std::string_view to) {
    const std::string source = resolve(from);
    const std::string target = resolve(to);
    const Listing* listing = settledListing();
    const bool wasRegular = listing && listing->regular.count(source) != 0;
    if (source.empty() || target.empty() || std::rename(source.c_str(), target.c_str()) != 0) return false;
    noteRemoved(source);
    follow(target, true, wasRegular);
    return true;
}

std::vector<std::string> mayBePresent(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    const Listing* listing = listingOf(kCurrent);
    const FolderId here = listing ? FolderId{listing->stamp.device, listing->stamp.inode} : FolderId{};
    for (const std::string& name : names) {
        const std::string n = spelling(name);
        const bool absent = listing && !n.empty() && n.find('/') == std::string::npos && n != "." && n != ".." &&
                            !held(n, &here) && listing->spellings.count(text::upper(n)) == 0;
        if (!absent) found.push_back(name);
    }
    return found;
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
