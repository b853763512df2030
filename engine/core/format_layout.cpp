// Layout parsing and the step cursor of the edit formats.
#include "engine/core/format_layout.h"

#include <cctype>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tamberly::fmt::layout {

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
            if (v > 1000000) return std::nullopt;
        }
        return static_cast<int>(v);
    }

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
        case 'F': st.code = Code::Fixed; return true;
        case 'D': st.code = Code::DExponent; break;
        case 'E': st.code = Code::Exponent; break;
        default: st.code = Code::General; break;
        }
        if (st.w < 1) return false;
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

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

const Program* compile(std::string_view layout) {
    // A layout is parsed once per thread (the engine runs on one; a front
    // end may run the light forecaster beside it).
    thread_local std::unordered_map<std::string, std::unique_ptr<Program>, TextHash, std::equal_to<>> cache;
    if (auto it = cache.find(layout); it != cache.end()) return it->second.get();
    auto program = std::make_unique<Program>();
    if (!Parser(layout).parse(*program)) program.reset();
    return cache.emplace(std::string(layout), std::move(program)).first->second.get();
}

Cursor::Event Cursor::next(bool itemsLeft, const Step*& step) {
    const std::vector<Step>& steps = program_.steps;
    for (;;) {
        if (at_ == steps.size()) {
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
        if (++done_ >= st.repeat) {
            done_ = 0;
            ++at_;
        }
        return Event::Step;
    }
}

}  // namespace tamberly::fmt::layout
