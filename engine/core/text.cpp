#include "engine/core/text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace tamberly::text {

namespace {
bool isPad(char c) { return c == ' ' || c == '\0'; }

// Whether the eight characters at p hold one that HTML escapes: a byte of
// v is zero exactly where (v - 1) borrows into a byte whose top bit v lacks.
bool markupIn(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kTops = 0x8080808080808080ULL;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kTops; };
    return (zeroIn(word ^ ('&' * kOnes)) | zeroIn(word ^ ('<' * kOnes)) | zeroIn(word ^ ('>' * kOnes)) |
            zeroIn(word ^ ('"' * kOnes))) != 0;
}
}  // namespace

std::string fixed(std::string_view s, std::size_t width) {
    // made at its width at once: a shorter copy grown to it takes a second block
    std::string out(width, ' ');
    s.copy(out.data(), width);
    return out;
}

std::string_view withoutTrailingBlanks(std::string_view s) {
    // a fixed-width line mostly ends in a long run of blanks: eight at a time
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t n = s.size();
    for (std::uint64_t word; n >= 8; n -= 8) {
        std::memcpy(&word, s.data() + n - 8, sizeof word);
        if (word != kBlanks) break;
    }
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view significant(std::string_view s) {
    std::size_t n = withoutTrailingBlanks(s).size();
    while (n > 0 && isPad(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string trimRight(std::string_view s) { return std::string(significant(s)); }

std::string_view trimmed(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && isPad(s[b])) ++b;
    return significant(s.substr(b));
}

std::string trim(std::string_view s) { return std::string(trimmed(s)); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void putAt(std::string& line, std::size_t col, std::string_view chunk, std::size_t maxLen) {
    if (col < 1) return;
    std::size_t n = std::min(chunk.size(), maxLen);
    if (line.size() <= col - 1) {  // at or past the end: blanks up to the column, then the chunk
        line.append(col - 1 - line.size(), ' ');
        line.append(chunk.data(), n);
        return;
    }
    if (line.size() < col - 1 + n) line.resize(col - 1 + n, ' ');
    // a move of n bytes over n: what replace does, as a chunk cut from the
    // line itself reads (report lines are built by thousands of these)
    std::memmove(line.data() + (col - 1), chunk.data(), n);
}

bool needsEscape(std::string_view s) {
    std::size_t at = 0;
    for (; at + 8 <= s.size(); at += 8)
        if (markupIn(s.data() + at)) return true;
    return s.substr(at).find_first_of("&<>\"") != std::string_view::npos;
}

std::string htmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // the text between the characters to escape goes in whole; runs of eight
    // with none of them are passed over at once
    std::size_t from = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        if (at + 8 <= s.size() && !markupIn(s.data() + at)) {
            at += 8;
            continue;
        }
        const char ch = s[at];
        if (ch == '&' || ch == '<' || ch == '>' || ch == '"') {
            out.append(s.data() + from, at - from);
            out += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : "&quot;";
            from = at + 1;
        }
        ++at;
    }
    out.append(s.data() + from, s.size() - from);
    return out;
}

}  // namespace tamberly::text
