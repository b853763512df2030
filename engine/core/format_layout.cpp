// Layout parsing and the step cursor of the edit formats.
#include "engine/core/format_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tamberly::fmt::layout {

// Cursor::next ends a transfer that has run out of items when it meets one of these codes, and
// meeting one while an item is left allows a later reversion.
bool isData(Code code) {
    switch (code) {
    case Code::Integer:
    case Code::Fixed:
    case Code::Exponent:
    case Code::DExponent:
    case Code::General:
    case Code::Text:
        return true;
    default:
        return false;
    }
}

namespace {

// Fails (returns false) at the first thing that is not part of a layout.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // The outer parentheses are taken here and leave no step, so a GroupOpen step stands for an
    // inner group. On false, `out` may hold part of the steps; ProgramCache::add throws them away.
    bool parse(Program& out) {
        if (take() != '(') return false;
        if (!list(out, 0)) return false;
        if (take() != ')') return false;
        return peek() == '\0';
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;

    // Next significant character, upper case; '\0' at the end.
    char peek() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t')) ++at_;
        if (at_ == s_.size()) return '\0';
        // toupper is undefined for negative values, which a plain char may hold, hence the way
        // through unsigned char.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[at_])));
    }
    char take() {
        char c = peek();
        if (c != '\0') ++at_;
        return c;
    }
    bool accept(char c) {
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    std::optional<int> number() {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
        long long v = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            v = v * 10 + (take() - '0');
            // Tested after each digit: v is at most 1000000 before a multiplication, so it stays
            // far below the limits of both long long and the int it is cast to.
            if (v > 1000000) return std::nullopt;
        }
        return static_cast<int>(v);
    }

    // Reads items up to a closing parenthesis or the end and leaves that character for the caller
    // to check. Commas are optional and may repeat: "(I4 X,,A)" gives the same steps as
    // "(I4,X,A)".
    bool list(Program& out, int depth) {
        for (;;) {
            char c = peek();
            if (c == ')' || c == '\0') return true;
            if (c == ',') {
                ++at_;
                continue;
            }
            if (!item(out, depth)) return false;
        }
    }

    // What a leading number means depends on the letter after it, so the number is read first.
    // "3X" is one step with n = 3 and "2P" one with n = 2, while "3I4" is one step with repeat =
    // 3. A signed number can only be a scale factor.
    bool item(Program& out, int depth) {
        Step st;
        char c = peek();
        if (c == '-' || c == '+') {
            ++at_;
            auto k = number();
            if (!k || take() != 'P') return false;
            st.code = Code::Scale;
            st.n = c == '-' ? -*k : *k;
            out.steps.push_back(st);
            return true;
        }
        std::optional<int> count = number();
        c = peek();
        if (count && c == 'P') {
            ++at_;
            st.code = Code::Scale;
            st.n = *count;
            out.steps.push_back(st);
            return true;
        }
        if (count && c == 'X') {
            ++at_;
            st.code = Code::Skip;
            st.n = *count;
            out.steps.push_back(st);
            return true;
        }
        // 0P and 0X have been taken above; for the rest the number is a repeat count, and zero
        // passes are refused.
        if (count && *count < 1) return false;
        st.repeat = count.value_or(1);
        if (c == '(') {
            ++at_;
            std::size_t open = out.steps.size();
            st.code = Code::GroupOpen;
            out.steps.push_back(st);
            if (!list(out, depth + 1) || take() != ')') return false;
            Step close;
            close.code = Code::GroupClose;
            out.steps.push_back(close);
            // Overwritten by each group directly inside the outer parentheses, so the last one
            // stays; deeper groups do not count. "(I4,2(F8.2),(A))" puts its groups at steps 1 and
            // 4 and leaves reversion = 4. Without groups it stays 0, the start of the layout.
            if (depth == 0) out.reversion = open;
            return true;
        }
        if (c == '/') {
            ++at_;
            out.trimsOneRecord = false;
            st.code = Code::Slash;
            out.steps.push_back(st);
            return true;
        }
        if (c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'G' || c == 'A') {
            ++at_;
            if (!dataDescriptor(c, st)) return false;
            out.steps.push_back(st);
            return true;
        }
        // What control reads takes no repeat count: "3:" or "2'ab'" is not a layout.
        if (count) return false;
        return control(c, out);
    }

