#include "engine/core/bounded_log.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tamberly::io {

BoundedLog::BoundedLog(long ceiling, long already)
    : ceiling_(ceiling),
      tailBytes_(std::min(kMostTailBytes, ceiling / 4)),
      headRoom_(std::max(0L, ceiling - tailBytes_ - kNoteBytes - already)) {}

std::span<const std::string> BoundedLog::repeat(std::string_view record) {
    outCount_ = 0;
    if (repeats_ > 0 && record == repeated_) {
        ++repeats_;
        return {};
    }
    endRecordRun();
    repeated_.assign(record);  // in the buffer the line before this run's had
    repeats_ = 1;
    return {out_.data(), outCount_};
}

std::span<const std::string> BoundedLog::endRun() {
    outCount_ = 0;
    endRecordRun();
    if (period_ > 0) closeGroupRun();
    emitHeld(heldCount_);
    return {out_.data(), outCount_};
}

// The open run of one record ends: its line goes on to the groups.
void BoundedLog::endRecordRun() {
    if (repeats_ == 0) return;
    ended_.swap(repeated_);
    if (repeats_ > 1) ended_ += "(" + std::to_string(repeats_) + " TIMES IN A ROW)";
    repeats_ = 0;
    fold(ended_);
}

// A line that may repeat a group of the lines before it.
void BoundedLog::fold(const std::string& line) {
    if (period_ > 0) {
        if (line == group_[static_cast<std::size_t>(matched_)]) {
            if (++matched_ == period_) {
                ++groupRepeats_;
                matched_ = 0;
            }
            return;
        }
        closeGroupRun();
    }
    held_[static_cast<std::size_t>(heldCount_++)] = line;
    startGroupRunIfRepeated();
    // the oldest line can no longer start a group
    if (period_ == 0 && heldCount_ == static_cast<int>(held_.size())) emitHeld(1);
}

std::string& BoundedLog::nextOut() {
    if (outCount_ == out_.size()) out_.emplace_back();
    return out_[outCount_++];
}

// The `count` oldest lines held go out, the rest move up.
void BoundedLog::emitHeld(int count) {
    for (int i = 0; i < count; ++i) std::swap(nextOut(), held_[static_cast<std::size_t>(i)]);
    std::rotate(held_.begin(), held_.begin() + count, held_.begin() + heldCount_);
    heldCount_ -= count;
}

// The group's lines with the count; the lines that had begun its next time
// are held again, as lines that may start a run of their own.
void BoundedLog::closeGroupRun() {
    for (int i = 0; i < matched_; ++i) held_[static_cast<std::size_t>(heldCount_++)] = group_[static_cast<std::size_t>(i)];
    for (int i = 0; i < period_; ++i) std::swap(nextOut(), group_[static_cast<std::size_t>(i)]);
    out_[outCount_ - 1] += "(LAST " + std::to_string(period_) + " LINES " + std::to_string(groupRepeats_) + " TIMES IN A ROW)";
    period_ = 0;
    groupRepeats_ = 0;
    matched_ = 0;
}

// The latest lines held repeat the group just before them: the run opens
// with the shortest such group, and what came before it goes out.
void BoundedLog::startGroupRunIfRepeated() {
    const int n = heldCount_;
    for (int p = 2; p <= kLongestGroup && 2 * p <= n; ++p) {
        bool same = true;
        for (int i = 0; i < p && same; ++i)
            same = held_[static_cast<std::size_t>(n - 1 - i)] == held_[static_cast<std::size_t>(n - 1 - p - i)];
        if (!same) continue;
        emitHeld(n - 2 * p);
        for (int i = 0; i < p; ++i) std::swap(group_[static_cast<std::size_t>(i)], held_[static_cast<std::size_t>(p + i)]);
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
    // the ring in order, from the first whole line it holds
    std::string kept;
    if (pastBytes_ < static_cast<long>(ring_.size())) {
        kept.assign(ring_, 0, static_cast<std::size_t>(pastBytes_));
    } else {
        kept.assign(ring_, ringAt_, std::string::npos);
        kept.append(ring_, 0, ringAt_);
        kept.erase(0, kept.find('\n') + 1);
    }
    const long keptLines = static_cast<long>(std::count(kept.begin(), kept.end(), '\n'));
    std::string text = " RUN LOG CUT AT ITS CEILING OF " + std::to_string(ceiling_) + " BYTES: " +
                       std::to_string(pastLines_ - keptLines) + " LINES (" +
                       std::to_string(pastBytes_ - static_cast<long>(kept.size())) +
                       " BYTES) LEFT OUT HERE; THE LAST LINES OF THE RUN FOLLOW\n";
    return text + kept;
}

}  // namespace tamberly::io
