// Input conversion of the edit formats. A real field is rewritten into a
// plain number text (sign, digits, point, exponent) and converted by the
// standard library, which rounds correctly and ignores the locale.
#include "engine/core/format_input.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tamberly::fmt::input {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strips only the space character, not tabs; an all-blank field comes back empty, which the
// callers test for with empty().
std::string_view skipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// "Inf", "Infinity", "NaN" or "NaN(...)" in what is left of a field after
// its sign; a blank ends the word under BN, and only blanks may follow.
bool infinityOrNan(std::string_view rest, bool blanksZero, bool negative, double& value) {
    std::string word;
    bool ended = false;
    // Each parenthesis adds one, so "nan(1)" ends at 2 while "nan(1" stops at 1 and is refused
    // after the loop.
    int parens = 0;
    for (char c : rest) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == ' ') {
            if (blanksZero) {
                // Under BZ a blank counts as a zero digit, so "inf " is gathered as "inf0" and
                // matches no spelling.
                lower = '0';
            } else {
                if (parens == 1) return false;
                ended = true;
            }
        } else if (c == '(') {
            ++parens;
            ended = true;
        } else if (c == ')') {
            if (parens++ != 1) return false;
        } else if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
        if (!ended) word.push_back(lower);
    }
    if (parens != 0 && parens != 2) return false;
    if (word == "inf" || word == "infinity") {
        if (parens) return false;
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (word != "nan") return false;
    // The sign is dropped here: "-nan" gives the same quiet NaN as "nan".
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
}

// Whether a plain number text that did not fit a binary real is too large
// (else it is too small): the power of ten of its leading digit.
bool tooLarge(std::string_view text) {
    // Called from convert once from_chars reports out of range. "1e400" has its leading digit at
    // place 0, and 0 + 400 > 0 means too large; "1e-400" gives -400, too small.
    std::size_t mark = text.find('e');
    int exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view ex = text.substr(mark + 1);
        if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
        std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
        text = text.substr(0, mark);
    }
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= '1' && text[i] <= '9') {
            // Counts places from the units digit: in "123.4" the 1 is at place 2, in "0.05" the 5
            // is at place -2.
            int place = i < point ? static_cast<int>(point - i) - 1 : -static_cast<int>(i - point);
            return place + exponent > 0;
        }
    }
    return false;
}

