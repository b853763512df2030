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
    overflowing_ = true;
    tail_.append(record);
    tail_.push_back('\n');
    tailChanged_ = true;
    while (tail_.size() - tailFrom_ > static_cast<std::size_t>(tailBytes_)) {
        const void* end = std::memchr(tail_.data() + tailFrom_, '\n', tail_.size() - tailFrom_);
        const std::size_t next = static_cast<std::size_t>(static_cast<const char*>(end) - tail_.data()) + 1;
        ++leftLines_;
        leftBytes_ += static_cast<long>(next - tailFrom_);
        tailFrom_ = next;
    }
    // the lines dropped are let go once they take as much room as the kept ones
    if (tailFrom_ >= tail_.size() - tailFrom_) {
        tail_.erase(0, tailFrom_);
        tailFrom_ = 0;
    }
    return false;
}

std::string BoundedLog::tailText() {
    tailChanged_ = false;
    std::string text = " RUN LOG CUT AT ITS CEILING OF " + std::to_string(ceiling_) + " BYTES: " +
                       std::to_string(leftLines_) + " LINES (" + std::to_string(leftBytes_) +
                       " BYTES) LEFT OUT HERE; THE LAST LINES OF THE RUN FOLLOW\n";
    text.append(tail_, tailFrom_, std::string::npos);
    return text;
}

}  // namespace tamberly::io
