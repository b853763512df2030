// Set-up of the series table and the model table for the identification
// and form-search tests, and the guard that leaves shared state clean.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxident {

// Restores the shared words an identification test changes (return code,
// trigger switches, report unit, report switch 17), so the tests of the
// area that run after it start clean.
class SharedState {
public:
    SharedState();
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

private:
    int luout_;
    int iprsw17_;
};

// Base of the identification test suites.
class IdentifyTest : public ::testing::Test {
    SharedState state_;
};

// nser series of output.size() observations, the output series last with
// these values (as read and in XVAL), period nper, the output differenced
// by `dif` and untransformed; no trigger or report switch on, the report
// unit 14 (not connected), the form search's counters 0 and its
// observation count NOB.
void loadTables(const std::vector<double>& output, int nper, const std::vector<int>& dif = {}, int nser = 1);

// An operator form as text: "AR(1,2)MA(12)" for a noise model,
// "D(1)N(3,4)" for a transfer function (denominator, numerator); "none"
// without factors. nfac(1..2), ncoef, lags as in a model-table row.
std::string formText(const int* nfac, const int* ncoef, const int* lags, bool transfer = false);

// A column of a CSV fixture under tests/fixtures/identify.
std::vector<double> identifyColumn(const std::string& file, const std::string& column);

}  // namespace vxident
