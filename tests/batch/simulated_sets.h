// Problem sets of known structure for whole batch runs, and rules that keep
// the engine's runs short.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/run_folder.h"

namespace vxtest {

// A problem set with known structure: with `withInput`, an input X (data
// type 1, its future values given) and the output 50 + 3 X + a seasonal
// wave + noise; without, the output alone.
inline QByteArray simulatedSet(int seasonality, int observations, bool withInput, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    const int forecasts = std::min(12, std::max(4, seasonality));
    QByteArrayList lines{"0", "0", "0"};
    const int series = withInput ? 2 : 1;
    for (int v : {series, seasonality, 2001, seasonality > 1 ? 1 : 0, observations, withInput ? forecasts : 0, 0, forecasts})
        lines << QByteArray::number(v);
    if (withInput) lines << "X";
    lines << "SALES";
    if (withInput) lines << "1";
    lines << "0";
    std::vector<double> x(static_cast<std::size_t>(observations + forecasts));
    for (double& v : x) v = 10 + noise(gen);
    if (withInput)
        for (int t = 0; t < observations; ++t) lines << QByteArray::number(x[static_cast<std::size_t>(t)], 'f', 4);
    for (int t = 0; t < observations; ++t) {
        const double wave = seasonality > 1 ? 5 * std::sin(2 * M_PI * t / seasonality) : 0.0;
        const double y = 50 + (withInput ? 3 * x[static_cast<std::size_t>(t)] : 0.2 * t) + wave + noise(gen);
        lines << QByteArray::number(y, 'f', 4);
    }
    if (withInput)
        for (int t = observations; t < observations + forecasts; ++t) lines << QByteArray::number(x[static_cast<std::size_t>(t)], 'f', 4);
    return lines.join("\r\n") + "\r\n";
}

// The default rules without the search for interventions, which keeps runs short.
inline QByteArray quickRules() {
    std::ifstream in(fixture("control/ENGINE.CND"));
    QByteArray rules;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("SUFFICIENCY (DETERMINISTIC STRUCTURE )", 0) == 0) line.replace(line.size() - 1, 1, "0");
        rules += QByteArray::fromStdString(line) + "\r\n";
    }
    return rules;
}

}  // namespace vxtest
