// The sizes of the two servers' arrays and texts as our messages bound them:
// the engine entry's argument capacities and the light forecaster's array
// sizes. The protocol stands under both libraries and includes neither; the
// server hosts, which include both, check at compile time that these agree.
#pragma once

#include <cstdint>

namespace automation::bounds {

// The engine entry.
constexpr std::uint32_t kEngineFolder = 64;
constexpr std::uint32_t kObjectives = 3;
constexpr std::uint32_t kDataProperties = 8;
constexpr std::uint32_t kMaxSeries = 150;
constexpr std::uint32_t kMaxObservations = 10000;
constexpr std::uint32_t kMaxRetained = 52;
constexpr std::uint32_t kMaxForecasts = 600;
constexpr std::uint32_t kRetainedValues = kMaxSeries * kMaxRetained;
constexpr std::uint32_t kCounts = 20;
constexpr std::uint32_t kModelLines = 2250;
constexpr std::uint32_t kEquationLines = 400;
constexpr std::uint32_t kForecastValues = 1800;
constexpr std::uint32_t kFittedValues = kMaxObservations + kMaxRetained + kMaxForecasts;
constexpr std::uint32_t kInterventionValues = 745;
constexpr std::uint32_t kStatistics = 20;

// The light forecaster.
constexpr std::uint32_t kLiteFolder = 255;
constexpr std::uint32_t kLiteModelLines = 1500;
constexpr std::uint32_t kLiteHistoryValues = 1500000;
constexpr std::uint32_t kLiteFutureValues = 90000;
constexpr std::uint32_t kLiteForecasts = 1800;
constexpr std::int16_t kLiteNoFolder = 2184;  // its status for a run folder it cannot enter

}  // namespace automation::bounds
