// Test support for the light forecaster: light models built in code and one
// call of the entry with the light server's array sizes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/light_model_files.h"

namespace litetest {

namespace lm = tamberly::lightmodel;

// A series with the given terms (lag, coefficient) and values.
lm::Series series(const std::string& name, std::vector<lm::Term> terms, std::vector<double> history,
                  std::vector<double> future = {}, int lead = 0);

// A model of NOB observations from 2020 period 1, monthly, with the baseline.
lm::Model model(int nob, std::vector<double> baseline, lm::Series output, std::vector<lm::Series> inputs = {},
                double lambda = 1.0);

// The worked example: one input (lag 0, weight 2.0; future 1.0, 3.0), the
// output (lag 1, coefficient 0.5; last observation 4.0), baselines 5.0 and
// 6.0, no transform. Its forecasts are 9.0 and 16.5.
lm::Model workedExample();

// The entry's arguments as the light server holds them.
struct LiteCall {
    int16_t mode = 2;
    std::string path = std::string(255, ' ');
    std::array<int16_t, 20> modelp{};
    std::vector<char> model = std::vector<char>(1500 * 60, ' ');
    std::vector<double> hist;
    std::vector<double> fut;
    std::vector<double> fore = std::vector<double>(1800, -7.0);
    int16_t status = -1;

    // Hands over model lines (MODELP(9) = their number).
    void setLines(const std::vector<std::string>& lines);
    // Hands over a model: its lines, and its values in reading order.
    void setModel(const lm::Model& m);
    void setPath(const std::string& p);
    std::string line(int g) const;  // model line g, 60 characters
    int16_t run();                  // calls the entry; returns the status
};

// The model's lines in the light-model layout.
std::vector<std::string> linesOf(const lm::Model& m);

// Writes the model under the stem (VELXLITE, WELXLITE) in the current folder.
void writeModelFiles(const lm::Model& m, const std::string& stem = "VELXLITE");

}  // namespace litetest
