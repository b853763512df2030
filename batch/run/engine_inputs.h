// The arrays one problem-set file hands to the engine server and the results
// that come back, from element 0 (the server's element 1). Every file starts
// from cleared arrays, so a refused or failed file never leaves its values
// for the next one. The value arrays hold only the file's own values: the
// server widens them to the engine's capacities, so a file does not carry
// megabytes of zeros each way.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace batchrun {

constexpr int kMaxSeries = 150;
constexpr int kMaxForecasts = 600;
constexpr std::size_t kFutureSize = std::size_t(kMaxSeries - 1) * kMaxForecasts;

struct EngineInputs {
    std::array<int16_t, 3> objectives{};
    std::array<int16_t, 8> dataProp{};
    std::vector<std::string> names;  // the output series last
    std::vector<int16_t> types;
    std::vector<double> hist, future, retained;
    int16_t newSeries = 0;  // series of data type 1 to 3, the output series included
    int16_t caller = 4;     // who calls the engine: 4 a batch run, 6 the workbook dialog's run

    EngineInputs() { clear(); }
    void clear();
    // The values the properties and the counted input series call for.
    std::size_t historyCount() const;
    std::size_t futureCount() const;
    std::size_t retainedCount() const;
    // Zeroed value arrays of those sizes (the future values at most their
    // capacity); called once the properties and types are read.
    void sizeValues();
    int16_t prop(int n) const { return dataProp[static_cast<std::size_t>(n - 1)]; }
};

struct EngineResults {
    std::vector<int16_t> dataProp, modelP;
    std::vector<double> hist, forecasts, fitted, residuals, adjusted, interventions, statistics, future, retained;
    std::vector<std::string> modelLines, equationLines, names;
    int16_t modelProp(int n) const {
        return n >= 1 && static_cast<std::size_t>(n) <= modelP.size() ? modelP[static_cast<std::size_t>(n - 1)] : int16_t{0};
    }
};

}  // namespace batchrun
