/*
 * Runs engine calls in child processes and carries the results back to the test as text through a
 * pipe. runEntry does the basic round trip; runForecasts builds on it by printing the forecast
 * array in the child and parsing it in the parent. The remaining functions build or rescale
 * problem sets and write the rules file. Paths such as ENGINE.ZMT are relative, so the run folder
 * has to be the current directory beforehand.
 */
#include "tests/entry/entry_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "engine/control/entry.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace vxtest {

void engineEntry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types, double* hist,
                 double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc, double* r14,
                 double* r15, double* r16, double* r17, double* stats, int16_t* status) {
    // The braces fill the entry's argument struct by position, so the order here has to follow its
    // members.
    tamberly::VELTRIX({mode, folder, obj, prop, names, types, hist, fut, ret, counts, msg, text, fc, r14, r15, r16,
                       r17, stats, status});
}

vxtools::ProblemSet monthlySeries(int nob, int forecasts) {
    vxtools::ProblemSet set;
    // Slots count from 0: 4 is the number of observations, 5 the supplied values per input, 6 the
    // retained values per series, 7 the forecasts.
    const std::int16_t props[8] = {1, 12, 2001, 1, static_cast<std::int16_t>(nob), 0, 0,
                                   static_cast<std::int16_t>(forecasts)};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"SALES"};
    set.types = {0};
    for (int t = 0; t < nob; ++t) set.historical.push_back(100 + 10 * std::sin(t * 0.5) + t);
    return set;
}

vxtools::ProblemSet scaledFixture(const std::string& relative, double factor) {
    vxtools::ProblemSet set;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot leave a function that returns a value; a
    // failed read is recorded and the set is still returned.
    EXPECT_TRUE(vxtools::readProblemSet(fixture(relative), set, error)) << relative << ": " << error;
    for (double& y : set.historical) y *= factor;
    return set;
}

vxtools::ProblemSet scaledSeries(vxtools::ProblemSet set, std::size_t series, double factor) {
    const auto nob = static_cast<std::size_t>(set.dataProperties[4]);
    const auto leads = static_cast<std::size_t>(set.dataProperties[5]);
    // Histories lie end to end: with 24 observations, series 1 covers elements 24 to 47.
    for (std::size_t t = 0; t < nob; ++t) set.historical[series * nob + t] *= factor;
    auto typed = [&](std::size_t i) { return set.types[i] >= 1 && set.types[i] <= 3; };
    if (series + 1 == set.names.size() || !typed(series)) return set;
    std::size_t before = 0;  // typed inputs ahead of this one: their future values come first
    // With types {1, 3, 0}, 12 leads and series 1, one typed input lies ahead, so elements 12 to
    // 23 are scaled.
    for (std::size_t i = 0; i < series; ++i) before += typed(i) ? 1 : 0;
    for (std::size_t h = 0; h < leads; ++h) set.future[before * leads + h] *= factor;
    return set;
}

problemset::ProblemSet outputAlone(const std::vector<double>& y, int nper, int year0, int forecasts,
                                   const char* name) {
    problemset::ProblemSet set;
    const std::int16_t props[8] = {1, static_cast<std::int16_t>(nper), static_cast<std::int16_t>(year0), 1,
                                   static_cast<std::int16_t>(y.size()), 0, 0, static_cast<std::int16_t>(forecasts)};
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = props[i];
    set.names = {name};
    set.types = {0};
    set.history = {y};
    set.retained = {{}};
    return set;
}

EntryRun runEntry(const vxtools::ProblemSet& set, int mode,
                  const std::function<void(vxtools::EngineCall&)>& prepare,
                  const std::function<std::string()>& after) {
    // The child reports the status and message through a pipe.
    int fds[2];
    if (pipe(fds) != 0) return {};
    const int rc = inChild([&] {
        close(fds[0]);
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (prepare) prepare(call);
        const int status = call.run(&engineEntry, mode);
        // One line for the status, one for the message, the rest free text: the message must not
        // contain a line break, or the parent would split it wrongly.
        const std::string report =
            std::to_string(status) + "\n" + call.messageLine(1) + "\n" + (after ? after() : std::string());
        if (write(fds[1], report.data(), report.size()) < 0) return 98;
        close(fds[1]);
        return 0;
    });
    // The parent's write end has to be closed first, otherwise read would never report the end of
    // the data. The child has already ended here, so its report has to fit in the pipe's buffer.
    close(fds[1]);
    std::string report;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    EntryRun run;
    if (rc != 0 || report.empty()) return run;
    const auto nl = report.find('\n');
    const auto nl2 = report.find('\n', nl + 1);
    run.status = std::stoi(report.substr(0, nl));
    run.message = report.substr(nl + 1, nl2 - nl - 1);
    run.after = report.substr(nl2 + 1);
    return run;
}

ForecastRun runForecasts(const vxtools::ProblemSet& set, int leads, const std::function<std::string()>& after) {
    // Set and used only in the child: prepare stores the address, and the later callback reads the
    // arrays while the call object still exists. The parent's copy stays null.
    const vxtools::EngineCall* call = nullptr;
    const EntryRun entry = runEntry(
        set, 4, [&](vxtools::EngineCall& c) { call = &c; },
        [&] {
            // Argument 13 holds the forecasts, then the lower and the upper
            // limits when its count says it holds all three.
            const int nf = call->counts[7] / 3;
            // A count of 36 gives nf = 12: lower limits start at element 12, upper limits at 24.
            // With a count of 12 and 12 leads, nf is 4, and only the forecasts are printed.
            std::string out;
            char value[32];
            for (int column = 0; column < (nf >= leads ? 3 : 1); ++column) {
                for (int h = 0; h < leads; ++h) {
                    // Seventeen significant digits bring a double back unchanged from its text.
                    std::snprintf(value, sizeof value, "%.17g ",
                                  call->forecasts[static_cast<std::size_t>(column * nf + h)]);
                    out += value;
                }
                out += "\n";
            }
            // Two empty lines hold the places of the missing limits, so the caller's text still
            // begins on the fourth line.
            if (nf < leads) out += "\n\n";
            return out + (after ? after() : std::string());
        });
    ForecastRun run;
    run.status = entry.status;
    run.message = entry.message;
    std::istringstream lines(entry.after);
    for (std::vector<double>* column : {&run.forecasts, &run.lower, &run.upper}) {
        std::string line;
        std::getline(lines, line);
        std::istringstream values(line);
        for (double f; values >> f;) column->push_back(f);
    }
    run.after.assign(std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>());
    return run;
}

namespace {

// The default rules to ENGINE.ZMT, the rule of every line that begins with
// one of `rules` set to `value`.
void writeRulesSetting(const std::vector<std::string>& rules, char value) {
    std::string text;
    for (std::string line : readLines(fixture("control/ENGINE.CND"))) {
        // A rule matches as a prefix of the line, and its setting is the line's last character.
        for (const std::string& rule : rules)
            if (line.rfind(rule, 0) == 0) line.back() = value;
        text += line + "\n";
    }
    writeFile("ENGINE.ZMT", text);
}

}  // namespace

void writeRulesWithout(const std::vector<std::string>& off) { writeRulesSetting(off, '0'); }

void writeRulesWith(const std::vector<std::string>& on) { writeRulesSetting(on, '1'); }

std::string reportFromChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const int rc = inChild([&] {
        close(fds[0]);
        const std::string report = body();
        // A partial write counts as a failure, so the parent gets the whole report or an empty
        // string.
        const bool written = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        close(fds[1]);
        return written ? 0 : 98;
    });
    close(fds[1]);
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    return rc == 0 ? report : std::string();
}

}  // namespace vxtest
