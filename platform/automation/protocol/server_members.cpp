/*
 * Tells the decoder which members a message may carry, with their type and size, from two constant
 * tables, one per server. memberRule picks the table by message kind, so a run request and its
 * result share one, and find then looks the id up in it. The answer is a copy of the rule, or
 * nothing for an id the table lacks. The tables are fixed at compile time, so a lookup changes no
 * state.
 */
#include "platform/automation/protocol/server_members.h"

#include <array>

#include "platform/automation/protocol/member_bounds.h"

namespace automation {

namespace {

using wire::Type;

struct Entry {
    std::uint16_t id;
    MemberRule rule;
};

// One value for each fitted-value slot of each series, as the array goes over the wire flat and
// its bound counts elements, not rows.
constexpr std::uint32_t kHistoryValues = bounds::kFittedValues * bounds::kMaxSeries;
constexpr std::uint32_t kFutureValues = bounds::kMaxForecasts * bounds::kMaxSeries;

template <typename M>
constexpr std::uint16_t id(M m) { return static_cast<std::uint16_t>(m); }

// The bound is 0 for Int16 and Boolean rows because readValue demands a count of 1 for them and
// does not look at it. ReturnCode is the one row marked as a result, so a run request that carries
// it is refused.
constexpr std::array kEngine{
    Entry{id(EngineMember::EquationLines), {"EquationLines", Type::TextArray, bounds::kEquationLines, false}},
    Entry{id(EngineMember::Statistics), {"Statistics", Type::RealArray, bounds::kStatistics, false}},
    Entry{id(EngineMember::ModelP), {"ModelP", Type::Int16Array, bounds::kCounts, false}},
    Entry{id(EngineMember::AdjustedValues), {"AdjustedValues", Type::RealArray, bounds::kMaxObservations, false}},
    Entry{id(EngineMember::RetData), {"RetData", Type::RealArray, bounds::kRetainedValues, false}},
    Entry{id(EngineMember::DataType), {"DataType", Type::Int16Array, bounds::kMaxSeries, false}},
    Entry{id(EngineMember::ReturnCode), {"ReturnCode", Type::Int16, 0, true}},
    Entry{id(EngineMember::Objectives), {"Objectives", Type::Int16Array, bounds::kObjectives, false}},
    Entry{id(EngineMember::RunFolder), {"RunFolder", Type::Text, kLongestLine, false}},
    Entry{id(EngineMember::Xinterv), {"Xinterv", Type::RealArray, bounds::kInterventionValues, false}},
    Entry{id(EngineMember::Residuals), {"Residuals", Type::RealArray, bounds::kFittedValues, false}},
    Entry{id(EngineMember::FittedValues), {"FittedValues", Type::RealArray, bounds::kFittedValues, false}},
    Entry{id(EngineMember::Forecasts), {"Forecasts", Type::RealArray, bounds::kForecastValues, false}},
    Entry{id(EngineMember::ModelLines), {"ModelLines", Type::TextArray, bounds::kModelLines, false}},
    Entry{id(EngineMember::FutData), {"FutData", Type::RealArray, kFutureValues, false}},
    Entry{id(EngineMember::HistData), {"HistData", Type::RealArray, kHistoryValues, false}},
    Entry{id(EngineMember::DataName), {"DataName", Type::TextArray, bounds::kMaxSeries, false}},
    Entry{id(EngineMember::DataProp), {"DataProp", Type::Int16Array, bounds::kDataProperties, false}},
    Entry{id(EngineMember::LargeEngine), {"LargeEngine", Type::Boolean, 0, false}},
    Entry{id(EngineMember::Caller), {"Caller", Type::Int16, 0, false}},
    Entry{id(EngineMember::HistoryRows), {"HistoryRows", Type::Int16, 0, false}},
};

// Ids are numbered per server: 2 is Statistics in the table above but ModelP here. An id therefore
// means nothing without the message kind.
constexpr std::array kLite{
    Entry{id(LiteMember::ModelP), {"ModelP", Type::Int16Array, 20, false}},
    Entry{id(LiteMember::ReturnCode), {"ReturnCode", Type::Int16, 0, true}},
    Entry{id(LiteMember::RunFolder), {"RunFolder", Type::Text, kLongestLine, false}},
    Entry{id(LiteMember::Forecasts), {"Forecasts", Type::RealArray, bounds::kLiteForecasts, false}},
    Entry{id(LiteMember::Model), {"Model", Type::TextArray, bounds::kLiteModelLines, false}},
    Entry{id(LiteMember::FutData), {"FutData", Type::RealArray, bounds::kLiteFutureValues, false}},
    Entry{id(LiteMember::HistData), {"HistData", Type::RealArray, bounds::kLiteHistoryValues, false}},
    Entry{id(LiteMember::Caller), {"Caller", Type::Int16, 0, false}},
};

// A linear scan in which the first match wins, so an id must stand in a table once. The copied
// rule's name views a string literal and stays valid after the call.
template <typename Table>
std::optional<MemberRule> find(const Table& table, std::uint16_t member) {
    for (const Entry& e : table)
        if (e.id == member) return e.rule;
    return std::nullopt;
}

}  // namespace

std::optional<MemberRule> memberRule(wire::Kind kind, std::uint16_t member) {
    // There is no default case, which lets a compiler warn when a new kind is left out. A value
    // outside the enum falls through to the empty answer.
    switch (kind) {
    case wire::Kind::EngineRun:
    case wire::Kind::EngineResult: return find(kEngine, member);
    case wire::Kind::LiteRun:
    case wire::Kind::LiteResult: return find(kLite, member);
    }
    return std::nullopt;
}

}  // namespace automation
