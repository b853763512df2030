// The proxy/host messages on their own: every member of both servers at
// its bounds, and what a reader must refuse.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/automation/protocol/server_members.h"
#include "platform/automation/protocol/wire_message.h"

namespace {

using namespace automation;
using namespace automation::wire;

// A value of the member's type at its bound, with values that a byte
// order, sign or width fault would change.
Value atBound(const MemberRule& rule, std::uint16_t id) {
    switch (rule.type) {
    // Close to the lowest 16-bit value and different for each member: id 5 gives -32763. Two
    // members swapped on the way would show.
    case Type::Int16: return static_cast<std::int16_t>(-32768 + id);
    case Type::Boolean: return true;
    case Type::Text: return std::string(rule.bound, 'x');
    case Type::Int16Array: {
        Int16s a(rule.bound);
        // The elements begin 32767, -32767, 32765, -32765, so neighbours differ in sign and in
        // both bytes. The sum is unsigned, and the cast brings it back into 16 bits.
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int16_t>(i % 2 ? -32768 + i : 32767 - i);
        return a;
    }
    case Type::RealArray: {
        Reals a(rule.bound);
        // One third fills the whole mantissa and the sign alternates, so a narrower type or a lost
        // sign bit changes the value.
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = (i % 2 ? -1.0 : 1.0) * (1.0 / 3.0 + static_cast<double>(i) * 1e10);
        // Negative zero equals 0.0 under ==, so a lost sign here is seen only by a comparison of
        // bits.
        a.front() = -0.0;
        // The smallest positive double, which becomes 0 where subnormal numbers are flushed.
        a.back() = std::numeric_limits<double>::denorm_min();
        return a;
    }
    case Type::TextArray: {
        Texts a(rule.bound);
        // Up to 79 trailing blanks, which must survive as part of the line.
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = "line " + std::to_string(i + 1) + std::string(i % 80, ' ');
        // The longest line allowed, made of a byte above 127, so a sign extension or a character
        // conversion would alter it. The empty last line covers the other end.
        a.front() = std::string(kLongestLine, '\xE9');
        a.back() = "";
        return a;
    }
    }
    return {};
}

// Every member the kind may carry, each at its bound.
Message fullMessage(Kind kind) {
    Message m;
    m.kind = kind;
    const bool result = kind == Kind::EngineResult || kind == Kind::LiteResult;
    // Tries ids 0 to 63 and skips those for which memberRule has no rule. A member with an id of
    // 64 or more would not be covered until this limit is raised, here and in the test of empty
    // arrays.
    for (std::uint16_t id = 0; id < 64; ++id) {
        const auto rule = memberRule(kind, id);
        // Members that belong to results stay out of run requests, since the reader refuses them
        // there, as it does a ReturnCode.
        if (rule && (result || !rule->result)) m.members.emplace(id, atBound(*rule, id));
    }
    return m;
}

// Compares reals by their bits and everything else by ==. The type check comes first because
// std::get would throw if b held another alternative.
bool sameBits(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<Reals>(&a)) {
        const auto& y = std::get<Reals>(b);
        if (x->size() != y.size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (std::bit_cast<std::uint64_t>((*x)[i]) != std::bit_cast<std::uint64_t>(y[i])) return false;
        return true;
    }
    return a == b;
}

class EveryKind : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryKind, EveryMemberRoundTripsAtItsBound) {
    const Message sent = fullMessage(GetParam());
    const ReadResult got = decodeWhole(encode(sent));
    ASSERT_EQ(got.status, ReadStatus::Complete) << got.error;
    EXPECT_EQ(got.message.kind, sent.kind);
    // Equal counts, together with every sent id being found below, mean that no member was added
    // or lost.
    ASSERT_EQ(got.message.members.size(), sent.members.size());
    for (const auto& [id, value] : sent.members) {
        ASSERT_TRUE(got.message.members.count(id)) << memberRule(sent.kind, id)->name;
        EXPECT_TRUE(sameBits(got.message.members.at(id), value)) << memberRule(sent.kind, id)->name;
    }
}

// A univariate set sends its future and retained values as arrays of no
// element, and a result may hold none: every array member, empty.
TEST_P(EveryKind, EveryArrayMemberRoundTripsEmpty) {
    Message sent;
    sent.kind = GetParam();
    const bool result = sent.kind == Kind::EngineResult || sent.kind == Kind::LiteResult;
    for (std::uint16_t id = 0; id < 64; ++id) {
        const auto rule = memberRule(sent.kind, id);
        if (!rule || (rule->result && !result)) continue;
        if (rule->type == Type::Int16Array) sent.members.emplace(id, Int16s{});
        if (rule->type == Type::RealArray) sent.members.emplace(id, Reals{});
        if (rule->type == Type::TextArray) sent.members.emplace(id, Texts{});
    }
    // Without this, a kind for which the loop found no array member would pass with nothing
    // tested.
    ASSERT_FALSE(sent.members.empty());
    const ReadResult got = decodeWhole(encode(sent));
    ASSERT_EQ(got.status, ReadStatus::Complete) << got.error;
    EXPECT_EQ(got.message.members, sent.members);
}

