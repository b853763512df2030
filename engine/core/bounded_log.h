// A log file of at most a given size: what a unit bound to a ceiling does
// with its records (units.h, io::bound).
//
// A record written again and again in a row becomes one line with the count.
// Past the head (the ceiling less the tail's room) the file takes nothing
// more: the latest records are kept here instead, as the tail, whole lines
// of at most kMostTailBytes, and the file ends with a line saying what was left
// out and that tail. The file's head, note and tail stay within the ceiling.
#pragma once

#include <string>
#include <string_view>

namespace tamberly::io {

class BoundedLog {
public:
    // The tail's share of the ceiling: a quarter, at most 4 MiB.
    static constexpr long kMostTailBytes = 4L * 1024 * 1024;
    // Room kept for the note line.
    static constexpr long kNoteBytes = 256;

    // `ceiling`: the most bytes of the file; `already`: the bytes it holds.
    BoundedLog(long ceiling, long already);

    // A record that may repeat the one before: held, or counted when it
    // does. Gives the line of the run it ends, to be written now (empty when
    // none); the line stands until the next run ends.
    std::string_view repeat(std::string_view record);
    // One more of the open run's record, which the caller knows it repeats:
    // false when no run is open (a record came between).
    bool countAgain() {
        if (repeats_ == 0) return false;
        ++repeats_;
        return true;
    }
    // Ends the open run of repeated records: its line, empty when none.
    std::string_view endRun();

    // Whether the file takes this record (it then counts against the head);
    // false once the head is full, the record kept in the tail.
    bool toFile(std::string_view record);
    bool overflowing() const { return overflowing_; }
    // Whether the tail changed since the text was last taken.
    bool tailChanged() const { return tailChanged_; }
    // The note and the tail, as the file ends with them.
    std::string tailText();

private:
    long ceiling_;
    long tailBytes_;
    long headRoom_;           // bytes the head may still take
    bool overflowing_ = false;
    bool tailChanged_ = false;
    std::string ring_;        // the latest bytes past the head, written round from the start
    std::size_t ringAt_ = 0;  // where the next byte goes
    long pastBytes_ = 0;      // bytes and lines past the head, kept or not
    long pastLines_ = 0;
    std::string repeated_;    // the record of the open run
    std::string ended_;       // the line of the run ended last
    long repeats_ = 0;        // its count so far (0: no run open)
};

}  // namespace tamberly::io
