// The light server's host: one call of the light forecaster per process,
// from the light model, history and future values of the request.
#include <algorithm>
#include <cstdio>

#include "engine/core/light_model_files.h"
#include "lite/velxlite.h"
#include "platform/automation/protocol/member_bounds.h"
#include "platform/automation/protocol/server_members.h"
#include "servers/host_io.h"

namespace {

// The protocol's copy of the light forecaster's sizes.
namespace bounds = automation::bounds;
static_assert(bounds::kLiteFolder == VELXLITE_PATH_LENGTH);
static_assert(bounds::kLiteModelLines == VELXLITE_MODEL_LINES);
static_assert(bounds::kLiteHistoryValues == VELXLITE_HISTORY_VALUES);
static_assert(bounds::kLiteFutureValues == VELXLITE_FUTURE_VALUES);
static_assert(bounds::kLiteForecasts == VELXLITE_FORECASTS);
static_assert(bounds::kLiteNoFolder == VELXLITE_NO_FOLDER);

using automation::LiteMember;
using automation::wire::Int16s;
using automation::wire::Kind;
using automation::wire::Reals;
using automation::wire::Texts;
using Entry = decltype(&velxlite);

// The model comes from the arguments, not from the model files.
constexpr int16_t kFromArguments = 1;
constexpr std::size_t kProperties = 20;

std::uint16_t id(LiteMember m) { return static_cast<std::uint16_t>(m); }

template <typename T>
T get(const servers::Message& m, LiteMember which) {
    return servers::member<T>(m, id(which)).value_or(T{});
}

// True when the request holds fewer model lines than its properties count,
// or fewer history or future values than its model takes: the host widens
// every member to the entry's capacity, so a short one would be read as
// blanks and zeros.
bool shortMembers(const servers::Message& request, const Int16s& modelP, const std::string& model) {
    const int count = modelP.size() > 8 ? std::clamp<int>(modelP[8], 0, VELXLITE_MODEL_LINES) : 0;
    if (get<Texts>(request, LiteMember::Model).size() < static_cast<std::size_t>(count)) return true;
    std::vector<std::string> lines;
    for (int g = 0; g < count; ++g) lines.push_back(model.substr(static_cast<std::size_t>(g) * VELXLITE_LINE_LENGTH, VELXLITE_LINE_LENGTH));
    namespace lm = tamberly::lightmodel;
    lm::Model parsed;
    std::string why;
    // A model that does not parse is the entry's to refuse, with its reason.
    if (count == 0 || lm::parseLines(lines, parsed, why) != lm::Status::Ok) return false;
    return get<Reals>(request, LiteMember::HistData).size() < static_cast<std::size_t>(std::max(0, lm::historyTaken(parsed))) ||
           get<Reals>(request, LiteMember::FutData).size() < static_cast<std::size_t>(std::max(0, lm::futureTaken(parsed)));
}

}  // namespace

int main() {
    const int out = servers::takeResultOutput();
    servers::Message request;
    std::string error;
    if (!servers::readRequest(Kind::LiteRun, request, error)) {
        std::fprintf(stderr, "vazevav: %s\n", error.c_str());
        return 3;
    }
    const std::string folderText = get<std::string>(request, LiteMember::RunFolder);
    const Int16s modelP = get<Int16s>(request, LiteMember::ModelP);
    const Reals forecastsIn = get<Reals>(request, LiteMember::Forecasts);
    const Reals historyIn = get<Reals>(request, LiteMember::HistData);
    const Reals futureIn = get<Reals>(request, LiteMember::FutData);

    std::string folder = servers::fixedLines({folderText}, VELXLITE_PATH_LENGTH, 1);
    Int16s props = servers::atLeast(modelP, kProperties);
    std::string model = servers::fixedLines(get<Texts>(request, LiteMember::Model), VELXLITE_LINE_LENGTH, VELXLITE_MODEL_LINES);
    Reals history = servers::atLeast(historyIn, VELXLITE_HISTORY_VALUES);
    Reals future = servers::atLeast(futureIn, VELXLITE_FUTURE_VALUES);
    Reals forecasts = servers::atLeast(forecastsIn, VELXLITE_FORECASTS);
    int16_t status = VELXLITE_NO_FOLDER;
    // A folder longer than the entry takes is refused, never cut.
    if (folderText.size() > VELXLITE_PATH_LENGTH) {
        status = VELXLITE_NO_FOLDER;
    } else if (shortMembers(request, modelP, model)) {
        status = VELXLITE_BAD_MODEL;
    } else {
        auto entry = reinterpret_cast<Entry>(servers::loadEntry("libvelxlite.so", "velxlite", error));
        if (!entry) {
            std::fprintf(stderr, "vazevav: %s\n", error.c_str());
            return 4;
        }
        entry(kFromArguments, folder.data(), props.data(), model.data(), history.data(), future.data(), forecasts.data(),
              &status);
    }

    servers::Message result;
    result.kind = Kind::LiteResult;
    const auto back = [&](LiteMember m, automation::wire::Value v) {
        if (request.members.count(id(m))) result.members.emplace(id(m), std::move(v));
    };
    back(LiteMember::ModelP, servers::firstOf(props, modelP.size()));
    back(LiteMember::Forecasts, servers::firstOf(forecasts, forecastsIn.size()));
    back(LiteMember::HistData, servers::firstOf(history, historyIn.size()));
    back(LiteMember::FutData, servers::firstOf(future, futureIn.size()));
    result.members.emplace(id(LiteMember::ReturnCode), status);
    if (!servers::writeResult(out, result)) {
        std::fprintf(stderr, "vazevav: the result could not be sent\n");
        return 5;
    }
    return 0;
}
