// The messages between a server proxy and its host process: one request
// with the members the caller set, one result with the members it reads
// back. The format is our own and versioned:
//
//   "VXAS"  u16 version  u16 kind  u32 body length  body
//   body:   u16 member count, then per member u16 id, u8 type, u32 count, data
//
// All integers little-endian; reals as IEEE-754 bits; a text as u32 length
// and its bytes. Every read is checked against the member table of the
// message's server, so a malformed or truncated message is refused and
// never read past its end.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace automation::wire {

constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 12;

enum class Kind : std::uint16_t { EngineRun = 1, EngineResult = 2, LiteRun = 3, LiteResult = 4 };

using Int16s = std::vector<std::int16_t>;
using Reals = std::vector<double>;
using Texts = std::vector<std::string>;
using Value = std::variant<std::int16_t, bool, std::string, Int16s, Reals, Texts>;

// The type tag of each alternative of Value, in the same order.
enum class Type : std::uint8_t { Int16 = 0, Boolean = 1, Text = 2, Int16Array = 3, RealArray = 4, TextArray = 5 };

struct Message {
    Kind kind = Kind::EngineRun;
    std::map<std::uint16_t, Value> members;  // by member id
};

// Elements of an array value; 1 for a single value.
std::uint32_t elementCount(const Value& value);

std::string encode(const Message& message);

enum class ReadStatus { Complete, NeedMore, Malformed };

struct ReadResult {
    ReadStatus status = ReadStatus::NeedMore;
    Message message;        // when Complete
    std::size_t used = 0;   // bytes of the message, when Complete
    std::string error;      // when Malformed
};

// Reads the message at the start of `bytes`; NeedMore while it is incomplete.
ReadResult decode(std::string_view bytes);

// Reads `bytes` as exactly one whole message: a short one is refused as
// truncated, trailing bytes as malformed.
ReadResult decodeWhole(std::string_view bytes);

}  // namespace automation::wire
