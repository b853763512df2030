#include "engine/core/bounded_log.h"

#include <algorithm>
#include <cstring>

namespace tamberly::io {

BoundedLog::BoundedLog(long ceiling, long already)
    : ceiling_(ceiling),
      tailBytes_(std::min(kMostTailBytes, ceiling / 4)),
      headRoom_(std::max(0L, ceiling - tailBytes_ - kNoteBytes - already)) {}

std::string_view BoundedLog::repeat(std::string_view record) {
    if (repeats_ > 0 && record == repeated_) {
        ++repeats_;
        return {};
    }
    const std::string_view ended = endRun();
    repeated_.assign(record);  // in the buffer the line before this run's had
    repeats_ = 1;
    return ended;
}

std::string_view BoundedLog::endRun() {
    if (repeats_ == 0) return {};
    ended_.swap(repeated_);
    if (repeats_ > 1) ended_ += "(" + std::to_string(repeats_) + " TIMES IN A ROW)";
    repeats_ = 0;
    return ended_;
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
