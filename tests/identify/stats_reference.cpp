/*
 * Reads a whole CSV file into numeric columns keyed by header name, and measures how closely a
 * computed value matches a reference one. Both measures share one logarithmic helper and differ in
 * what they divide the difference by.
 */
#include "tests/identify/stats_reference.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/run_folder.h"

namespace vxstats {

namespace {

// Splits at every comma, even between quotes, so names and values must not contain one.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        if (!field.empty() && field.back() == '\r') field.pop_back();
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        out.push_back(field);
    }
    return out;
}

// Counts matching digits, capped at 17: a difference of 0.001 on size 1 gives 3. A difference
// larger than size gives a negative count.
double digits(double difference, double size) {
    if (difference == 0.0) return 17.0;
    return std::min(17.0, -std::log10(difference / size));
}

}  // namespace

ReferenceTable::ReferenceTable(const std::string& fixtureName) {
    const std::string path = vxtest::fixture("stats/" + fixtureName);
    std::ifstream in(path);
    if (!in) throw std::runtime_error("missing fixture " + path);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = fields(line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> values = fields(line);
        for (std::size_t c = 0; c < names.size() && c < values.size(); ++c)
            columns_[names[c]].push_back(std::stod(values[c]));
        ++rows_;
    }
}

const std::vector<double>& ReferenceTable::column(const std::string& name) const {
    const auto it = columns_.find(name);
    if (it == columns_.end()) throw std::runtime_error("no column " + name);
    // The reference is valid only while the table lives.
    return it->second;
}

double significantDigits(double actual, double expected) {
    // The floor avoids dividing by zero when expected is 0, but any real difference then scores
    // hugely negative; decimalDigits suits that case.
    return digits(std::fabs(actual - expected), std::max(std::fabs(expected), 1.0E-300));
}

// Size 1 makes the measure absolute: 0.5004 against 0.5 gives about 3.4.
double decimalDigits(double actual, double expected) { return digits(std::fabs(actual - expected), 1.0); }

std::string agreement(double actual, double expected, double digits) {
    char text[160];
    std::snprintf(text, sizeof text, "actual %.17g expected %.17g (%.1f digits)", actual, expected, digits);
    return text;
}

}  // namespace vxstats