INSTANTIATE_TEST_SUITE_P(Servers, EveryKind,
                         ::testing::Values(Kind::EngineRun, Kind::EngineResult, Kind::LiteRun, Kind::LiteResult));

// The bytes a peer reads: each array element little-endian, one after another.
TEST(WireMessage, ArraysGoOutElementByElementLittleEndian) {
    // After the header and the two-byte member count, each member has 7 bytes of its own header:
    // id 2, type 1, count 4. The first one's data therefore starts at 7, and with 4 bytes of data
    // the second member starts at 11.
    Message m;
    m.kind = Kind::EngineRun;
    m.members.emplace(1, Int16s{1, -2});
    m.members.emplace(2, Reals{1.5});
    const std::string bytes = encode(m);
    // member count 2; each member: id 2, type 1, count 4, elements
    const std::string body = bytes.substr(kHeaderSize + 2);
    // -2 is FFFE in 16 bits and goes out as FE FF. The lengths are given because a string built
    // from the literal alone would stop at its first zero byte.
    EXPECT_EQ(body.substr(7, 4), std::string("\x01\x00\xFE\xFF", 4));
    // 1.5 is 3FF8 followed by zeros in hexadecimal, so its two telling bytes come last.
    EXPECT_EQ(body.substr(11 + 7, 8), std::string("\0\0\0\0\0\0\xF8\x3F", 8));
    EXPECT_EQ(body.size(), 11u + 15u);
}

TEST(WireMessage, EngineBoundsHoldTheLargestWorkbenchRun) {
    // 150 series of 10,000 observations with 600 forecasts; 600 future values
    // of every series; the forecasts with both limit blocks.
    const struct {
        EngineMember member;
        std::uint32_t elements;
    } cases[] = {
        {EngineMember::HistData, (10000 + 600) * 150}, {EngineMember::FutData, 600 * 150},
        {EngineMember::DataName, 150},                 {EngineMember::DataType, 150},
        {EngineMember::Forecasts, 1800},               {EngineMember::ModelLines, 2250},
        {EngineMember::EquationLines, 400},            {EngineMember::AdjustedValues, 10000},
        {EngineMember::Xinterv, 745},                  {EngineMember::RetData, 52 * 150},
    };
    for (const auto& c : cases) {
        const auto rule = memberRule(Kind::EngineRun, static_cast<std::uint16_t>(c.member));
        ASSERT_TRUE(rule);
        // The rule may allow more than the largest run needs, but not less.
        EXPECT_GE(rule->bound, c.elements) << rule->name;
    }
}

TEST(WireMessage, EveryShortPrefixIsIncompleteAndRefusedAsWhole) {
    Message m;
    m.kind = Kind::LiteRun;
    m.members[static_cast<std::uint16_t>(LiteMember::RunFolder)] = std::string("/tmp/run");
    m.members[static_cast<std::uint16_t>(LiteMember::Forecasts)] = Reals{1.5, -2.5, 3.25};
    m.members[static_cast<std::uint16_t>(LiteMember::Model)] = Texts{"a", "bc"};
    const std::string bytes = encode(m);
    // Starts with no bytes at all and stops one byte before the full message. decode asks for
    // more, as bytes may still arrive, while decodeWhole knows that none will.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::string_view cut(bytes.data(), n);
        EXPECT_EQ(decode(cut).status, ReadStatus::NeedMore) << n;
        const ReadResult whole = decodeWhole(cut);
        EXPECT_EQ(whole.status, ReadStatus::Malformed) << n;
        EXPECT_EQ(whole.error, "truncated message") << n;
    }
    EXPECT_EQ(decodeWhole(bytes).status, ReadStatus::Complete);
    EXPECT_EQ(decodeWhole(bytes + "x").status, ReadStatus::Malformed);
}

// Bytes of a one-member engine request with the given member header and data.
std::string request(std::uint16_t id, Type type, std::uint32_t count, const std::string& data,
                    std::uint16_t version = kVersion, Kind kind = Kind::EngineRun) {
    // Writes the lowest byte first: 0x1234 in two bytes becomes 34 12.
    auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    // The count is written as given even where it disagrees with the data, while the body size in
    // the header is correct. A case thus spoils the member and leaves the frame intact.
    const std::string body = le(1, 2) + le(id, 2) + le(static_cast<std::uint8_t>(type), 1) + le(count, 4) + data;
    return "VXAS" + le(version, 2) + le(static_cast<std::uint16_t>(kind), 2) + le(body.size(), 4) + body;
}

