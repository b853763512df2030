// A small data set for the detection stages: an output series Y, last,
// with inputs in front of it, each input a regression at lag 0, the
// option defaults with estimation and detection on, the report on unit 14
// (REPORT.TXT) in a temporary run folder, and a scripted estimation: after
// every real estimation the script may add series (as a detection would),
// fabricate coefficients and standard errors by series name, and fail.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_folder.h"

namespace detectiontest {

struct InputSeries {
    std::string name;
    std::vector<double> values;  // one per observation
    int sequence = 0;            // ISERNO: 0 for a series the engine made
};

// What the scripted estimation does after each real one.
struct FitScript {
    std::map<std::string, std::pair<double, double>> fabricated;  // name -> (coefficient, standard error) of coefficient 1
    std::function<void(int call)> onFit;  // runs first, with the 1-based number of the estimation
    double rsq = 0.5;                     // R-squared the fit reports
    int failAt = 0;                       // estimation that ends with code 20 (0: none)
    int fits = 0;                         // estimations so far
};

extern FitScript script;

// Deterministic noise of unit spread (a linear congruential generator).
std::vector<double> noise(int n, unsigned seed);

class DetectionStage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads Y (nob values) with the inputs in front of it and the model: a
    // constant and one lag-0 coefficient 0.1 per input.
    void load(const std::vector<double>& y, int nper, const std::vector<InputSeries>& inputs);
    // Lines of the report; closes its unit (call once, after the stage).
    std::vector<std::string> report();
    // Trimmed names of the series, output last.
    std::vector<std::string> names() const;
    // Index of the series with this trimmed name, 0 when none.
    int indexOf(const std::string& name) const;

    vxtest::RunFolder folder_;
};

}  // namespace detectiontest
