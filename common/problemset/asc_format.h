// The problem-set file (.ASC): one forecasting problem, one value per line.
//
// Layout: three objective codes; the eight data properties (series,
// seasonality, beginning year, beginning period, observations, future
// values, retained values, forecasts); the series names, the inputs in
// their order and the output series last; one data type per series; the
// historical values series after series; the future values of the inputs of
// data type 1 to 3; the retained values series after series.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "engine/core/array1.h"

namespace problemset {

// Numbers of the data properties.
enum DataProperty : int {
    DP_SERIES = 1,        // output and input series together
    DP_SEASONALITY = 2,   // minor periods per major period
    DP_BEGIN_YEAR = 3,    // major period of the first observation
    DP_BEGIN_PERIOD = 4,  // minor period of the first observation
    DP_OBSERVATIONS = 5,  // historical values of each series
    DP_FUTURE = 6,        // future values of each input of data type 1 to 3
    DP_RETAINED = 7,      // values held back after the historical values
    DP_FORECASTS = 8,     // forecast horizon
};

constexpr int kObjectives = 3;
constexpr int kDataProperties = 8;

// Limits the workbench reader checks.
constexpr int kMaxSeries = 150;
constexpr int kMaxSeasonality = 200;
constexpr int kMaxYear = 9999;
constexpr int kMaxObservations = 10000;
constexpr int kMaxFutureValues = 600;
constexpr int kMaxRetained = 52;
constexpr int kMaxForecasts = 600;
constexpr int kInputNameLength = 22;
constexpr int kOutputNameLength = 14;

// Seasonality 5 (working days) and 7 (calendar days) count days: the
// beginning year is then 1.
bool isDaySeasonality(int seasonality);

// One problem set as a file holds it.
struct ProblemSet {
    tamberly::Array1<int16_t, kObjectives> objectives{};  // the three objective codes
    tamberly::Array1<int16_t, kDataProperties> dataProp{}; // the eight data properties
    QStringList names;                            // file order: the inputs, then the output series
    std::vector<int16_t> types;                   // data type of each name; the output's is 0
    std::vector<std::vector<double>> history;     // per name: DataProp(5) values, oldest first
    std::vector<std::vector<double>> future;      // per input of data type 1 to 3: DataProp(6) values
    std::vector<std::vector<double>> retained;    // per name: DataProp(7) values
};

// The inputs (every series but the last) of data type 1, 2 or 3.
int16_t qualifiedSeries(const std::vector<int16_t>& types);

// Lines of a complete file: 11 + 2n + n x observations + q x future values
// + n x retained values.
long long expectedLineCount(long long n, long long q, long long observations, long long future, long long retained);

}  // namespace problemset
