// Free-form (list-directed) output and input.
#include <charconv>

#include "engine/core/format.h"
#include "engine/core/format_input.h"

namespace tamberly::fmt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return isBlank(c) || c == ',' || c == '/'; }

// One value of free-form input and the number of targets it serves.
struct ListValue {
    enum class Kind { Value, Null, Slash, End, Bad };
    Kind kind = Kind::Value;
    std::string text;    // the token, quotes removed
    bool quoted = false; // the token stood in quotes
    long long count = 1; // "n*" before it
};

ListValue marker(ListValue::Kind kind) {
    ListValue v;
    v.kind = kind;
    return v;
}

// Cuts the records into values. Blanks, a comma, or a comma with blanks
// around it separate values, and the end of a record counts as a blank;
// a comma at the start, or right after another, marks a null value.
class ListScanner {
public:
    explicit ListScanner(const NextRecord& next) : next_(next) {}

    // A comma gives a null value only when none of the values since the last comma has used it up,
    // which nullOnComma_ records across record ends as well. ",5,,7" gives null, 5, null, 7: the
    // comma after the 5 merely separates.
    ListValue next() {
        for (;;) {
            if (!haveRecord_) {
                if (!next_(record_)) return marker(ListValue::Kind::End);
                haveRecord_ = true;
                at_ = 0;
            }
            while (at_ < record_.size() && isBlank(record_[at_])) ++at_;
            if (at_ >= record_.size()) {
                haveRecord_ = false;
                continue;
            }
            const char c = record_[at_];
            // The slash is not stepped over, so a further call would return Slash again.
            if (c == '/') return marker(ListValue::Kind::Slash);
            if (c == ',') {
                ++at_;
                if (nullOnComma_) return marker(ListValue::Kind::Null);
                nullOnComma_ = true;
                continue;
            }
            nullOnComma_ = false;
            return token();
        }
    }

private:
    const NextRecord& next_;
    std::string record_;
    std::size_t at_ = 0;
    bool haveRecord_ = false;
    bool nullOnComma_ = true;

    ListValue token() {
        ListValue v;
        // Digits are a repeat count only when a star follows them directly: "3*7" is the value 7
        // three times, while "37" is an ordinary token. "3*" before a separator or the record's
        // end is three null values.
        std::size_t j = at_;
        while (j < record_.size() && record_[j] >= '0' && record_[j] <= '9') ++j;
        if (j > at_ && j < record_.size() && record_[j] == '*') {
            auto res = std::from_chars(record_.data() + at_, record_.data() + j, v.count);
            // A count too large for long long and a count of zero are both bad values.
            if (res.ec != std::errc() || v.count < 1) return marker(ListValue::Kind::Bad);
            at_ = j + 1;
            if (at_ >= record_.size() || isSeparator(record_[at_])) {
                v.kind = ListValue::Kind::Null;
                return v;
            }
        }
        const char quote = record_[at_];
        if (quote == '\'' || quote == '"') {
            v.quoted = true;
            ++at_;
            // A doubled quote stands for one. Quoted text does not run on into the next record; it
            // ends with this one at the latest.
            while (at_ < record_.size()) {
                const char c = record_[at_++];
                if (c == quote) {
                    if (at_ < record_.size() && record_[at_] == quote) {
                        ++at_;
                    } else {
                        break;
                    }
                }
                v.text.push_back(c);
            }
            return v;
        }
        const std::size_t start = at_;
        while (at_ < record_.size() && !isSeparator(record_[at_])) ++at_;
        v.text.assign(record_, start, at_ - start);
        return v;
    }
};

// A string target takes the token as it is, but quoted text never goes into a number. integerLimit
// is 0 for targets that are not integers, which sends those on to the real conversions.
bool storeToken(const ListValue& v, const Target& t) {
    if (auto p = std::get_if<std::string*>(&t)) {
        **p = v.text;
        return true;
    }
    if (v.quoted) return false;
    if (const unsigned long long limit = input::integerLimit(t)) {
        long long x = 0;
        return input::integerToken(v.text, limit, x) && input::storeWhole(x, t);
    }
    if (auto p = std::get_if<float*>(&t)) return input::realToken(v.text, **p);
    return input::realToken(v.text, *std::get<double*>(t));
}

}  // namespace

