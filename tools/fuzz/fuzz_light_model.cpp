// Fuzzes the light-model reader: any bytes, taken as model lines, must be
// refused cleanly or give a model that lays out again as it reads, whose
// values the forecast can take without reaching outside its tables.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/light_model_files.h"
#include "lite/forecast.h"
#include "lite/tables.h"

namespace lm = tamberly::lightmodel;

namespace {

std::vector<std::string> splitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == '\n') lines.emplace_back();
        else lines.back().push_back(static_cast<char>(data[k]));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = splitLines(data, size);
    lm::Model m;
    std::string why;
    if (lm::parseLines(lines, m, why) != lm::Status::Ok) return 0;

    // The same lines fed as value records: the value readers must not fail badly.
    std::size_t next = 0;
    lm::Model values = m;
    lm::readHistory(values, [&](std::string& r) { return next < lines.size() ? (r = lines[next++], true) : false; }, why);
    next = 0;
    lm::readFuture(values, [&](std::string& r) { return next < lines.size() ? (r = lines[next++], true) : false; }, why);

    // A parsed model lays out again as it reads.
    std::vector<std::string> once, twice;
    if (lm::formatLines(m, once, why) == lm::Status::Ok) {
        lm::Model again;
        if (lm::parseLines(once, again, why) != lm::Status::Ok) std::abort();
        if (lm::formatLines(again, twice, why) != lm::Status::Ok || twice != once) std::abort();
    }

    // Every row and term the forecast reaches lies inside the tables.
    const std::vector<double> hist(static_cast<std::size_t>(lm::historyTaken(m)), 1.0);
    const std::vector<double> fut(static_cast<std::size_t>(lm::futureTaken(m)), 1.0);
    lm::assignHistory(m, hist.data());
    lm::assignFuture(m, fut.data());
    vxlite::fillTables(m);
    std::array<int16_t, 20> modelp{};
    std::vector<double> fore(lm::MAX_FORECASTS, 0.0);
    // A forecast past the largest double fails the call and leaves the count.
    if (vxlite::forecastFromTables(modelp.data(), fore.data()) == 0 && modelp[0] != m.NF) std::abort();
    return 0;
}
