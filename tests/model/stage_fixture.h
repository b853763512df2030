// Series of the constancy, variance and power tests (tests/fixtures/constancy,
// make-constancy-references.R) and the model forms the stages test.
#pragma once

#include <string>
#include <vector>

// Column 1 of a one-column CSV file with a header line.
std::vector<double> csvColumn(const std::string& fixture);

// Rows of a CSV file with a header line, as numbers.
std::vector<std::vector<double>> csvRows(const std::string& fixture);

// The output's model: AR(1) with phi at lag 1 (0 leaves no noise factor)
// and a constant.
void setAr1WithConstant(double phi, double constant);
