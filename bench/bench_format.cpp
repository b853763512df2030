// Edit-format throughput: the trace line's "(BN,I4)" written once per
// routine entry, the F25.10 values of the result files, the F12.2
// number fields of the simulation packets, and the field layouts of the
// model report's page, read at every estimation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"

namespace fmt = tamberly::fmt;

// The depth runs 0 to 19 and starts over, so the integer handed to the I4 field is sometimes one
// digit and sometimes two.
static void BM_TraceDepth(benchmark::State& state) {
    int depth = 0;
    for (auto _ : state) {
        std::string field = fmt::write("(BN,I4) ", {depth});
        benchmark::DoNotOptimize(field);
        depth = (depth + 1) % 20;
    }
}
BENCHMARK(BM_TraceDepth);

static void BM_FixedF25p10(benchmark::State& state) {
    double x = 0.1;
    for (auto _ : state) {
        std::string field = fmt::write("(1F25.10)", {x});
        benchmark::DoNotOptimize(field);
        // The value changes every round so that different digits are converted: 0.1 is followed by
        // about 0.47, then about 0.84. Starting over above 1e9 keeps the text to 10 digits, the
        // point and 10 decimals, 21 characters that fit the field of 25.
        x = x * 1.0001 + 0.37;
        if (x > 1e9) x = 0.1;
    }
}
BENCHMARK(BM_FixedF25p10);

static void BM_PacketNumberField(benchmark::State& state) {
    double x = -3000.0;
    for (auto _ : state) {
        std::string field = tamberly::numberField(x, 12, 2);
        benchmark::DoNotOptimize(field);
        // The sweep from -3000 to 3000 passes through both signs and several digit counts, in
        // about 4,380 steps before it starts over.
        x += 1.37;
        if (x > 3000.0) x = -3000.0;
    }
}
BENCHMARK(BM_PacketNumberField);

static void BM_ResultRow(benchmark::State& state) {
    // Built once outside the loop, so the timing covers the formatting and not the making of the
    // list. The order must follow the format: the integer for I4, then three values for 3F25.10.
    std::vector<fmt::Value> items = {12, 1234.5678, -0.000123, 98765.4321};
    for (auto _ : state) {
        std::string row = fmt::write("(I4,3F25.10)", items);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_ResultRow);

static void BM_ReadValue(benchmark::State& state) {
    // 51X skips the 51 blanks, and I4 then takes the last four characters, "  12", which give 12.
    const std::string line = std::string(51, ' ') + "  12";
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmt::read("(51X,I4)", line, {&value}));
    }
}
BENCHMARK(BM_ReadValue);

static void BM_ModelPageFields(benchmark::State& state) {
    // The templates are made once, ahead of the loop that looks up and prints from the model page,
    // so their cost is not in the timing.
    tamberly::MAKEBJ1A();
    for (auto _ : state) {
        int line = tamberly::templatePage(tamberly::PAGE_MODEL);
        tamberly::PRTS1T(6, 7, 1, 0, line);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ModelPageFields);
