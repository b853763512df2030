// The members of the two automation servers, with the ids our messages
// carry (their place in the server's interface), their types and bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/automation/protocol/wire_message.h"

namespace automation {

enum class EngineMember : std::uint16_t {
    EquationLines = 1, Statistics = 2, ModelP = 3, AdjustedValues = 4, RetData = 5, DataType = 6,
    ReturnCode = 8, Objectives = 9, RunFolder = 11, Xinterv = 14, Residuals = 15, FittedValues = 16,
    Forecasts = 17, ModelLines = 18, FutData = 19, HistData = 20, DataName = 21, DataProp = 22,
    LargeEngine = 25, Caller = 28, HistoryRows = 29,
};

enum class LiteMember : std::uint16_t {
    ModelP = 2, ReturnCode = 3, RunFolder = 4, Forecasts = 6, Model = 7, FutData = 9, HistData = 10,
    Caller = 14,
};

struct MemberRule {
    std::string_view name;
    wire::Type type;
    std::uint32_t bound;  // most elements of an array, most characters of a text
    bool result;          // the server sets it: it may travel only in a result
};

// The rule of member `id` in messages of `kind`; none for a member the
// kind's server does not have.
std::optional<MemberRule> memberRule(wire::Kind kind, std::uint16_t id);

// The longest text of a text array element.
constexpr std::uint32_t kLongestLine = 4096;

}  // namespace automation
