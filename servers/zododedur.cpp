// The engine server's host: one run of the engine entry per process, with
// the members of the request as its 19 arguments and the arguments it fills
// sent back as the result.
#include <algorithm>
#include <cstdio>

#include "engine/entry/capacity.h"
#include "engine/entry/veltrix.h"
#include "platform/automation/protocol/member_bounds.h"
#include "platform/automation/protocol/server_members.h"
#include "servers/host_io.h"
#include "tools/zeroed_values.h"

namespace {

// The protocol's copy of the entry's capacities.
namespace bounds = automation::bounds;
static_assert(bounds::kEngineFolder == VX_FOLDER_LEN);
static_assert(bounds::kObjectives == VX_OBJECTIVES);
static_assert(bounds::kDataProperties == VX_DATA_PROPERTIES);
static_assert(bounds::kMaxSeries == VX_MAX_SERIES);
static_assert(bounds::kMaxObservations == VX_MAX_OBSERVATIONS);
static_assert(bounds::kMaxRetained == VX_MAX_RETAINED);
static_assert(bounds::kMaxForecasts == VX_MAX_FORECASTS);
static_assert(bounds::kRetainedValues == VX_RETAINED_VALUES);
static_assert(bounds::kCounts == VX_COUNTS);
static_assert(bounds::kModelLines == VX_MODEL_LINES);
static_assert(bounds::kEquationLines == VX_EQUATION_LINES);
static_assert(bounds::kForecastValues == VX_FORECAST_VALUES);
static_assert(bounds::kFittedValues == VX_FITTED_VALUES);
static_assert(bounds::kInterventionValues == VX_INTERVENTION_VALUES);
static_assert(bounds::kStatistics == VX_STATISTICS);

using automation::EngineMember;
using automation::wire::Int16s;
using automation::wire::Kind;
using automation::wire::Reals;
using automation::wire::Texts;
using Zeroed = vxtools::ZeroedValues<double>;
using Entry = decltype(&veltrix);

// The entry's mode is the caller's kind (2 the workbench, 4 or 6 the batch
// program); a request that names none runs as the batch program's.
constexpr int16_t kDefaultMode = 4;
constexpr int16_t kArrayMode = 0;  // the series come from the array file, not the request
constexpr int16_t RC_RUN_FOLDER = 2993;
// The engine's codes for arrays that hold fewer values than the data
// properties state: the history, the inputs' future values, the retained
// values; any other member (the objectives, properties, types, names).
constexpr int16_t RC_ARRAY_HISTORY = 2180;
constexpr int16_t RC_ARRAY_FUTURE = 2181;
constexpr int16_t RC_ARRAY_RETAINED = 2182;
constexpr int16_t RC_MALFORMED = 1070;
constexpr int16_t kProjected = 0;  // the series type whose future the engine projects

std::uint16_t id(EngineMember m) { return static_cast<std::uint16_t>(m); }

template <typename T>
T get(const servers::Message& m, EngineMember which) {
    return servers::member<T>(m, id(which)).value_or(T{});
}

std::size_t count(const servers::Message& m, EngineMember which) {
    const auto it = m.members.find(id(which));
    return it == m.members.end() ? 0 : automation::wire::elementCount(it->second);
}

// The code of a request whose members hold fewer values than its own data
// properties state, 0 when each holds enough: the host widens every member
// to the entry's capacity, so a short one would reach the engine as zeros.
// Counts beyond the entry's limits are the engine's to refuse.
int16_t shortMemberCode(const servers::Message& r) {
    const Int16s properties = get<Int16s>(r, EngineMember::DataProp);
    if (properties.size() < VX_DATA_PROPERTIES || count(r, EngineMember::Objectives) < VX_OBJECTIVES) return RC_MALFORMED;
    const auto bounded = [](int16_t v, int limit) { return static_cast<std::size_t>(std::clamp<int>(v, 0, limit)); };
    const std::size_t series = bounded(properties[0], VX_MAX_SERIES), observations = bounded(properties[4], VX_MAX_OBSERVATIONS),
                      future = bounded(properties[5], VX_MAX_FORECASTS), retained = bounded(properties[6], VX_MAX_RETAINED);
    const Int16s types = get<Int16s>(r, EngineMember::DataType);
    if (types.size() < series || count(r, EngineMember::DataName) < series) return RC_MALFORMED;
    // Future values come for the inputs the engine does not project.
    const auto typed = static_cast<std::size_t>(
        std::count_if(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(series > 0 ? series - 1 : 0),
                      [](int16_t t) { return t != kProjected; }));
    if (count(r, EngineMember::HistData) < series * observations) return RC_ARRAY_HISTORY;
    if (count(r, EngineMember::FutData) < typed * future) return RC_ARRAY_FUTURE;
    if (count(r, EngineMember::RetData) < series * retained) return RC_ARRAY_RETAINED;
    return 0;
}

// The entry's arguments, sized by its capacities and filled from the request.
struct Arguments {
    explicit Arguments(const servers::Message& request);
    void call(Entry entry);
    servers::Message result(const servers::Message& request) const;
    std::vector<double> handedBackHistory(const servers::Message& request) const;

