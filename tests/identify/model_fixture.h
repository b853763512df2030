// Set-up of the series table and the model tables for the model-table tests.
#pragma once

#include <string>
#include <vector>

namespace vxmodel {

// One operator factor: coefficients at their lags, in the table's form.
struct Factor {
    std::vector<int> lags;
    std::vector<double> coefs;
};

// Empty model tables and a series table of nser series (named S1, S2, ...)
// with nob observations of 0; IRETC 0, one observation group, OPTINT(30)
// and OPTINT(143) off.
void resetTables(int nser, int nob);

// Series i of the current equation gets these factors and differencing lags.
void setModel(int i, const std::vector<Factor>& left, const std::vector<Factor>& right,
              const std::vector<int>& differencing = {});

// Values 1..n of series i in XVAL.
void setSeries(int i, const std::vector<double>& values);

// A column of a CSV fixture under tests/fixtures/modtab.
std::vector<double> modtabColumn(const std::string& file, const std::string& column);

}  // namespace vxmodel