    bool dataDescriptor(char letter, Step& st) {
        if (letter == 'A') {
            st.code = Code::Text;
            if (auto w = number()) {
                if (*w < 1) return false;
                st.w = *w;
            }
            return true;
        }
        auto w = number();
        if (!w) return false;
        st.w = *w;
        if (letter == 'I') {
            st.code = Code::Integer;
            if (accept('.')) {
                auto m = number();
                // The least number of digits must fit the width, except with I0, where no width
                // limits it.
                if (!m || (st.w > 0 && *m > st.w)) return false;
                st.d = *m;
            }
            return true;
        }
        if (!accept('.')) return false;
        auto d = number();
        if (!d) return false;
        st.d = *d;
        switch (letter) {
        // F leaves before the width test below, so F0.d is accepted while E, D and G need at least
        // one column.
        case 'F': st.code = Code::Fixed; return true;
        case 'D': st.code = Code::DExponent; break;
        case 'E': st.code = Code::Exponent; break;
        default: st.code = Code::General; break;
        }
        if (st.w < 1) return false;
        // An E right after the decimals belongs to this descriptor: "E12.4E3" has three exponent
        // digits. A following E descriptor therefore needs a comma before it.
        if (st.code != Code::DExponent && peek() == 'E') {
            ++at_;
            auto e = number();
            if (!e || *e < 1) return false;
            st.e = *e;
        }
        return true;
    }

    bool control(char c, Program& out) {
        Step st;
        ++at_;
        switch (c) {
        case ':': st.code = Code::Colon; break;
        case 'X': st.code = Code::Skip; st.n = 1; break;
        case '\'':
        case '"':
            st.code = Code::Literal;
            // The position is just past the opening quote. literal reads the raw characters
            // instead of using peek, so blanks and lower case inside the quotes are kept.
            if (!literal(c, st.text)) return false;
            break;
        case 'B':
            if (accept('N')) st.code = Code::BlankNull;
            else if (accept('Z')) {
                st.code = Code::BlankZero;
                out.trimsOneRecord = false;
            }
            else return false;
            break;
        case 'S':
            if (accept('P')) st.code = Code::SignPlus;
            else {
                // S and SS mean the same, so whether a second S was there does not matter.
                accept('S');
                st.code = Code::SignDefault;
            }
            break;
        case 'T': {
            if (accept('L')) st.code = Code::TabLeft;
            else if (accept('R')) st.code = Code::Skip;
            else st.code = Code::TabTo;
            auto n = number();
            if (!n || *n < 1) return false;
            st.n = *n;
            break;
        }
        default:
            return false;
        }
        out.steps.push_back(st);
        return true;
    }

    // The characters up to the closing quote, a doubled quote standing for one.
    bool literal(char quote, std::string& text) {
        // On a quote character the next one decides: the same again adds one quote and goes on,
        // anything else ends the text. 'it''s' gives it's. A text without its closing quote fails.
        for (;;) {
            if (at_ >= s_.size()) return false;
            char c = s_[at_++];
            if (c == quote) {
                if (at_ < s_.size() && s_[at_] == quote) {
                    ++at_;
                } else {
                    return true;
                }
            }
            text.push_back(c);
        }
    }
};

// Steps after which a write no longer goes straight on along one record.
bool leavesLine(Code code) {
    switch (code) {
    case Code::GroupOpen:
    case Code::GroupClose:
    case Code::Slash:
    case Code::Colon:
    case Code::TabLeft:
    case Code::TabTo: return true;
    default: return false;
    }
}

// The hash of a layout text, eight characters at a time: layouts are short,
// and a write looks its layout up every time.
std::uint64_t textHash(std::string_view s) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
    // Starting from the length tells apart texts whose words come out equal, such as one shorter
    // than four characters and the same text with a NUL added.
    std::uint64_t h = s.size() * kMix;
    const auto add = [&h](std::uint64_t word) {
        h = (h ^ word) * kMix;
        h ^= h >> 29;
    };
    const auto wordAt = [&s](std::size_t i) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        return word;
    };
    if (s.size() < 8) {
        // Two four-character halves, overlapping when shorter than eight.
        std::uint32_t low = 0, high = 0;
        if (s.size() >= 4) {
            std::memcpy(&low, s.data(), sizeof low);
            std::memcpy(&high, s.data() + s.size() - 4, sizeof high);
        } else {
            // Below four characters the bytes are packed one by one, since a four-byte copy would
            // read past the end. The six characters of "(I4,A)" take the branch above: low covers
            // characters 0-3 and high 2-5.
            for (std::size_t k = 0; k < s.size(); ++k) low |= std::uint32_t{static_cast<unsigned char>(s[k])} << (8 * k);
        }
        add(std::uint64_t{high} << 32 | low);
        return h;
    }
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) add(wordAt(i));
    if (i < s.size()) add(wordAt(s.size() - 8));  // the last eight, overlapping the word before
    return h;
}