    int16_t mode;
    std::string folder, names, modelLines, equationLines;
    Int16s objectives, properties, types, counts;
    // Widened to the entry's capacities: the rows a run never touches cost no page.
    Zeroed historical, future, retained, forecasts, fitted, residuals, adjusted, interventions, statistics;
    int16_t status = 0;
};

Arguments::Arguments(const servers::Message& r)
    : mode(servers::member<int16_t>(r, id(EngineMember::Caller)).value_or(kDefaultMode)),
      folder(servers::fixedLines({get<std::string>(r, EngineMember::RunFolder)}, VX_FOLDER_LEN, 1)),
      names(servers::fixedLines(get<Texts>(r, EngineMember::DataName), VX_NAME_LEN, VX_MAX_SERIES)),
      modelLines(servers::fixedLines(get<Texts>(r, EngineMember::ModelLines), VX_MODEL_LINE_LEN, VX_MODEL_LINES)),
      equationLines(servers::fixedLines(get<Texts>(r, EngineMember::EquationLines), VX_EQUATION_LINE_LEN, VX_EQUATION_LINES)),
      objectives(servers::atLeast(get<Int16s>(r, EngineMember::Objectives), VX_OBJECTIVES)),
      properties(servers::atLeast(get<Int16s>(r, EngineMember::DataProp), VX_DATA_PROPERTIES)),
      types(servers::atLeast(get<Int16s>(r, EngineMember::DataType), VX_MAX_SERIES)),
      counts(servers::atLeast(get<Int16s>(r, EngineMember::ModelP), VX_COUNTS)),
      future(vxtools::zeroedCopy(get<Reals>(r, EngineMember::FutData), std::size_t{VX_MAX_SERIES} * VX_MAX_FORECASTS)),
      retained(vxtools::zeroedCopy(get<Reals>(r, EngineMember::RetData), VX_RETAINED_VALUES)),
      forecasts(vxtools::zeroedCopy(get<Reals>(r, EngineMember::Forecasts), VX_FORECAST_VALUES)),
      fitted(vxtools::zeroedCopy(get<Reals>(r, EngineMember::FittedValues), VX_FITTED_VALUES)),
      residuals(vxtools::zeroedCopy(get<Reals>(r, EngineMember::Residuals), VX_FITTED_VALUES)),
      adjusted(vxtools::zeroedCopy(get<Reals>(r, EngineMember::AdjustedValues), VX_FITTED_VALUES)),
      interventions(vxtools::zeroedCopy(get<Reals>(r, EngineMember::Xinterv), VX_INTERVENTION_VALUES)),
      statistics(vxtools::zeroedCopy(get<Reals>(r, EngineMember::Statistics), VX_STATISTICS)) {
    // The entry may hand back a longer history than it was given.
    historical = vxtools::zeroedCopy(get<Reals>(r, EngineMember::HistData),
                                     static_cast<std::size_t>(vx_history_capacity(properties[4], properties[6])));
}

void Arguments::call(Entry entry) {
    entry(mode, folder.data(), objectives.data(), properties.data(), names.data(), types.data(),
          historical.data(), future.data(), retained.data(), counts.data(), modelLines.data(), equationLines.data(),
          forecasts.data(), fitted.data(), residuals.data(), adjusted.data(), interventions.data(), statistics.data(),
          &status);
}

// The history in the size the caller gave it; a caller that names the rows
// it keeps gets it within them, without the trailing zeros it widens again.
std::vector<double> Arguments::handedBackHistory(const servers::Message& r) const {
    const std::size_t given = count(r, EngineMember::HistData);
    const auto rows = servers::member<int16_t>(r, id(EngineMember::HistoryRows));
    if (!rows) return servers::firstOf(historical, given);
    const std::size_t room = std::min(std::max(given, static_cast<std::size_t>(std::max<int16_t>(*rows, 0)) * VX_MAX_SERIES),
                                      historical.size());
    std::size_t kept = room;
    while (kept > given && historical[kept - 1] == 0.0) --kept;
    return servers::firstOf(historical, kept);
}

// Every readable member goes back in the size the caller gave it, the history as above.
servers::Message Arguments::result(const servers::Message& r) const {
    servers::Message out;
    out.kind = Kind::EngineResult;
    const auto back = [&](EngineMember m, automation::wire::Value v) {
        if (r.members.count(id(m))) out.members.emplace(id(m), std::move(v));
    };
    using servers::firstOf;
    back(EngineMember::DataProp, firstOf(properties, count(r, EngineMember::DataProp)));
    back(EngineMember::ModelP, firstOf(counts, count(r, EngineMember::ModelP)));
    back(EngineMember::Forecasts, firstOf(forecasts, count(r, EngineMember::Forecasts)));
    back(EngineMember::ModelLines, servers::splitLines(modelLines, VX_MODEL_LINE_LEN, count(r, EngineMember::ModelLines)));
    back(EngineMember::FittedValues, firstOf(fitted, count(r, EngineMember::FittedValues)));
    back(EngineMember::Residuals, firstOf(residuals, count(r, EngineMember::Residuals)));
    back(EngineMember::AdjustedValues, firstOf(adjusted, count(r, EngineMember::AdjustedValues)));
    back(EngineMember::Xinterv, firstOf(interventions, count(r, EngineMember::Xinterv)));
    back(EngineMember::EquationLines,
         servers::splitLines(equationLines, VX_EQUATION_LINE_LEN, count(r, EngineMember::EquationLines)));
    back(EngineMember::Statistics, firstOf(statistics, count(r, EngineMember::Statistics)));
    back(EngineMember::HistData, handedBackHistory(r));
    back(EngineMember::FutData, firstOf(future, count(r, EngineMember::FutData)));
    back(EngineMember::RetData, firstOf(retained, count(r, EngineMember::RetData)));
    back(EngineMember::DataName, servers::splitLines(names, VX_NAME_LEN, count(r, EngineMember::DataName)));
    out.members.emplace(id(EngineMember::ReturnCode), status);
    return out;
}

}  // namespace