TEST(WireMessage, MalformedMessagesAreRefusedWithTheReason) {
    const auto objectives = static_cast<std::uint16_t>(EngineMember::Objectives);
    const auto code = static_cast<std::uint16_t>(EngineMember::ReturnCode);
    const auto large = static_cast<std::uint16_t>(EngineMember::LargeEngine);
    const auto folder = static_cast<std::uint16_t>(EngineMember::RunFolder);
    const std::string two(2, '\0');
    std::string duplicate = request(objectives, Type::Int16Array, 1, two);
    {
        // The same member twice: a second header and value in the body.
        std::string body = duplicate.substr(kHeaderSize);
        // Sets the member count to 2 and repeats the 9 bytes after it, so the body grows from 11
        // to 20 bytes. The size field is rewritten to match; one byte is enough for 20.
        body[0] = 2;
        body += body.substr(2);
        duplicate = duplicate.substr(0, 8) + std::string{static_cast<char>(body.size()), 0, 0, 0} + body;
    }
    // Some cases claim more than they carry: the text gives a length of 2,147,483,647 with nothing
    // behind it, and HistData counts 1000 elements with 8 bytes of data.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"XXAS" + request(objectives, Type::Int16Array, 1, two).substr(4), "not a server message"},
        {"VXQ", "not a server message"},
        {request(objectives, Type::Int16Array, 1, two, 2), "message version 2, expected 1"},
        {request(objectives, Type::Int16Array, 1, two, kVersion, static_cast<Kind>(9)), "unknown message kind 9"},
        {request(7, Type::Int16, 1, two), "unknown member 7"},
        {request(objectives, Type::RealArray, 1, std::string(8, '\0')), "Objectives of the wrong type"},
        {request(objectives, Type::Int16Array, 4, std::string(8, '\0')), "Objectives: 4 elements, more than the 3 it holds"},
        {request(code, Type::Int16, 1, two), "ReturnCode in a run request"},
        {request(large, Type::Boolean, 1, std::string(1, '\2')), "LargeEngine: a Boolean that is neither 0 nor 1"},
        {request(large, Type::Boolean, 2, std::string(2, '\1')), "LargeEngine: a single value with a count of 2"},
        {request(folder, Type::Text, 1, std::string("\xFF\xFF\xFF\x7F", 4)), "RunFolder: a text too long or cut short"},
        {request(static_cast<std::uint16_t>(EngineMember::HistData), Type::RealArray, 1000, std::string(8, '\0')),
         "HistData: elements past the end of the message"},
        {request(objectives, Type::Int16Array, 1, two + "zz"), "bytes after the last member"},
        {duplicate, "Objectives twice"},
    };
    for (const auto& c : cases) {
        // Uses decode, so that a short input such as "VXQ" has to be refused at once instead of
        // being answered with NeedMore.
        const ReadResult r = decode(c.bytes);
        EXPECT_EQ(r.status, ReadStatus::Malformed) << c.reason;
        EXPECT_EQ(r.error, c.reason);
    }
}

TEST(WireMessage, CorruptedBytesNeverReadPastTheMessage) {
    // Every byte of a message set to values that hit counts, lengths and
    // tags; each read ends in a result, under the sanitizers too.
    Message m = fullMessage(Kind::LiteResult);
    // The history is dropped and the two other arrays shortened because each changed byte costs a
    // full decode. Below 20,000 bytes that is at most 11,428 of them.
    m.members.erase(static_cast<std::uint16_t>(LiteMember::HistData));
    m.members[static_cast<std::uint16_t>(LiteMember::Model)] = Texts{"model", "lines"};
    m.members[static_cast<std::uint16_t>(LiteMember::FutData)] = Reals{1, 2, 3};
    const std::string bytes = encode(m);
    ASSERT_LT(bytes.size(), 20000u);
    // A step of 7 has no common factor with the 8 bytes of a real, so the changes fall on
    // different bytes of successive elements.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        for (unsigned char v : {0x00, 0x01, 0x7F, 0xFF}) {
            std::string bad = bytes;
            bad[at] = static_cast<char>(v);
            const ReadResult r = decodeWhole(bad);
            // No status is demanded, because a changed value may still make a valid message. If it
            // is accepted, it must have been used to its last byte.
            if (r.status == ReadStatus::Complete) {
                EXPECT_EQ(r.used, bad.size());
            }
        }
    }
}

}  // namespace