// The layouts parsed so far, by their text, in open addressing over a table
// of a power of two slots kept at most half full.
class ProgramCache {
public:
    const Program* find(std::string_view text) {
        const std::uint64_t hash = textHash(text);
        Slot& slot = slotFor(slots_, text, hash);
        return slot.used ? slot.program.get() : add(slot, text, hash);
    }

private:
    struct Slot {
        bool used = false;
        std::uint64_t hash = 0;
        std::string text;
        std::unique_ptr<Program> program;  // null: the text is not a layout
    };

    // Gives the slot that holds the text, or the free slot where it belongs. The mask needs a
    // power of two slots, and the loop ends for an unknown text only because some slot is free.
    // Comparing the hash first spares most text comparisons.
    static Slot& slotFor(std::vector<Slot>& slots, std::string_view text, std::uint64_t hash) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (!s.used || (s.hash == hash && s.text == text)) return s;
        }
    }

    // Parses a text not seen before into its free slot.
    [[gnu::noinline]] const Program* add(Slot& slot, std::string_view text, std::uint64_t hash) {
        auto program = std::make_unique<Program>();
        if (Parser(text).parse(*program)) {
            const auto& steps = program->steps;
            program->linear = std::none_of(steps.begin(), steps.end(), [](const Step& st) { return leavesLine(st.code); });
        } else {
            // The null program is stored as well, so an invalid text is not parsed again at its
            // next use.
            program.reset();
        }
        // Taken before the program moves into the slot and before grow, which replaces the slots
        // and leaves `slot` dangling. The Program itself stays where it is on the heap.
        const Program* added = program.get();
        slot = {true, hash, std::string(text), std::move(program)};
        // With 256 slots the 129th layout brings the first growth, to 512.
        if (++count_ * 2 > slots_.size()) grow();
        return added;
    }

    // Places depend on the table size, so each used slot is looked up afresh in the wider table,
    // with its stored hash.
    void grow() {
        std::vector<Slot> wider(slots_.size() * 2);
        for (Slot& s : slots_)
            if (s.used) slotFor(wider, s.text, s.hash) = std::move(s);
        slots_ = std::move(wider);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(256);
    std::size_t count_ = 0;
};

}  // namespace

// Entries are never dropped, so the pointer stays good until the thread ends. The exact text is
// the key: "(I4)" and "(i4)" are two entries with equal steps.
const Program* compile(std::string_view layout) {
    // A layout is parsed once per thread (the engine runs on one; a front
    // end may run the light forecaster beside it).
    thread_local ProgramCache cache;
    return cache.find(layout);
}

// Groups and colons are dealt with inside the loop; other steps go to the caller. `step` is set
// only with Event::Step.
Cursor::Event Cursor::next(bool itemsLeft, const Step*& step) {
    const std::vector<Step>& steps = program_.steps;
    for (;;) {
        if (at_ == steps.size()) {
            // Without the usedItem_ test a layout with no data descriptor would revert for ever
            // while items remain. "(I4)" with three items gives a step, a new record, a step, a
            // new record, a step and then the end.
            if (!itemsLeft || !usedItem_) return Event::End;
            usedItem_ = false;
            groups_.clear();
            at_ = program_.reversion;
            return Event::NewRecord;
        }
        const Step& st = steps[at_];
        switch (st.code) {
        case Code::GroupOpen:
            groups_.push_back({at_, st.repeat});
            ++at_;
            continue;
        case Code::GroupClose:
            if (--groups_.back().left > 0) {
                // Goes back to the step after the GroupOpen, so the group is not pushed again. For
                // "2(" left starts at 2: the first close brings it to 1 and repeats, the second to
                // 0 and moves on.
                at_ = groups_.back().at + 1;
            } else {
                groups_.pop_back();
                ++at_;
            }
            continue;
        case Code::Colon:
            if (!itemsLeft) return Event::End;
            ++at_;
            continue;
        default:
            break;
        }
        if (isData(st.code)) {
            if (!itemsLeft) return Event::End;
            usedItem_ = true;
        }
        step = &st;
        // A repeated step is handed out once per call, with the items checked each time: "3I4"
        // with two items left gives two steps and then the end.
        if (++done_ >= st.repeat) {
            done_ = 0;
            ++at_;
        }
        return Event::Step;
    }
}

}  // namespace tamberly::fmt::layout