int main() {
    const int out = servers::takeResultOutput();
    servers::Message request;
    std::string error;
    if (!servers::readRequest(Kind::EngineRun, request, error)) {
        std::fprintf(stderr, "zododedur: %s\n", error.c_str());
        return 3;
    }
    Arguments args(request);
    // The entry takes 64 characters: a longer folder is refused, never cut.
    if (get<std::string>(request, EngineMember::RunFolder).size() > VX_FOLDER_LEN) {
        args.status = RC_RUN_FOLDER;
        args.modelLines = servers::fixedLines({"THE RUN FOLDER IS LONGER THAN 64 CHARACTERS"}, VX_MODEL_LINE_LEN, VX_MODEL_LINES);
    } else if (const int16_t code = args.mode == kArrayMode ? int16_t{0} : shortMemberCode(request)) {
        args.status = code;
    } else {
        auto entry = reinterpret_cast<Entry>(servers::loadEntry("libtamberly.so", "veltrix", error));
        if (!entry) {
            std::fprintf(stderr, "zododedur: %s\n", error.c_str());
            return 4;
        }
        args.call(entry);
    }
    if (!servers::writeResult(out, args.result(request))) {
        std::fprintf(stderr, "zododedur: the result could not be sent\n");
        return 5;
    }
    return 0;
}
