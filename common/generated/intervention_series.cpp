/*
 * Names intervention series and computes their values. One table holds the caption text and the
 * name prefix of the four kinds, and the lookups in both directions read it; the values come from
 * a function that keeps no state.
 */
#include "common/generated/intervention_series.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace vxgen {
namespace {

struct KindEntry {
    InterventionKind kind;
    std::string_view caption, prefix;
};

// The rows stand in the order of the enumerators, because entry() takes the enumerator's value as
// the index.
constexpr std::array<KindEntry, 4> kKinds{{
    {InterventionKind::Level, "Level Intervention Series for ", "IIL"},
    {InterventionKind::Pulse, "Pulse Intervention Series for ", "IIP"},
    {InterventionKind::SeasonalPulse, "Seasonal Pulse Intervention Series for ", "IIS"},
    {InterventionKind::Trend, "Trend Intervention Series for ", "IIT"},
}};

const KindEntry& entry(InterventionKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view interventionCaption(InterventionKind kind) { return entry(kind).caption; }
std::string_view interventionPrefix(InterventionKind kind) { return entry(kind).prefix; }

// Lengths are compared first, so nothing may stand between or after the two parts; the output name
// must agree in letter case too.
std::optional<InterventionKind> interventionKindOf(std::string_view caption, std::string_view output) {
    for (const KindEntry& e : kKinds)
        if (caption.size() == e.caption.size() + output.size() && caption.substr(0, e.caption.size()) == e.caption &&
            caption.substr(e.caption.size()) == output)
            return e.kind;
    return std::nullopt;
}

bool hasEnd(InterventionKind kind) { return kind == InterventionKind::Level || kind == InterventionKind::Trend; }

std::string interventionName(InterventionKind kind, int start, std::string_view output) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", start);
    std::string name = std::string(entry(kind).prefix) + digits;
    for (char c : output) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

double interventionValue(InterventionKind kind, int t, int s, int e, int seasonality) {
    switch (kind) {
        case InterventionKind::Level: return s <= t && t <= e ? 1 : 0;
        case InterventionKind::Pulse: return t == s ? 1 : 0;
        case InterventionKind::SeasonalPulse:
            if (t < s) return 0;
            // From s = 3 with seasonality 4, periods 3, 7 and 11 give 1; testing for a positive
            // seasonality first keeps the remainder from dividing by zero.
            return seasonality > 0 ? ((t - s) % seasonality == 0 ? 1 : 0) : (t == s ? 1 : 0);
        // A ramp that counts from 1: s = 3 and e = 5 give 1, 2, 3 and then 0 again.
        case InterventionKind::Trend: return s <= t && t <= e ? t - s + 1 : 0;
    }
    return 0;
}

}  // namespace vxgen
