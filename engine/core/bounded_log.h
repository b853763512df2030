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

// A record's key, made by its writer so that two records have equal keys
// exactly when their texts are equal (both words 0: no key). A keyed
// record's text does not end with ')': no line of one reads as another's
// counted line.
struct RecordKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool known() const { return (high | low) != 0; }
    bool operator==(const RecordKey&) const = default;
};
// Writes the text of the record with this key over `text`.
using SpellRecord = void (*)(RecordKey key, std::string& text);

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
    // The same for a record given by its key, spelt only when a line needs
    // its text: a run that repeats the lines before it is counted by the keys
    // alone.
    std::span<const std::string_view> repeat(RecordKey key, SpellRecord spell) {
        if (repeats_ > 0 && key == repeatedKey_) {
            ++repeats_;
            return {};
        }
        if (repeats_ > 0 && period_ > 0 && repeatedKey_.known()) {
            const Line& next = group_[static_cast<std::size_t>(matched_)];
            if (next.key == repeatedKey_ && next.count == repeats_) {
                matchedInGroup();
                openKeyed(key, spell);
                return {};
            }
        }
        return repeatAfterLines(key, spell);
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
    // A line to write: its text, a few of its bytes to tell most lines apart
    // at once, and for a keyed record's line that key and how many times in a
    // row the record came, which tell it apart without the text.
    struct Line {
        std::string text;
        std::uint64_t print = 0;
        RecordKey key;
        long count = 1;
    };
    static bool same(const Line& a, const Line& b) {
        if (a.print != b.print) return false;
        if (a.key.known() && b.key.known()) return a.key == b.key && a.count == b.count;
        return a.text == b.text;
    }
    void openKeyed(RecordKey key, SpellRecord spell) {
        repeatedKey_ = key;
        spell_ = spell;
        spelt_ = false;
        repeats_ = 1;
    }
    // The next line of the open group run came as the group has it.
    void matchedInGroup() {
        if (++matched_ == period_) {
            ++groupRepeats_;
            matched_ = 0;
        }
    }
    std::span<const std::string_view> repeatAfterLines(RecordKey key, SpellRecord spell);
    const std::string& openText();
    void endRecordRun();
    void makeLine(Line& line, long count);
    std::size_t slot(int i) const { return static_cast<std::size_t>(heldStart_ + i) & (kHeld - 1); }
    Line& heldAt(int i) { return held_[slot(i)]; }
    // Whether the line p before the last held has the last one's print.
    bool startsAGroup(int p, std::uint64_t lastPrint) const {
        return held_[slot(heldCount_ - 1 - p)].print == lastPrint;
    }
    void startHandOut();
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
    // The open run of one record and its count so far (0: no run open): its
    // text, or a keyed record's key and speller, the text spelt once needed.
    std::string repeated_;
    RecordKey repeatedKey_;
    SpellRecord spell_ = nullptr;
    bool spelt_ = false;
    long repeats_ = 0;
    Line ended_;              // the line of the run ended last, when text must tell
    // The lines of such runs not yet written, oldest first from heldStart_,
    // round the array: a group and its repeat at most.
    static constexpr int kHeld = 2 * kLongestGroup;
    static_assert((kHeld & (kHeld - 1)) == 0, "the held lines' slots go round by a mask");
    std::array<Line, kHeld> held_;
    int heldStart_ = 0;
    int heldCount_ = 0;
    // The open run of a group: its lines, how many times it came whole, and
    // how many of its lines the next time has matched so far (period_ 0: no
    // run open).
    std::array<Line, kLongestGroup> group_;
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
