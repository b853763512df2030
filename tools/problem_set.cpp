#include "tools/problem_set.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vxtools {

namespace {

std::string firstField(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto comma = line.find(','); comma != std::string::npos) line.resize(comma);
    auto b = line.find_first_not_of(" \t");
    auto e = line.find_last_not_of(" \t");
    line = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return line;
}

class Lines {
public:
    explicit Lines(std::vector<std::string> l) : lines_(std::move(l)) {}
    bool next(std::string& out) {
        if (at_ >= lines_.size()) return false;
        out = firstField(lines_[at_++]);
        return true;
    }
    std::size_t lineNumber() const { return at_; }

private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
};

bool parseReal(const std::string& text, double& value) {
    if (text.empty()) {  // an empty value line reads as 0
        value = 0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && errno == 0;
}

bool parseInt16(const std::string& text, std::int16_t& value) {
    double v = 0;
    if (!parseReal(text, v)) return false;
    v = std::nearbyint(v);
    if (v < -32768 || v > 32767) return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

}  // namespace

bool readProblemSet(const std::string& path, ProblemSet& set, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::string> raw;
    for (std::string line; std::getline(in, line);) raw.push_back(line);
    if (!raw.empty() && firstField(raw.back()).empty()) raw.pop_back();
    Lines lines(std::move(raw));

    std::string field;
    auto fault = [&](const char* what) {
        error = path + ": line " + std::to_string(lines.lineNumber()) + ": " + what;
        return false;
    };
    auto integer = [&](std::int16_t& v, const char* what) {
        return lines.next(field) && parseInt16(field, v) ? true : fault(what);
    };
    auto real = [&](std::vector<double>& into, long count, const char* what) {
        for (long i = 0; i < count; ++i) {
            double v = 0;
            if (!lines.next(field) || !parseReal(field, v)) return fault(what);
            into.push_back(v);
        }
        return true;
    };

    for (auto& o : set.objectives)
        if (!integer(o, "objective code expected")) return false;
    for (auto& p : set.dataProperties)
        if (!integer(p, "data property expected")) return false;
    const int n = set.dataProperties[0];
    if (n < 1 || n > 150) return fault("number of series must be 1 to 150");
    if (set.dataProperties[4] < 0 || set.dataProperties[5] < 0 || set.dataProperties[6] < 0)
        return fault("counts of values must not be negative");
    for (int i = 0; i < n; ++i) {
        if (!lines.next(field)) return fault("series name expected");
        set.names.push_back(field);
    }
    set.types.resize(static_cast<std::size_t>(n));
    for (auto& t : set.types)
        if (!integer(t, "data type expected")) return false;
    set.types.back() = 0;
    for (int i = 0; i + 1 < n; ++i)
        if (set.types[static_cast<std::size_t>(i)] >= 1 && set.types[static_cast<std::size_t>(i)] <= 3) ++set.typedInputs;
    if (set.typedInputs == 0) set.dataProperties[5] = 0;

    if (!real(set.historical, static_cast<long>(n) * set.dataProperties[4], "historical value expected")) return false;
    if (!real(set.future, static_cast<long>(set.typedInputs) * set.dataProperties[5], "future value expected"))
        return false;
    if (!real(set.retained, static_cast<long>(n) * set.dataProperties[6], "retained value expected")) return false;
    return true;
}

}  // namespace vxtools
