// Output editing of numbers. The field layout follows the Fortran rules as
// the GNU compiler's run time lays them out, so that report files match the
// records the original layouts produced character for character.
#include "engine/core/format_edit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/fixed_text.h"

namespace tamberly::fmt::edit {

namespace {

// Room for any double in fixed form with up to kMaxPrecision decimals.
constexpr int kMaxPrecision = 200;
using Buffer = std::array<char, 340 + kMaxPrecision>;

// A number split around its decimal point, ready to be laid out.
struct Parts {
    bool negative = false;
    std::string_view before;  // digits before the point, no leading zeros
    int zeros = 0;            // zeros right after the point
    std::string_view after;   // digits after those zeros
    std::string exponent;     // letter, sign and digits; empty under F
    bool exponentFits = true; // false: the exponent needs more digits than allowed
};

char signOf(bool negative, bool plus) { return negative ? '-' : plus ? '+' : '\0'; }

bool allZero(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// Lays the parts out in w columns followed by `pad` blanks (the blanks of
// G's fixed form); w = 0 picks the narrowest width. A negative number
// that rounds to zero keeps its minus sign.
void layOut(std::string& out, const Parts& p, bool plus, int w, int d, int pad) {
    const char sign = signOf(p.negative, plus);
    const int nsign = sign ? 1 : 0;
    const int nbefore = static_cast<int>(p.before.size());
    const int nafter = static_cast<int>(p.after.size());
    const int nexp = static_cast<int>(p.exponent.size());
    if (w == 0) {
        if (allZero(p.before) && allZero(p.after)) {
            w = d + nsign + 1 + (d == 0 ? 1 : 0);
        } else {
            w = std::max(2, nbefore + p.zeros + nafter + nsign + 1);
        }
    }
    int blanks = w - (nbefore + p.zeros + nafter + nexp + 1) - nsign;
    const bool leadZero = nbefore == 0 && blanks > 0;
    if (leadZero) --blanks;
    if (blanks < 0 || !p.exponentFits || w == 1 || (w == 2 && sign)) {
        stars(out, w + pad);
        return;
    }
    // The whole field in one append, blanks first, and the parts over it.
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(w + pad), ' ');
    char* q = out.data() + start + blanks;
    if (sign) *q++ = sign;
    if (leadZero) *q++ = '0';
    q = std::copy(p.before.begin(), p.before.end(), q);
    *q++ = '.';
    q = std::fill_n(q, p.zeros, '0');
    q = std::copy(p.after.begin(), p.after.end(), q);
    std::copy(p.exponent.begin(), p.exponent.end(), q);
}

// Adds one unit in the last place of a string of decimal digits.
void roundUp(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// F editing of the magnitude m with d decimals and scale factor k: the value
// times 10^k. With d + k >= 0 the conversion itself rounds; otherwise the
// digits carry 20 guard digits and round half up at the last decimal.
void fixed(std::string& out, double m, bool negative, int w, int d, int k, bool plus, int pad) {
    std::uint64_t scaled = 0;
    if (k == 0 && scaledToWhole(m, d, scaled)) {
        // The digits of m * 10^d, the last d of them after the point.
        char num[24];
        const int n = static_cast<int>(std::to_chars(num, num + sizeof num, scaled).ptr - num);
        Parts parts;
        parts.negative = negative;
        if (n > d) {
            parts.before = std::string_view(num, static_cast<std::size_t>(n - d));
            parts.after = std::string_view(num + (n - d), static_cast<std::size_t>(d));
            if (scaled == 0) parts.before = {};
        } else {
            parts.zeros = d - n;
            parts.after = std::string_view(num, static_cast<std::size_t>(n));
        }
        layOut(out, parts, plus, w, d, pad);
        return;
    }
    const int q = d + k;
    const bool ownRounding = q < 0;
    const int precision = ownRounding ? std::max(0, q + 20) : q;
    if (precision > kMaxPrecision) {
        stars(out, w + pad);
        return;
    }
    Buffer buf;
    const char* end = fixedText(buf.data(), buf.data() + buf.size(), m, precision);
    std::string_view text(buf.data(), static_cast<std::size_t>(end - buf.data()));
    std::size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);

    Parts parts;
    parts.negative = negative;
    std::string shifted;
    if (k != 0) {
        // Move the decimal point k places: k > 0 to the right, k < 0 to the left.
        std::string digits(whole);
        int intLength = static_cast<int>(digits.size()) + k;
        if (intLength < 0) {
            digits.insert(0, static_cast<std::size_t>(-intLength), '0');
            intLength = 0;
        }
        digits.append(frac);
        std::size_t keep = static_cast<std::size_t>(intLength + d);
        if (ownRounding && digits.size() > keep) {
            const bool up = digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                const std::size_t before = digits.size();
                roundUp(digits);
                intLength += static_cast<int>(digits.size() - before);
            }
        }
        shifted = std::move(digits);
        whole = std::string_view(shifted).substr(0, static_cast<std::size_t>(intLength));
        frac = std::string_view(shifted).substr(static_cast<std::size_t>(intLength));
    }
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    parts.before = whole;
    parts.after = frac;
    layOut(out, parts, plus, w, d, pad);
}

// The exponent field: letter, sign and digits ("E+05"); without a digit
// count three-digit exponents drop the letter ("+100").
void exponentField(Parts& parts, char letter, int exponent, int digits) {
    const int magnitude = std::abs(exponent);
    int width;
    if (digits < 0) {
        if (magnitude > 999) {
            parts.exponentFits = false;
            return;
        }
        width = 2;
        if (magnitude > 99) {
            width = 3;
            letter = '\0';
        }
    } else {
        int need = 1;
        for (int v = magnitude; v >= 10; v /= 10) ++need;
        if (need > digits) {
            parts.exponentFits = false;
            return;
        }
        width = digits;
    }
    if (letter) parts.exponent.push_back(letter);
    parts.exponent.push_back(exponent < 0 ? '-' : '+');
    char num[8];
    auto res = std::to_chars(num, num + sizeof num, magnitude);
    parts.exponent.append(static_cast<std::size_t>(width - (res.ptr - num)), '0');
    parts.exponent.append(num, res.ptr);
}

// E and D editing with d significant places and scale factor k.
void exponentForm(std::string& out, double m, bool negative, const RealField& field, int k, bool plus) {
    const int d = field.d;
    if (k <= -d || k >= d + 2) {
        stars(out, field.w);
        return;
    }
    const int precision = k <= 0 ? d + k - 1 : d;
    Buffer buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), m, std::chars_format::scientific, precision);
    std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t mark = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // The digits side by side: drop the point after the first.
    std::string digits(1, text[0]);
    if (mark > 2) digits.append(text.substr(2, mark - 2));
    exponent = m == 0.0 ? 0 : exponent + 1 - k;

    Parts parts;
    parts.negative = negative;
    if (k < 0) {
        parts.zeros = -k;
        parts.after = digits;
    } else {
        parts.before = std::string_view(digits).substr(0, static_cast<std::size_t>(k));
        parts.after = std::string_view(digits).substr(static_cast<std::size_t>(k));
    }
    exponentField(parts, field.form == RealForm::DExponent ? 'D' : 'E', exponent, field.e);
    layOut(out, parts, plus, field.w, d, 0);
}

