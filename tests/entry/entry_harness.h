// Calls of the engine entry from tests: each call runs in a forked child
// inside a fresh run folder, since the engine keeps static state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/engine_call.h"
#include "tools/problem_set.h"

namespace vxtest {

// The engine's entry routine with the exported entry's C signature, for
// calls made inside a test's own child process.
void engineEntry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types,
                 double* hist, double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc,
                 double* r14, double* r15, double* r16, double* r17, double* stats, int16_t* status);

// A small valid problem set: one monthly output series of `nob` values.
vxtools::ProblemSet monthlySeries(int nob = 36, int forecasts = 12);

// The problem set of tests/fixtures/`relative` with its history times
// `factor`: the series in other units.
vxtools::ProblemSet scaledFixture(const std::string& relative, double factor);

// Series `series` (0-based, inputs first) of `set` times `factor`: its
// history and, for a typed input, its future values.
vxtools::ProblemSet scaledSeries(vxtools::ProblemSet set, std::size_t series, double factor);

// y alone as the output series `name`, of `nper` periods a year from
// year0/1, with `forecasts` leads asked for.
problemset::ProblemSet outputAlone(const std::vector<double>& y, int nper, int year0, int forecasts,
                                   const char* name);

// Runs the entry in a child process with the call prepared by `prepare`
// and returns the status; `after` runs in the child after the call and its
// text comes back in `after`.
struct EntryRun {
    int status = -1;
    std::string message;  // element 1 of argument 11
    std::string after;
};
EntryRun runEntry(const vxtools::ProblemSet& set, int mode = 4,
                  const std::function<void(vxtools::EngineCall&)>& prepare = {},
                  const std::function<std::string()>& after = {});

// An entry run's first `leads` forecasts (argument 13) and their lower and
// upper limits, with the text `after` produced in the child after the call.
struct ForecastRun {
    int status = -1;
    std::string message;
    std::vector<double> forecasts, lower, upper;
    std::string after;
};
ForecastRun runForecasts(const vxtools::ProblemSet& set, int leads, const std::function<std::string()>& after = {});

// The default rules (tests/fixtures/control/ENGINE.CND) written to ENGINE.ZMT,
// the rule of every line that begins with one of `off` switched to 0.
void writeRulesWithout(const std::vector<std::string>& off);

// The same with the rule of every line that begins with one of `on` set to 1.
void writeRulesWith(const std::vector<std::string>& on);

// Runs `body` in a child process and returns the text it produced (empty
// when the child failed).
std::string reportFromChild(const std::function<std::string()>& body);

}  // namespace vxtest
