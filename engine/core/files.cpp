#include "engine/core/files.h"

#include <filesystem>
#include <system_error>

#include "engine/core/text.h"

namespace fs = std::filesystem;

namespace tamberly::files {

std::string resolve(std::string_view name) {
    std::string n = text::trimRight(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.empty()) return n;
    std::error_code ec;
    if (fs::exists(n, ec)) return n;
    fs::path p(n);
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string leaf = p.filename().string();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (text::equalsNoCase(entry, leaf))
            return p.has_parent_path() ? (dir / entry).string() : entry;
    }
    return n;
}

bool exists(std::string_view name) {
    std::string n = resolve(name);
    if (n.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(n, ec);
}

bool remove(std::string_view name) {
    std::string n = resolve(name);
    if (n.empty()) return true;
    std::error_code ec;
    fs::remove(n, ec);
    return !fs::exists(n, ec);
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
