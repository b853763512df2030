/*
 * Turns a Message into bytes and back, and refuses input that does not fit the format. encode
 * writes the members through Writer and Put into a body, then puts the header with the body's
 * length in front. decode checks the header, asks for more bytes while the body is incomplete,
 * then reads member by member through a Reader confined to that body. Each member is checked
 * against memberRule before readValue reads its data. decodeWhole adds the demand that nothing is
 * missing or left over.
 */
#include "platform/automation/protocol/wire_message.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/automation/protocol/server_members.h"

namespace automation::wire {

namespace {

// Four characters without a terminating zero, so sizeof gives 4 and the array must be handled with
// a length, not as a C string.
constexpr char kMagic[4] = {'V', 'X', 'A', 'S'};
// The largest body the member bounds allow, with room for the framing.
constexpr std::uint32_t kLongestBody = 64u * 1024u * 1024u;

// The wire is little-endian, and arrays of numbers go over it as they lie
// in memory (a problem set's values are most of a request).
static_assert(std::endian::native == std::endian::little);

class Writer {
public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void text(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    template <typename T>
    void elements(const std::vector<T>& a) {
        if (a.empty()) return;  // an empty vector's data() may be null
        out_.append(reinterpret_cast<const char*>(a.data()), a.size() * sizeof(T));
    }
    std::string& bytes() { return out_; }

private:
    // Low byte first, whatever the width: 0x0102 with n = 2 goes out as 02 01. The buffer limits n
    // to 8.
    void little(std::uint64_t v, int n) {
        char b[8];
        for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        out_.append(b, static_cast<std::size_t>(n));
    }
    std::string out_;
};

// Reads from a bounded span; every read tests the bytes left first.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool u8(std::uint8_t& v) { return little(v, 1); }
    bool u16(std::uint16_t& v) { return little(v, 2); }
    bool u32(std::uint32_t& v) { return little(v, 4); }
    bool u64(std::uint64_t& v) { return little(v, 8); }
    bool text(std::string& s, std::uint32_t longest) {
        std::uint32_t n = 0;
        // The length is compared with the bytes left rather than added to at_, so a huge n cannot
        // overflow the test. at_ stays within the input, so the subtraction cannot wrap.
        if (!u32(n) || n > longest || n > in_.size() - at_) return false;
        s.assign(in_.substr(at_, n));
        at_ += n;
        return true;
    }
    // Fills `a`, sized by the caller.
    template <typename T>
    bool elements(std::vector<T>& a) {
        const std::size_t n = a.size() * sizeof(T);
        if (left() < n) return false;
        if (n == 0) return true;  // an empty vector's data() may be null
        std::memcpy(a.data(), in_.data() + at_, n);
        at_ += n;
        return true;
    }
    std::size_t left() const { return in_.size() - at_; }

private:
    template <typename T>
    bool little(T& v, std::size_t n) {
        if (left() < n) return false;
        std::uint64_t x = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
        // higher bytes of x.
        for (std::size_t i = 0; i < n; ++i) x |= std::uint64_t{static_cast<unsigned char>(in_[at_ + i])} << (8 * i);
        at_ += n;
        v = static_cast<T>(x);
        return true;
    }
    std::string_view in_;
    std::size_t at_ = 0;
};

// The visitor that writes a value's data by its type. It writes no element count for arrays, since
// encode has already put that in the member header; the lines of a text array still carry their
// own lengths.
struct Put {
    Writer& w;
    void operator()(std::int16_t x) const { w.u16(static_cast<std::uint16_t>(x)); }
    void operator()(bool x) const { w.u8(x ? 1 : 0); }
    void operator()(const std::string& s) const { w.text(s); }
    void operator()(const Int16s& a) const { w.elements(a); }
    void operator()(const Reals& a) const { w.elements(a); }
    void operator()(const Texts& a) const {
        for (const std::string& s : a) w.text(s);
    }
};

// Reads one member's data after its header. The count is tested against the rule and the bytes
// left before a vector is sized by it. On failure `error` says why and `out` is not assigned.
bool readValue(Reader& r, Type type, std::uint32_t count, const MemberRule& rule, Value& out, std::string& error) {
    const bool array = type == Type::Int16Array || type == Type::RealArray || type == Type::TextArray;
    if (!array && count != 1) {
        error = "a single value with a count of " + std::to_string(count);
        return false;
    }
    if (array && count > rule.bound) {
        error = std::to_string(count) + " elements, more than the " + std::to_string(rule.bound) + " it holds";
        return false;
    }
    // The smallest size of the elements, so that a huge count cannot make us allocate.
    const std::size_t least = type == Type::RealArray ? 8 : type == Type::Int16Array ? 2 : type == Type::TextArray ? 4 : 1;
    // A count of 1,000,000 reals needs 8,000,000 bytes still unread. For a text array this proves
    // room for the 4-byte lengths alone, so r.text tests every line again.
    if (array && std::size_t{count} * least > r.left()) {
        error = "elements past the end of the message";
        return false;
    }
    const std::string shortRead = "a value cut short";
    switch (type) {
    case Type::Int16: {
        std::uint16_t x = 0;
        // The comma operator sets the error and then yields false as the return value; the returns
        // below do the same.
        if (!r.u16(x)) return error = shortRead, false;
        out = static_cast<std::int16_t>(x);
        return true;
    }
    case Type::Boolean: {
        std::uint8_t x = 0;
        if (!r.u8(x) || x > 1) return error = "a Boolean that is neither 0 nor 1", false;
        out = x == 1;
        return true;
    }
    case Type::Text: {
        std::string s;
        // A single text is limited by its own rule, while the lines of a text array share
        // kLongestLine because their rule's bound counts lines.
        if (!r.text(s, rule.bound)) return error = "a text too long or cut short", false;
        out = std::move(s);
        return true;
    }
    case Type::Int16Array: {
        // The vector must have its final size first, as elements takes the number of bytes to copy
        // from it.
        Int16s a(count);
        if (!r.elements(a)) return error = shortRead, false;
        out = std::move(a);
        return true;
    }
    case Type::RealArray: {
        Reals a(count);
        if (!r.elements(a)) return error = shortRead, false;
        out = std::move(a);
        return true;
    }
    case Type::TextArray: {
        Texts a(count);
        for (auto& s : a)
            if (!r.text(s, kLongestLine)) return error = "a line too long or cut short", false;
        out = std::move(a);
        return true;
    }
    }
    error = "an unknown type";
    return false;
}

// Must follow the Kind enum: decode casts the number to Kind on the strength of this test.
bool knownKind(std::uint16_t k) { return k >= 1 && k <= 4; }

bool isResult(Kind k) { return k == Kind::EngineResult || k == Kind::LiteResult; }

// Starts from a fresh result, so members read before the fault do not reach the caller.
ReadResult malformed(std::string error) {
    ReadResult r;
    r.status = ReadStatus::Malformed;
    r.error = std::move(error);
    return r;
}

}  // namespace

std::uint32_t elementCount(const Value& v) {
    if (const auto* a = std::get_if<Int16s>(&v)) return static_cast<std::uint32_t>(a->size());
    if (const auto* a = std::get_if<Reals>(&v)) return static_cast<std::uint32_t>(a->size());
    if (const auto* a = std::get_if<Texts>(&v)) return static_cast<std::uint32_t>(a->size());
    return 1;
}

// The body is built first because the header in front of it states its length.
std::string encode(const Message& message) {
    Writer body;
    body.u16(static_cast<std::uint16_t>(message.members.size()));
    for (const auto& [id, value] : message.members) {
        body.u16(id);
        // The variant's index serves as the type tag, which holds only while Type lists its values
        // in the order of Value's alternatives.
        body.u8(static_cast<std::uint8_t>(value.index()));
        body.u32(elementCount(value));
        std::visit(Put{body}, value);
    }
    Writer out;
    out.bytes().append(kMagic, sizeof kMagic);
    out.u16(kVersion);
    out.u16(static_cast<std::uint16_t>(message.kind));
    out.u32(static_cast<std::uint32_t>(body.bytes().size()));
    out.bytes() += body.bytes();
    return std::move(out.bytes());
}

// The result starts as NeedMore, so a plain `return result` before the body is read means that
// more bytes are needed.
ReadResult decode(std::string_view bytes) {
    ReadResult result;
    if (bytes.empty()) return result;
    if (bytes.size() < kHeaderSize) {
        // A wrong start is refused as soon as it is seen.
        if (std::memcmp(bytes.data(), kMagic, std::min(bytes.size(), sizeof kMagic)) != 0)
            return malformed("not a server message");
        return result;
    }
    Reader header(bytes);
    std::uint32_t magic = 0, length = 0;
    std::uint16_t version = 0, kind = 0;
    // These four reads cannot fail: 4 + 2 + 2 + 4 bytes make up the 12 of kHeaderSize, tested
    // above. The number read into `magic` just moves the reader on; the comparison below uses the
    // raw bytes.
    header.u32(magic);
    header.u16(version);
    header.u16(kind);
    header.u32(length);
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return malformed("not a server message");
    if (version != kVersion) return malformed("message version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
    if (!knownKind(kind)) return malformed("unknown message kind " + std::to_string(kind));
    // Tested before the wait for the body, or a false length would keep the caller collecting up
    // to 4 GB.
    if (length > kLongestBody) return malformed("a body of " + std::to_string(length) + " bytes");
    if (bytes.size() - kHeaderSize < length) return result;

    result.message.kind = static_cast<Kind>(kind);
    // The reader sees this body alone, so a member with a wrong count cannot eat into the next
    // message in `bytes`.
    Reader body(bytes.substr(kHeaderSize, length));
    std::uint16_t members = 0;
    if (!body.u16(members)) return malformed("no member count");
    for (std::uint16_t i = 0; i < members; ++i) {
        std::uint16_t id = 0;
        std::uint8_t type = 0;
        std::uint32_t count = 0;
        if (!body.u16(id) || !body.u8(type) || !body.u32(count)) return malformed("a member header cut short");
        const auto rule = memberRule(result.message.kind, id);
        if (!rule) return malformed("unknown member " + std::to_string(id));
        const std::string name(rule->name);
        if (type != static_cast<std::uint8_t>(rule->type)) return malformed(name + " of the wrong type");
        if (rule->result && !isResult(result.message.kind)) return malformed(name + " in a run request");
        if (result.message.members.count(id)) return malformed(name + " twice");
        Value value;
        std::string error;
        if (!readValue(body, rule->type, count, *rule, value, error)) return malformed(name + ": " + error);
        result.message.members.emplace(id, std::move(value));
    }
    // The member count and the stated length must agree; a body longer than its members is refused
    // rather than skipped.
    if (body.left() != 0) return malformed("bytes after the last member");
    result.status = ReadStatus::Complete;
    // Tells the caller where the next message starts. A message without members has a body of 2
    // bytes, so 14 are used.
    result.used = kHeaderSize + length;
    return result;
}

// For callers that hold the complete input, where waiting makes no sense: NeedMore becomes an
// error, and so does a message that ends before the input does.
ReadResult decodeWhole(std::string_view bytes) {
    ReadResult r = decode(bytes);
    if (r.status == ReadStatus::NeedMore) return malformed("truncated message");
    if (r.status == ReadStatus::Complete && r.used != bytes.size()) return malformed("bytes after the message");
    return r;
}

}  // namespace automation::wire