// Converts the text rewrite has built. A number outside the range of T is not an error: it becomes
// infinity or zero with the sign of the text, so "-1e-400" gives -0.0. Text left over after the
// number is an error, and then value stays untouched.
template <class T>
bool convert(const std::string& text, T& value) {
    T v{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars reports the same code for overflow and underflow and leaves v as it was, so the
    // digits themselves must tell the two apart.
    if (res.ec == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        v = tooLarge(text) ? std::numeric_limits<T>::infinity() : T(0);
        if (negative) v = -v;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    value = v;
    return true;
}

enum class Rewrite { Number, Zero, Special, Bad };

// Rewrites a real field into `text`; Special when it spells an infinity or
// a NaN (then `special` holds it).
Rewrite rewrite(std::string_view field, int d, int k, bool blanksZero, std::string& text, double& special) {
    // Appends to `text`, so the caller passes it empty. With d = 2 and k = 0 the field "1234"
    // becomes "1234e-2", that is 12.34; "12.5" keeps its own point and d is ignored.
    std::string_view p = skipBlanks(field);
    if (p.empty()) return Rewrite::Zero;
    bool negative = false;
    if (p.front() == '-' || p.front() == '+') {
        negative = p.front() == '-';
        if (negative) text.push_back('-');
        p.remove_prefix(1);
    }
    p = skipBlanks(p);
    // A sign with nothing but blanks after it reads as plain zero; the '-' already in `text` is
    // not used.
    if (p.empty()) return Rewrite::Zero;
    if (p.size() >= 3 && std::string_view("iInN").find(p.front()) != std::string_view::npos) {
        return infinityOrNan(p, blanksZero, negative, special) ? Rewrite::Special : Rewrite::Bad;
    }

    bool point = false, intDigit = false, decDigit = false, hasExponent = false;
    std::size_t i = 0;
    for (; i < p.size(); ++i) {
        char c = p[i];
        if (c == '.') {
            if (point) return Rewrite::Bad;
            if (!intDigit) text.push_back('0');
            text.push_back('.');
            point = true;
        } else if (c == ' ') {
            // "1 2" reads as 12 under BN and as 102 under BZ.
            if (!blanksZero) continue;
            text.push_back('0');
            (point ? decDigit : intDigit) = true;
        } else if (isDigit(c)) {
            text.push_back(c);
            (point ? decDigit : intDigit) = true;
        } else if (c == '+' || c == '-') {
            // A sign after the digits starts an exponent without a letter: "1.5+3" is 1.5e3. The
            // index stays on the sign so that the exponent code below can read it, whereas a
            // letter is stepped over.
            hasExponent = true;
            break;
        } else if (std::string_view("eEdDqQ").find(c) != std::string_view::npos) {
            hasExponent = true;
            ++i;
            break;
        } else {
            return Rewrite::Bad;
        }
    }

    // The scale factor divides by 10^k only when the field has no exponent: "25." with k = 2 gives
    // 0.25. A written exponent replaces this start value.
    int exponent = -k;
    if (hasExponent) {
        std::string_view ex = skipBlanks(p.substr(i));
        int sign = 1;
        if (!ex.empty() && (ex.front() == '+' || ex.front() == '-')) {
            if (ex.front() == '-') sign = -1;
            ex.remove_prefix(1);
        }
        if (ex.empty()) return Rewrite::Bad;
        exponent = 0;
        for (char c : ex) {
            if (c == ' ') {
                // A blank in the exponent is a digit too under BZ, so "1E1 " means 1e10 there and
                // 1e1 under BN.
                if (blanksZero) exponent *= 10;
            } else if (!isDigit(c)) {
                return Rewrite::Bad;
            } else {
                exponent = exponent * 10 + (c - '0');
            }
            // Held down after each digit, so a long run of digits cannot overflow the int.
            if (exponent > 100000) exponent = 100000;
        }
        exponent *= sign;
    }
    // Implied decimals count even beside a written exponent: "15E2" with d = 1 is 15e1, or 150.
    if (!point) exponent -= d;
    // Fills in missing digits: "5." becomes "5.0", and "E5", with no digits at all, becomes "0e5".
    if (point && !decDigit) text.push_back('0');
    else if (!intDigit && !decDigit) text.push_back('0');
    if (exponent != 0) {
        // Exponents this far out are a read error, while a smaller one such as 9999 goes on to
        // convert and may end as infinity or zero.
        if (exponent >= 10000 || exponent <= -10000) return Rewrite::Bad;
        text.push_back('e');
        text += std::to_string(exponent);
    }
    return Rewrite::Number;
}

// Checks the range before narrowing, and leaves the target as it was when the value does not fit.
template <class Int>
bool storeInteger(long long v, Int* target) {
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    *target = static_cast<Int>(v);
    return true;
}

// Converts straight to T, so a float is rounded once from the decimal text and not a second time
// by way of double.
template <class T>
bool readReal(std::string_view field, int d, int k, bool blanksZero, T& value) {
    std::string text;
    double special = 0;
    switch (rewrite(field, d, k, blanksZero, text, special)) {
    case Rewrite::Zero:
        value = T(0);
        return true;
    case Rewrite::Special:
        value = static_cast<T>(special);
        return true;
    case Rewrite::Bad:
        return false;
    case Rewrite::Number:
        break;
    }
    return convert(text, value);
}

// A free-form real must show a digit or spell an infinity or a NaN.
bool plausibleToken(std::string_view token) {
    // Keeps out tokens such as "+" or ".", which rewrite would take as zero. Letters pass loosely,
    // since rewrite still refuses words it does not know.
    for (char c : token) {
        if (isDigit(c) || std::isalpha(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

}  // namespace

// Gathers the magnitude unsigned and checks it against the caller's limit before each step; value
// is written only on success. A blank field is 0.
bool integerField(std::string_view field, bool blanksZero, unsigned long long largest, long long& value) {
    std::string_view p = skipBlanks(field);
    if (p.empty()) {
        value = 0;
        return true;
    }
    bool negative = false;
    if (p.front() == '-' || p.front() == '+') {
        negative = p.front() == '-';
        p.remove_prefix(1);
        if (p.empty()) return false;
    }
    // Two's complement has one more negative value: with largest 2147483647, "-2147483648" is
    // still accepted.
    const unsigned long long limit = largest + (negative ? 1 : 0);
    unsigned long long v = 0;
    for (char c : p) {
        if (c == ' ') {
            if (!blanksZero) continue;
            c = '0';
        }
        if (!isDigit(c)) return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Both tests come before the arithmetic they guard, so v never wraps. With limit
        // 2147483647 and v = 214748364, a next digit 7 passes and 8 fails.
        if (v > limit / 10) return false;
        v *= 10;
        if (v > limit - digit) return false;
        v += digit;
    }
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the least long long without
    // signed overflow.
    value = negative ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
    return true;
}

bool realField(std::string_view field, int d, int k, bool blanksZero, double& value) {
    return readReal(field, d, k, blanksZero, value);
}

bool realField(std::string_view field, int d, int k, bool blanksZero, float& value) {
    return readReal(field, d, k, blanksZero, value);
}

// The empty test is needed because integerField would read an empty token as 0.
bool integerToken(std::string_view token, unsigned long long largest, long long& value) {
    return !token.empty() && integerField(token, false, largest, value);
}

bool realToken(std::string_view token, double& value) {
    return plausibleToken(token) && realField(token, 0, 0, false, value);
}

bool realToken(std::string_view token, float& value) {
    return plausibleToken(token) && realField(token, 0, 0, false, value);
}

// Captures the view, not the characters, so the record's text must outlive the returned function.
// The first call copies it out and later calls report the end.
NextRecord onlyRecord(std::string_view record) {
    return [record, given = false](std::string& rec) mutable {
        if (given) return false;
        given = true;
        rec.assign(record);
        return true;
    };
}

// Largest positive value of an integer target, in the form integerField takes; 0 marks a real or
// text target.
unsigned long long integerLimit(const Target& target) {
    if (std::holds_alternative<int*>(target)) return INT_MAX;
    if (std::holds_alternative<std::int16_t*>(target)) return INT16_MAX;
    if (std::holds_alternative<long long*>(target)) return LLONG_MAX;
    return 0;
}

// Integer targets return from the range check; real ones take the nearest value they can hold and
// reach the last line, which is false only for a text target, left unchanged.
bool storeWhole(long long value, const Target& target) {
    if (auto p = std::get_if<int*>(&target)) return storeInteger(value, *p);
    if (auto p = std::get_if<std::int16_t*>(&target)) return storeInteger(value, *p);
    if (auto p = std::get_if<long long*>(&target)) return storeInteger(value, *p);
    if (auto p = std::get_if<double*>(&target)) **p = static_cast<double>(value);
    if (auto p = std::get_if<float*>(&target)) **p = static_cast<float>(value);
    return !std::holds_alternative<std::string*>(target);
}

}  // namespace tamberly::fmt::input