// 10^d built by repeated multiplication, as the switch of G is decided on.
double powerOfTen(int d) {
    double r = 1.0;
    for (int i = 0; i < std::abs(d); ++i) r *= 10;
    return d >= 0 ? r : 1.0 / r;
}

// G editing: the fixed form F(w-n).(d-s) followed by n blanks when the
// value rounded to d digits has s digits before the point (0 <= s <= d),
// else the exponent form. The bounds are compared in double arithmetic,
// exactly as the run time that the layouts were written for does.
void general(std::string& out, double m, bool negative, const RealField& field, int k, bool plus) {
    const int d = field.d;
    const double r = 0.5;
    const double expD = powerOfTen(d);
    const double rsc = 1 - r / expD;
    volatile double bound = 0.1 * rsc;
    if ((m > 0.0 && (m < bound || r >= expD - m)) || d == 0) {
        exponentForm(out, m, negative, field, k, plus);
        return;
    }
    int low = 0, high = d + 1, mid = 0;
    int lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        bound = powerOfTen(mid - 1) * rsc;
        if (m < bound) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > bound) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }
    int pad = field.e <= 0 ? 4 : field.e + 2;
    if (pad >= field.w) pad = field.w - 1;
    const int decimals = m == 0.0 ? d - 1 : d + 1 - mid;
    fixed(out, m, negative, field.w - pad, decimals, 0, plus, pad);
}

// Infinity and NaN: "Infinity" where the field has room, else "Inf", with
// the sign in front; asterisks below three columns.
void infinityOrNan(std::string& out, bool nan, bool negative, int w, bool plus) {
    const bool withSign = negative || plus;
    const int mark = withSign ? 8 : 7;
    int n = w;
    if (n == 0) n = nan ? 3 : (withSign ? 4 : 3);
    if (n < 3 || (!nan && negative && n == 3)) {
        stars(out, n);
        return;
    }
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(n), ' ');
    char* p = out.data() + start;
    if (nan) {
        std::copy_n("NaN", 3, p + n - 3);
        return;
    }
    if (n > mark) std::copy_n("Infinity", 8, p + n - 8);
    else std::copy_n("Inf", 3, p + n - 3);
    if (withSign) {
        const char sign = negative ? '-' : '+';
        if (n < 9 && n > 3) p[n - 4] = sign;
        else if (n > 8) p[n - 9] = sign;
    }
}

}  // namespace

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(std::max(w, 1)), '*'); }

void integer(std::string& out, long long v, int w, int m, bool plus) {
    if (m == 0 && v == 0) {
        out.append(static_cast<std::size_t>(std::max(w, 1)), ' ');
        return;
    }
    const bool negative = v < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char num[24];
    auto res = std::to_chars(num, num + sizeof num, magnitude);
    const int digits = static_cast<int>(res.ptr - num);
    const char sign = signOf(negative, plus);
    const int nsign = sign ? 1 : 0;
    if (w == 0) w = std::max(digits, m) + nsign;
    const int zeros = digits < m ? m - digits : 0;
    const int blanks = w - (nsign + zeros + digits);
    if (blanks < 0) {
        stars(out, w);
        return;
    }
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(w), ' ');
    char* q = out.data() + start + blanks;
    if (sign) *q++ = sign;
    q = std::fill_n(q, zeros, '0');
    std::copy(num, res.ptr, q);
}

void real(std::string& out, double v, const RealField& field, int scale, bool plus) {
    const bool negative = std::signbit(v);
    if (!std::isfinite(v)) {
        infinityOrNan(out, std::isnan(v), negative, field.w, plus);
        return;
    }
    const double m = std::fabs(v);
    switch (field.form) {
    case RealForm::Fixed:
        fixed(out, m, negative, field.w, field.d, scale, plus, 0);
        break;
    case RealForm::Exponent:
    case RealForm::DExponent:
        exponentForm(out, m, negative, field, scale, plus);
        break;
    case RealForm::General:
        general(out, m, negative, field, scale, plus);
        break;
    }
}

}  // namespace tamberly::fmt::edit