void appendListReal(std::string& out, double value) {
    char buf[32];
    buf[0] = ' ';
    // Without a precision to_chars writes the shortest text that reads back as the same double.
    // That is at most 24 characters, so the buffer holds it with its leading blank.
    out.append(buf, std::to_chars(buf + 1, buf + sizeof buf, value).ptr);
}

std::string listWrite(Items items) {
    std::string out;
    char buf[32];
    for (const Value& item : items) {
        if (auto d = std::get_if<double>(&item.v)) {
            appendListReal(out, *d);
            continue;
        }
        out.push_back(' ');
        if (auto s = std::get_if<std::string>(&item.v)) out += *s;
        else out.append(buf, std::to_chars(buf, buf + sizeof buf, std::get<long long>(item.v)).ptr);
    }
    return out;
}

// Even without targets one record is read. On an error, targets filled before it keep their new
// values. The scanner lives for one call, so the unused rest of its last record is dropped.
ReadStatus listRead(const NextRecord& next, const std::vector<Target>& targets) {
    if (targets.empty()) {
        std::string record;
        return next(record) ? ReadStatus::Ok : ReadStatus::End;
    }
    ListScanner scanner(next);
    std::size_t filled = 0;
    while (filled < targets.size()) {
        const ListValue v = scanner.next();
        switch (v.kind) {
        case ListValue::Kind::End: return ReadStatus::End;
        // A slash ends the read successfully, and the targets not yet reached keep what they held.
        case ListValue::Kind::Slash: return ReadStatus::Ok;
        case ListValue::Kind::Bad: return ReadStatus::Error;
        default: break;
        }
        // A count may exceed the targets left: "4*1.5" with two targets fills both and stops. Null
        // values advance over their targets without touching them.
        for (long long k = 0; k < v.count && filled < targets.size(); ++k, ++filled) {
            if (v.kind == ListValue::Kind::Value && !storeToken(v, targets[filled])) return ReadStatus::Error;
        }
    }
    return ReadStatus::Ok;
}

ReadStatus listRead(std::string_view record, const std::vector<Target>& targets) {
    // The temporary NextRecord lives until the call returns, which the scanner's reference to it
    // relies on.
    return listRead(input::onlyRecord(record), targets);
}

// A short way for a record with one number in the form appendListReal gives finite values. False
// does not mean a bad record: "+1", ".5", "1E3" and "2*3" are refused here too, and `value` is
// then untouched.
bool plainListReal(std::string_view record, double& value) {
    const std::size_t n = record.size();
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < n && record[i] >= '0' && record[i] <= '9') ++i;
        return i - from;
    };
    while (i < n && record[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < n && record[i] == '-') ++i;
    if (digits() == 0) return false;
    if (i < n && record[i] == '.') {
        ++i;
        if (digits() == 0) return false;
    }
    if (i < n && record[i] == 'e') {
        ++i;
        if (i < n && (record[i] == '+' || record[i] == '-')) ++i;
        // Longer exponents are the long way's to judge (it refuses 10000 and over).
        const std::size_t places = digits();
        if (places == 0 || places > 4) return false;
    }
    const std::size_t end = i;
    while (i < n && record[i] == ' ') ++i;
    if (i != n) return false;
    // Out of range (overflow, and underflow where the library reports it) is
    // left to the long way too: it gives the infinity or zero of its own.
    double v = 0.0;
    // from_chars does not skip leading blanks, so it is given just the span from start to end, and
    // it must use up the whole of it.
    const auto res = std::from_chars(record.data() + start, record.data() + end, v);
    if (res.ec != std::errc() || res.ptr != record.data() + end) return false;
    value = v;
    return true;
}

}  // namespace tamberly::fmt
