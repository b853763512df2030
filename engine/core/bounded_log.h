// A log file of at most a given size: what a unit bound to a ceiling does
// with its records (units.h, io::bound).
//
// A record written again and again in a row becomes one line with the count,
// "(n TIMES IN A ROW)"; then a group of 2 to kLongestGroup such lines written
// again and again in a row becomes the group once, its last line ending
// "(LAST k LINES n TIMES IN A ROW)". Past the head (the ceiling less the tail's room)
// the file takes nothing more: the latest records are kept here instead, as
// the tail, whole lines of at most kMostTailBytes, and the file ends with a
// line saying what was left out and that tail. The file's head, note and tail
// stay within the ceiling.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamberly::io {

class BoundedLog {
public:
    // The tail's share of the ceiling: a quarter, at most 4 MiB.
    static constexpr long kMostTailBytes = 4L * 1024 * 1024;
    // Room kept for the note line.
    static constexpr long kNoteBytes = 256;
    // The most lines of a group that is counted as it repeats.
    static constexpr int kLongestGroup = 8;

    // `ceiling`: the most bytes of the file; `already`: the bytes it holds.
    BoundedLog(long ceiling, long already);

    // A record that may repeat those before it: held, or counted when it
    // repeats. Gives the lines to be written now, oldest first; they stand
    // until the next call.
    std::span<const std::string_view> repeat(std::string_view record);
    // One more of the open run's record, which the caller knows it repeats:
    // false when no run is open (a record came between).
    bool countAgain() {
        if (repeats_ == 0) return false;
        ++repeats_;
        return true;
    }
    // Ends the open runs and gives up the lines held: the lines to write.
    std::span<const std::string_view> endRun();

    // Whether the file takes this record (it then counts against the head);
    // false once the head is full, the record kept in the tail.
    bool toFile(std::string_view record);
    bool overflowing() const { return overflowing_; }
    // Whether the tail changed since the text was last taken.
    bool tailChanged() const { return tailChanged_; }
    // The note and the tail, as the file ends with them.
    std::string tailText();

private:
    void endRecordRun();
    void fold(const std::string& line);
    std::size_t slot(int i) const { return static_cast<std::size_t>(heldStart_ + i) & (kHeld - 1); }
    std::string& heldAt(int i) { return held_[slot(i)]; }
    bool sameHeld(int i, int j) const { return heldPrint_[slot(i)] == heldPrint_[slot(j)] && held_[slot(i)] == held_[slot(j)]; }
    void startHandOut();
    void emitHeldLine(const std::string& line);
    void emitCopy(std::string_view line);
    void emitHeld(int count);
    void closeGroupRun();
    void startGroupRunIfRepeated();
    std::span<const std::string_view> handOut();

    long ceiling_;
    long tailBytes_;
    long headRoom_;           // bytes the head may still take
    bool overflowing_ = false;
    bool tailChanged_ = false;
    std::string ring_;        // the latest bytes past the head, written round from the start
    std::size_t ringAt_ = 0;  // where the next byte goes
    long pastBytes_ = 0;      // bytes and lines past the head, kept or not
    long pastLines_ = 0;
    // The open run of one record and its count so far (0: no run open).
    std::string repeated_;
    std::string ended_;       // the line of the run ended last
    long repeats_ = 0;
    // The lines of such runs not yet written, oldest first from heldStart_,
    // round the array: a group and its repeat at most.
    static constexpr int kHeld = 2 * kLongestGroup;
    static_assert((kHeld & (kHeld - 1)) == 0, "the held lines' slots go round by a mask");
    std::array<std::string, kHeld> held_;
    std::array<std::uint64_t, kHeld> heldPrint_{};  // a few of each line's bytes, to tell most lines apart at once
    int heldStart_ = 0;
    int heldCount_ = 0;
    // The open run of a group: its lines, how many times it came whole, and
    // how many of its lines the next time has matched so far (period_ 0: no
    // run open).
    std::array<std::string, kLongestGroup> group_;
    std::array<std::uint64_t, kLongestGroup> groupPrint_{};
    int period_ = 0;
    long groupRepeats_ = 0;
    int matched_ = 0;
    // The lines handed out: held lines where they lie, the groups' lines
    // one after another in outText_ (each line's place among them, and the
    // end of its text).
    std::vector<std::string_view> out_;
    std::string outText_;
    std::vector<std::pair<std::size_t, std::size_t>> textLines_;
};

}  // namespace tamberly::io
