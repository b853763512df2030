/*
 * Builds small light models in memory and hands them to the entry as arguments or as files on
 * disk. A test makes a model from series; setModel then turns it into 60-character lines and flat
 * value arrays, or writeModelFiles stores it for a call in mode 0. The run method passes pointers
 * to the LiteCall's own buffers, so what the entry writes back is read from the same object.
 */
#include "tests/lite/lite_call.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "lite/entry.h"

namespace litetest {

lm::Series series(const std::string& name, std::vector<lm::Term> terms, std::vector<double> history,
                  std::vector<double> future, int lead) {
    lm::Series s;
    s.name = name;
    s.terms = std::move(terms);
    // Each count is taken before its vector is moved from.
    s.historyCount = static_cast<int>(history.size());
    s.history = std::move(history);
    s.futureCount = static_cast<int>(future.size());
    s.future = std::move(future);
    s.lead = lead;
    return s;
}

lm::Model model(int nob, std::vector<double> baseline, lm::Series output, std::vector<lm::Series> inputs,
                double lambda) {
    lm::Model m;
    m.NOB = nob;
    m.NF = static_cast<int>(baseline.size());
    m.NPER = 12;
    m.IYEAR0 = 2020;
    m.IPER0 = 1;
    m.lastYear = 2020 + (nob - 1) / 12;
    // Periods count from 2020 period 1: NOB 10 ends in 2020 period 10, NOB 20 in 2021 period 8.
    m.lastPeriod = (nob - 1) % 12 + 1;
    m.LAMBDA = lambda;
    m.baseline = std::move(baseline);
    m.stdError.assign(m.baseline.size(), 0.0);
    m.output = std::move(output);
    m.inputs = std::move(inputs);
    return m;
}

lm::Model workedExample() {
    // 5.0 + 2.0 * 1.0 + 0.5 * 4.0 = 9.0, then 6.0 + 2.0 * 3.0 + 0.5 * 9.0 = 16.5.
    return model(10, {5.0, 6.0}, series("SALES", {{1, 0.5}}, {4.0}), {series("DRIVER", {{0, 2.0}}, {}, {1.0, 3.0})});
}

std::vector<std::string> linesOf(const lm::Model& m) {
    std::vector<std::string> lines;
    std::string why;
    EXPECT_EQ(lm::formatLines(m, lines, why), lm::Status::Ok) << why;
    return lines;
}

void writeModelFiles(const lm::Model& m, const std::string& stem) {
    std::string why;
    ASSERT_EQ(lm::writeFiles(stem, {51, 52, 53}, m, why), lm::Status::Ok) << why;
}

void LiteCall::setLines(const std::vector<std::string>& lines) {
    std::fill(model.begin(), model.end(), ' ');
    const std::size_t n = std::min<std::size_t>(lines.size(), 1500);
    for (std::size_t g = 0; g < n; ++g) {
        const std::string& l = lines[g];
        std::memcpy(model.data() + g * 60, l.data(), std::min<std::size_t>(l.size(), 60));
    }
    modelp[8] = static_cast<int16_t>(lines.size());
}

void LiteCall::setModel(const lm::Model& m) {
    setLines(linesOf(m));
    hist.assign(1500000, 0.0);
    fut.assign(90000, 0.0);
    std::size_t h = 0, f = 0;
    // Inputs go first, in model order. The worked example's input has no history, so the output's
    // 4.0 lands in hist[0].
    for (const auto& s : m.inputs) {
        for (double v : s.history) hist[h++] = v;
        for (double v : s.future) fut[f++] = v;
    }
    if (m.hasLaggedMemory())
        for (double v : m.output.history) hist[h++] = v;
}

void LiteCall::setPath(const std::string& p) { path = p + std::string(255 - std::min<std::size_t>(p.size(), 255), ' '); }

std::string LiteCall::line(int g) const { return std::string(model.data() + (g - 1) * 60, 60); }

int16_t LiteCall::run() {
    // Only empty arrays are filled, so values a test changed after setModel survive.
    if (hist.empty()) hist.assign(1500000, 0.0);
    if (fut.empty()) fut.assign(90000, 0.0);
    vxlite::EntryArgs a{mode, path.data(), modelp.data(), model.data(), hist.data(), fut.data(), fore.data(), &status};
    vxlite::VELXLITE(a);
    return status;
}

}  // namespace litetest
