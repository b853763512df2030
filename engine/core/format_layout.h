// Parsed edit formats: a layout text turned once into a list of steps, and
// the cursor that walks the steps through repeats, groups and reversion.
//
// Used by the formatted write and read only; callers of the edit formats go
// through format.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tamberly::fmt::layout {

enum class Code {
    Integer,     // Iw, Iw.m
    Fixed,       // Fw.d
    Exponent,    // Ew.d, Ew.dEe
    DExponent,   // Dw.d
    General,     // Gw.d, Gw.dEe
    Text,        // A, Aw
    Skip,        // nX, TRn: n columns on
    TabLeft,     // TLn: n columns back
    TabTo,       // Tn: to column n
    Slash,       // "/": the next record
    Colon,       // ":": stop here when no items remain
    Literal,     // quoted text
    BlankNull,   // BN
    BlankZero,   // BZ
    SignPlus,    // SP
    SignDefault, // S, SS
    Scale,       // kP
    GroupOpen,   // "(" with its repeat count
    GroupClose,  // ")"
};

// True for the descriptors that take an item.
bool isData(Code code);

struct Step {
    Code code = Code::Literal;
    int repeat = 1;    // data descriptors, "/" and groups: times in a row
    int w = -1;        // field width; -1 for A without a width
    int d = -1;        // decimals (F, E, D, G) or least digits (I); -1 when not given
    int e = -1;        // exponent digits (E, G); -1 when not given
    int n = 0;         // columns (X, T, TL, TR) or scale factor (P)
    std::string text;  // Literal: the text with doubled quotes undone
};

struct Program {
    std::vector<Step> steps;     // the layout between its outer parentheses
    std::size_t reversion = 0;   // step where items left at the end go on
    bool trimsOneRecord = true;  // false with BZ or "/": see fmt::read of one record
    // No groups, "/", ":" or tabs: a write carries out each step in order
    // once (a data step its repeat count times) and its first record ends
    // where the steps or the items run out.
    bool linear = false;
};

// The program of `layout`, parsed on first use and kept; nullptr when the
// text is not a valid layout. Blanks outside quotes and after the closing
// parenthesis are ignored, letters may be of either case.
const Program* compile(std::string_view layout);

// Walks a program for one transfer. Each call of `next` gives the step to
// carry out, a new record (format reversion), or the end of the transfer:
// the transfer ends at a data descriptor or ":" when no items remain, and
// at the closing parenthesis unless items remain and the pass used one.
class Cursor {
public:
    enum class Event { Step, NewRecord, End };

    explicit Cursor(const Program& program) : program_(program) {}

    Event next(bool itemsLeft, const Step*& step);

private:
    struct Open {
        std::size_t at;  // index of the GroupOpen step
        int left;        // passes still to run
    };
    const Program& program_;
    std::size_t at_ = 0;         // index of the step to carry out next
    int done_ = 0;               // times the current step has been carried out
    bool usedItem_ = false;      // an item was taken since the last reversion
    std::vector<Open> groups_;
};

}  // namespace tamberly::fmt::layout
