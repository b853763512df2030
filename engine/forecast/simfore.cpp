// SIMFORE: re-forecasting from the stored light model.
#include "engine/forecast/simfore.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/light_model_files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/forecast/histogram.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/random_numbers.h"

namespace tamberly {

namespace {

namespace lm = lightmodel;

// Recomputes the output's forecasts from a stored model, without estimating anything. SIMFORE
// reads the model, checks that it fits the caller's arrays, lets forecast build the values lead by
// lead, takes them back to the original scale with untransform, and only then fills the arrays.
// The helpers report their progress through one file-wide trace unit, which SIMFORE sets at the
// start and clears at the end.
constexpr int DRAWS = 10000;
// The seed is the single-precision 45.2, about 45.20000076 as a double; writing 45.2 without the f
// would pass a different seed.
constexpr double DRAW_SEED = static_cast<double>(45.2f);
constexpr double ZERO_MARK = 32.0;  // input values at this mark count as 0
constexpr double MARK_TOLERANCE = 1e-6;
constexpr double UNTRANSFORMED = 1e-6;
constexpr std::size_t TRACE_WIDTH = 60;

// Zero means no trace: the trace helpers then do nothing, and the forecasts are computed all the
// same.
int traceUnit = 0;

void trace(std::string_view line) {
    if (traceUnit != 0) io::writeLine(traceUnit, line);
}
// From the lead times on the trace's texts stand right-aligned in 60 columns.
void traceRight(std::string_view line) {
    // Text past 60 characters loses its end, which also keeps the padding count below from going
    // negative. The 14 characters of " START COMPUTE" get 46 blanks in front.
    const std::string cut(line.substr(0, std::min(line.size(), TRACE_WIDTH)));
    trace(std::string(TRACE_WIDTH - cut.size(), ' ') + cut);
}
void traceValues(fmt::Items values) {
    if (traceUnit != 0) io::writeList(traceUnit, values);
}

// None of these deviates reaches the forecasts; they go to HIST only. The SEED option is
// overwritten on the way and not put back here.
void diagnosticDraw() {
    std::vector<double> deviates(DRAWS + 1);
    std::vector<std::int32_t> table(DRAWS + 1);
    const double variance = 1.0;
    double seed = DRAW_SEED;
    int count = DRAWS;
    OPT.OPTREAL(opt::SEED) = DRAW_SEED;
    MSRNG(DRAWS, &variance, seed, std::span<double>(deviates.data() + 1, DRAWS), table.data(), count);
    double mean = 0;
    HIST(HIST_DEPENDENT, deviates.data() + 1, DRAWS, traceUnit, 2, mean);
}

bool negligible(double v) { return std::fabs(v) <= lm::NEGLIGIBLE; }

// Row r of a series: period r counted from the first observation.
struct Rows {
    // One element more than the row count, so that rows can be numbered from 1; row 0 stays unused
    // padding. Access is not range-checked.
    std::vector<double> v;
    explicit Rows(std::size_t n) : v(n + 1, 0.0) {}
    double& operator()(int r) { return v[static_cast<std::size_t>(r)]; }
};

// The history is aligned to end at row NOB and the future values start right after it. With NOB
// 100 and 5 stored values, the history fills rows 96 to 100 and the first future value lands in
// row 101; rows without a value stay 0.
Rows inputRows(const lm::Model& m, const lm::Series& s) {
    Rows rows(static_cast<std::size_t>(m.NOB + s.futureCount + 1));
    const int h = static_cast<int>(s.history.size());
    for (int i = 0; i < h; ++i) rows(m.NOB - h + 1 + i) = s.history[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < s.future.size(); ++j) rows(m.NOB + 1 + static_cast<int>(j)) = s.future[j];
    return rows;
}

// Input k's terms at row t; a lead time whose reached values all sit at the
// mark clears them and adds nothing.
double inputTerms(const lm::Series& s, Rows& rows, int t) {
    // A series without terms never counts as marked. All terms are tested before any row is
    // cleared, since one unmarked value keeps the others at their stored 32.0.
    bool allMarked = !s.terms.empty();
    for (const lm::Term& term : s.terms)
        allMarked = allMarked && std::fabs(rows(t + s.lead - term.lag) - ZERO_MARK) <= MARK_TOLERANCE;
    // The zeros go into the caller's rows, so later lead times that reach the same rows read 0 as
    // well.
    if (allMarked)
        for (const lm::Term& term : s.terms) rows(t + s.lead - term.lag) = 0.0;
    double sum = 0;
    for (const lm::Term& term : s.terms) {
        const double v = rows(t + s.lead - term.lag);
        if (!negligible(v) && !negligible(term.coefficient)) sum += term.coefficient * v;
    }
    return sum;
}

// Lead times must run in ascending order, because each finished forecast is stored in y and later
// lags read it. With NOB 100, lead 1 fills row 101, and at lead 2 a lag-1 term picks up that
// forecast, input effects included.
std::vector<double> forecast(const lm::Model& m) {
    std::vector<Rows> inputs;
    for (const lm::Series& s : m.inputs) inputs.push_back(inputRows(m, s));
    Rows y(static_cast<std::size_t>(m.NOB + m.NF));
    const int h = static_cast<int>(m.output.history.size());
    for (int i = 0; i < h; ++i) y(m.NOB - h + 1 + i) = m.output.history[static_cast<std::size_t>(i)];
    trace("AT POINT D18");
    std::vector<double> out;
    for (int lead = 1; lead <= m.NF; ++lead) {
        const int t = m.NOB + lead;
        // The baseline is the starting value to which the lagged and input terms are added:
        // baseline 10, a lagged term of 0.5 times 8 and an input term of 2 times 1.5 give 10 + 4 +
        // 3 = 17.
        y(t) = m.baseline[static_cast<std::size_t>(lead - 1)];
        traceRight(" PREDICTION BEFORE LAG Y IS INTRODUCED    ");
        traceRight(" START COMPUTE");
        if (m.hasLaggedMemory()) {
            double a = 0;
            for (const lm::Term& term : m.output.terms) {
                const double v = y(t - term.lag);
                if (!negligible(v) && !negligible(term.coefficient)) a += term.coefficient * v;
            }
            y(t) += a;
            traceRight(" AFTER ADJ FOR LAG Y WE SHOW FORECAST & ADJ");
            traceValues({y(t), a});
        }
        traceValues({" PREDICTION BEFORE CAUSALS ARE INTRODUCED "});
        if (m.NINP() >= 1) traceRight(" NOW PREDICT POINT USING CAUSALS ");
        for (std::size_t k = 0; k < m.inputs.size(); ++k) {
            traceRight("AT POINT D26 NEW SERIES");
            const double u = inputTerms(m.inputs[k], inputs[k], t);
            y(t) += u;
            traceRight(" AFTER ADJ FOR THIS INPUT SERIES RHS");
            traceValues({y(t), u});
        }
        out.push_back(y(t));
        trace(text::fixed("*FINAL FORECAST" + fmt::write("(I4)", {lead}) + fmt::write("(I4)", {t}) + " " +
                              fmt::write("(F25.10)", {y(t)}),
                          50));
    }
    trace("AT POINT D30");
    return out;
}

// The lagged terms run on the transformed scale; the forecasts go back at the end.
void untransform(std::vector<double>& f, double lambda) {
    // A power within 1e-6 of 1 counts as no transform, so 1.0000005 leaves the forecasts as they
    // are.
    if (std::fabs(lambda - 1.0) <= UNTRANSFORMED || f.empty()) return;
    double companion = 0.0;
    for (double& v : f) {
        int mode = 2;
        MSDATR(&v, 1, lambda, companion, mode);
    }
}

// An exact fit is accepted. Both counts are tested before anything is copied, so a refusal cannot
// leave the arrays half filled.
bool fitsCaller(const lm::Model& m, const std::vector<std::string>& lines, const SimforeOutputs& out) {
    return static_cast<int>(lines.size()) <= out.lineCapacity && m.NF <= out.forecastCapacity;
}

}  // namespace

void SIMFORE(const SimforeOutputs& out) {
    Routine routine("SIMFORE");
    if (!fileExists("WELXLITE.VXL")) return;
    FIOGTU(traceUnit);
    if (traceUnit != 0) SESAME(traceUnit, "SIMFORE.TXT");
    // When SIMFORE.TXT did not get connected, the run goes on without a trace.
    if (!io::isConnected(traceUnit)) traceUnit = 0;
    diagnosticDraw();

    lm::Model m;
    std::vector<std::string> lines;
    std::string why;
    int units[3] = {0, 0, 0};
    for (int& u : units) FIOGTU(u);
    const lm::Status st = lm::readFiles("WELXLITE", {units[0], units[1], units[2]}, m, lines, why);
    // The three units are closed before the status is examined, so a refused model releases them
    // too.
    for (int u : units) FILECL(u, 0, 99999);
    trace(" IN THE BEGINNING");
    if (st != lm::Status::Ok || !fitsCaller(m, lines, out)) {
        // A failed read has already set its own reason; this text covers a model that was read
        // well but is too large for the caller.
        if (st == lm::Status::Ok) why = "the model does not fit the caller's arrays";
        trace(" THE STORED LIGHT MODEL IS REFUSED: " + why);
        logLine(" SIMFORE: THE STORED LIGHT MODEL IS REFUSED: " + why);
        IRETC = RC_LIGHT_MODEL_REFUSED;
    } else {
        trace(lines.front());
        if (m.NINP() == 0) trace("NO DYNAMIC INPUT SERIES");
        std::vector<double> f = forecast(m);
        untransform(f, m.LAMBDA);
        // Lines are packed back to back at 60 characters each with no terminator, so the line at
        // index 2 begins at byte 120.
        for (std::size_t i = 0; i < lines.size(); ++i)
            std::memcpy(out.modelLines + i * lm::LINE_WIDTH, text::fixed(lines[i], lm::LINE_WIDTH).data(),
                        lm::LINE_WIDTH);
        std::copy(f.begin(), f.end(), out.forecasts);
        out.modelProperties[0] = static_cast<std::int16_t>(m.NF);
        out.modelProperties[7] = static_cast<std::int16_t>(m.NF);
    }
    if (traceUnit != 0) FILECL(traceUnit, 0, 99999);
    // The unit outlives this call as a file-wide variable, so it is cleared to keep later trace
    // calls off a closed unit.
    traceUnit = 0;
}

}  // namespace tamberly
