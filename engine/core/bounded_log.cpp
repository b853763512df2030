#include "engine/core/bounded_log.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tamberly::io {

namespace {

// The length and eight bytes from each of three places: equal for equal
// lines, and for lines of the same length that differ in a name or a value
// most often not.
std::uint64_t print(std::string_view line) {
    std::uint64_t first = 0, middle = 0, last = 0;
    const std::size_t n = line.size();
    if (n >= 8) {
        std::memcpy(&first, line.data(), 8);
        std::memcpy(&middle, line.data() + (n - 8) / 2, 8);
        std::memcpy(&last, line.data() + (n >= 40 ? n - 40 : n - 8), 8);
    } else {
        std::memcpy(&first, line.data(), n);
    }
    return (first ^ (middle << 1 | middle >> 63) ^ (last << 2 | last >> 62)) + n * 0x9E3779B97F4A7C15ULL;
}

// The line ends in `text`, found a line at a time.
long lineEnds(std::string_view text) {
    if (text.empty()) return 0;
    long n = 0;
    for (const char* at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
        ++n;
    return n;
}

}  // namespace

BoundedLog::BoundedLog(long ceiling, long already)
    : ceiling_(ceiling),
      tailBytes_(std::min(kMostTailBytes, ceiling / 4)),
      headRoom_(std::max(0L, ceiling - tailBytes_ - kNoteBytes - already)) {}

std::span<const std::string_view> BoundedLog::repeat(std::string_view record) {
    if (repeats_ > 0 && record == openText()) {
        ++repeats_;
        return {};
    }
    startHandOut();
    endRecordRun();
    repeated_.assign(record);
    repeatedKey_ = {};
    repeats_ = 1;
    return handOut();
}

// A keyed record that neither repeats the open keyed run nor goes on the
// open group run by its key.
std::span<const std::string_view> BoundedLog::repeatAfterLines(RecordKey key, SpellRecord spell) {
    if (repeats_ > 0 && !repeatedKey_.known()) {
        // a text record before it: the texts tell (the ended line's room is free until the run ends)
        spell(key, ended_.text);
        if (ended_.text == repeated_) {
            ++repeats_;
            return {};
        }
    }
    startHandOut();
    endRecordRun();
    openKeyed(key, spell);
    return handOut();
}

std::span<const std::string_view> BoundedLog::endRun() {
    startHandOut();
    endRecordRun();
    if (period_ > 0) closeGroupRun();
    emitHeld(heldCount_);
    return handOut();
}

// The open run's record as text: a keyed one's spelt at its first need.
const std::string& BoundedLog::openText() {
    if (repeatedKey_.known() && !spelt_) {
        spell_(repeatedKey_, repeated_);
        spelt_ = true;
    }
    return repeated_;
}

void BoundedLog::startHandOut() {
    out_.clear();
    outText_.clear();
    textLines_.clear();
}

// The lines made in outText_ are set in place once it has stopped growing.
std::span<const std::string_view> BoundedLog::handOut() {
    std::size_t from = 0;
    for (const auto& [index, end] : textLines_) {
        out_[index] = std::string_view(outText_.data() + from, end - from);
        from = end;
    }
    return out_;
}

// A group's line goes out as a copy: the group may take other lines at once.
void BoundedLog::emitCopy(std::string_view line) {
    outText_.append(line);
    textLines_.emplace_back(out_.size(), outText_.size());
    out_.emplace_back();
}

// The open run of one record ends: its line goes on the open group run when
// it comes as the group has it, else it is held, its text made there.
void BoundedLog::endRecordRun() {
    if (repeats_ == 0) return;
    const long count = repeats_;
    repeats_ = 0;
    if (period_ > 0) {
        const Line& next = group_[static_cast<std::size_t>(matched_)];
        bool repeated;
        if (repeatedKey_.known() && next.key.known()) {
            repeated = next.key == repeatedKey_ && next.count == count;
        } else {
            makeLine(ended_, count);
            repeated = same(ended_, next);
        }
        if (repeated) return matchedInGroup();
        closeGroupRun();
    }
    makeLine(heldAt(heldCount_++), count);
    startGroupRunIfRepeated();
    // the oldest line can no longer start a group
    if (period_ == 0 && heldCount_ == kHeld) emitHeld(1);
}

// The line of the open run's record, `count` times in a row.
void BoundedLog::makeLine(Line& line, long count) {
    if (repeatedKey_.known() && !spelt_) spell_(repeatedKey_, line.text);
    else line.text.assign(repeated_);
    if (count > 1) line.text.append("(").append(std::to_string(count)).append(" TIMES IN A ROW)");
    line.print = print(line.text);
    line.key = repeatedKey_;
    line.count = count;
}

// The `count` oldest lines held go out as they lie: their slots take no
// other line before the next call.
void BoundedLog::emitHeld(int count) {
    for (int i = 0; i < count; ++i) out_.emplace_back(heldAt(i).text);
    heldStart_ = static_cast<int>(slot(count));
    heldCount_ -= count;
}

// The group's lines with the count; the lines that had begun its next time
// are held again, as lines that may start a run of their own.
void BoundedLog::closeGroupRun() {
    for (int i = 0; i < matched_; ++i) heldAt(heldCount_++) = group_[static_cast<std::size_t>(i)];
    for (int i = 0; i < period_; ++i) emitCopy(group_[static_cast<std::size_t>(i)].text);
    outText_.append("(LAST ").append(std::to_string(period_)).append(" LINES ").append(std::to_string(groupRepeats_)).append(" TIMES IN A ROW)");
    textLines_.back().second = outText_.size();
    period_ = 0;
    groupRepeats_ = 0;
    matched_ = 0;
}

// The latest lines held repeat the group just before them: the run opens
// with the shortest such group, and what came before it goes out.
void BoundedLog::startGroupRunIfRepeated() {
    const int n = heldCount_;
    const std::uint64_t lastPrint = heldAt(n - 1).print;
    const int longest = std::min(kLongestGroup, n / 2);
    for (int p = 2; p <= longest; ++p) {
        // the lines' prints first, read in place: most lines start no group
        if (!startsAGroup(p, lastPrint)) continue;
        bool repeated = true;
        for (int i = 0; i < p && repeated; ++i) repeated = same(heldAt(n - 1 - i), heldAt(n - 1 - p - i));
        if (!repeated) continue;
        emitHeld(n - 2 * p);
        for (int i = 0; i < p; ++i) std::swap(group_[static_cast<std::size_t>(i)], heldAt(p + i));
        heldCount_ = 0;
        period_ = p;
        groupRepeats_ = 2;
        matched_ = 0;
        return;
    }
}

bool BoundedLog::toFile(std::string_view record) {
    const long bytes = static_cast<long>(record.size()) + 1;
    if (!overflowing_ && bytes <= headRoom_) {
        headRoom_ -= bytes;
        return true;
    }
    if (!overflowing_) ring_.assign(static_cast<std::size_t>(tailBytes_), ' ');
    overflowing_ = true;
    tailChanged_ = true;
    // a record longer than the ring leaves only its own end there
    if (record.size() >= ring_.size()) record.remove_prefix(record.size() - ring_.size() + 1);
    const std::size_t first = std::min(record.size(), ring_.size() - ringAt_);
    std::memcpy(ring_.data() + ringAt_, record.data(), first);
    std::memcpy(ring_.data(), record.data() + first, record.size() - first);
    ringAt_ += record.size();
    if (ringAt_ >= ring_.size()) ringAt_ -= ring_.size();
    ring_[ringAt_] = '\n';
    if (++ringAt_ == ring_.size()) ringAt_ = 0;
    pastBytes_ += bytes;
    ++pastLines_;
    return false;
}
std::string BoundedLog::tailText() {
    tailChanged_ = false;
    // the ring in order, from the first whole line it holds: its older part,
    // then what went round to its start
    const std::string_view ring(ring_);
    std::string_view older = ring.substr(0, static_cast<std::size_t>(std::min<long>(pastBytes_, static_cast<long>(ring.size()))));
    std::string_view newer;
    if (pastBytes_ >= static_cast<long>(ring.size())) {
        older = ring.substr(ringAt_);
        newer = ring.substr(0, ringAt_);
        // a line cut by the ring's round is left out whole
        if (const std::size_t end = older.find('\n'); end != std::string_view::npos) {
            older.remove_prefix(end + 1);
        } else {
            older = {};
            newer.remove_prefix(newer.find('\n') + 1);
        }
    }
    const long keptBytes = static_cast<long>(older.size() + newer.size());
    const long keptLines = lineEnds(older) + lineEnds(newer);
    std::string text = " RUN LOG CUT AT ITS CEILING OF " + std::to_string(ceiling_) + " BYTES: " +
                       std::to_string(pastLines_ - keptLines) + " LINES (" + std::to_string(pastBytes_ - keptBytes) +
                       " BYTES) LEFT OUT HERE; THE LAST LINES OF THE RUN FOLLOW\n";
    text.reserve(text.size() + static_cast<std::size_t>(keptBytes));
    return text.append(older).append(newer);
}

}  // namespace tamberly::io
