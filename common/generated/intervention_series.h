// Intervention series: deterministic inputs that are 0 except at the
// periods chosen. Periods count from 1, the first historical observation;
// future and retained rows go on from the last observation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vxgen {

enum class InterventionKind { Level, Pulse, SeasonalPulse, Trend };

// The dialog caption's text before the output series' name, and the name
// prefix of the series ("IIL" ...).
std::string_view interventionCaption(InterventionKind kind);
std::string_view interventionPrefix(InterventionKind kind);

// The kind whose caption text followed by `output` is `caption`.
std::optional<InterventionKind> interventionKindOf(std::string_view caption, std::string_view output);

// A pulse and a seasonal pulse end where they start.
bool hasEnd(InterventionKind kind);

// The series' name: prefix, the start index in five digits, the output
// series' name in capitals.
std::string interventionName(InterventionKind kind, int start, std::string_view output);

// The value at period t of a series from s to e (the seasonal pulse repeats
// every `seasonality` periods from s and has no end).
double interventionValue(InterventionKind kind, int t, int s, int e, int seasonality);

}  // namespace vxgen
