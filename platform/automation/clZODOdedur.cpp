#include "platform/automation/clZODOdedur.h"

#include <algorithm>

#include "platform/automation/protocol/member_bounds.h"

namespace automation {

namespace {
constexpr std::int16_t RC_RUN_FOLDER = 2993;  // the catalogue's "THE RUN FOLDER COULD NOT BE ENTERED"
}

clZODOdedur::clZODOdedur(QString hostPath)
    : ServerObject(QStringLiteral("ZODOdedur.clZODOdedur"), std::move(hostPath), wire::Kind::EngineRun,
                   wire::Kind::EngineResult, id(EngineMember::ReturnCode)) {}

void clZODOdedur::Run() {
    const auto it = members_.find(id(EngineMember::RunFolder));
    const std::string folder = it == members_.end() ? std::string() : std::get<std::string>(it->second);
    runIn(folder, bounds::kEngineFolder, RC_RUN_FOLDER);
}

clZODOdedur::Reals clZODOdedur::HistData() const {
    Reals history = take<Reals>(id(EngineMember::HistData));
    // The engine keeps no more rows than its observations and forecasts.
    const int rows = std::clamp<int>(take<std::int16_t>(id(EngineMember::HistoryRows), 0), 0,
                                     bounds::kMaxObservations + bounds::kMaxForecasts);
    const std::size_t room = static_cast<std::size_t>(rows) * bounds::kMaxSeries;
    if (history.size() < room) history.resize(room, 0.0);
    return history;
}

void clZODOdedur::refusal(std::int16_t code, const std::string& message) {
    // The message goes where the engine puts its own: model line 1.
    Texts lines = take<Texts>(id(EngineMember::ModelLines));
    if (lines.empty()) lines.resize(1);
    lines[0] = message;
    members_[id(EngineMember::ModelLines)] = std::move(lines);
    members_[id(EngineMember::ReturnCode)] = code;
}

}  // namespace automation
