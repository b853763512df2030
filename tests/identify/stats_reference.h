// Reference tables for the statistics tests and the digits to which the
// engine's values agree with them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vxstats {

// A CSV file of numbers with a header line (quoted or bare column names).
class ReferenceTable {
public:
    explicit ReferenceTable(const std::string& fixtureName);  // a file of tests/fixtures/stats
    const std::vector<double>& column(const std::string& name) const;
    std::size_t rows() const { return rows_; }

private:
    std::map<std::string, std::vector<double>> columns_;
    std::size_t rows_ = 0;
};

// Significant digits in which `actual` agrees with `expected`: -log10 of the
// relative difference (17 when they are equal).
double significantDigits(double actual, double expected);

// Decimal places to which they agree: -log10 of the absolute difference
// (17 when they are equal), for values near 0.
double decimalDigits(double actual, double expected);

// "actual ... expected ... (n.n digits)" for failure messages.
std::string agreement(double actual, double expected, double digits);

}  // namespace vxstats
