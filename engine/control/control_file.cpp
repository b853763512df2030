// READZMT, controlLayout, rulesLines, writeRulesFile: the control file
// ENGINE.ZMT, its reader and the rules writer that produces the same layout.
#include "engine/control/control_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/run_seed.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"

namespace tamberly {

namespace {

using F = ControlField;

// The lines of the control file. Labels are the rules writer's; the front
// ends find a line by its keyword, whose first occurrence is in its own line.
constexpr std::array<ControlLine, CONTROL_LINES> kLayout{{
    {1, F::None, 0, "", "RULES OF THE RUN (VALUES FROM COLUMN 52)"},
    {2, F::Integer, 2066, "SIMULATION ENABLED", "SIMULATION ENABLED (0=NO 1=YES)"},
    {3, F::Real, 2067, "NOISE SERIES", "VARIANCE OF THE NOISE SERIES"},
    {4, F::Integer, 2068, "SEED VALUE", "SEED VALUE TO START ( 0 FOR CLOCK )"},
    {5, F::None, 0, "", "-"},
    {6, F::Integer, 2002, "INTERMITTENT", "EVALUATE AN INTERMITTENT DEMAND MODEL"},
    {7, F::None, 0, "", "-"},
    {8, F::Integer, 2015, "MAXIMUM LEAD", "MAXIMUM LEAD FOR SERIES NAMED MOVE+"},
    {9, F::Integer, 2018, "DIFFERENCE", "USE DIFFERENCE FACTORS FROM ARIMA IN TF MODEL"},
    {10, F::Integer, 2029, "CONSTRAIN", "CONSTRAIN  CAUSAL COEFFICIENTS  IN MODEL"},
    {11, F::Integer, 2020, "MODEL ESTIMATION", "ENABLE MODEL ESTIMATION"},
    {12, F::Integer, 2020, "# OF GROUPS", "# OF GROUPS IN A POOLED CROSS-SECTION"},
    {13, F::None, 0, "", "-"},
    {14, F::Real, 2024, "SQUARES", "% CHANGE IN ERROR SUM OF SQUARES"},
    {15, F::Real, 2025, "PARAMETER VALUES", "% CHANGE IN THE PARAMETER VALUES"},
    {16, F::Integer, 2026, "ITERATIONS", "MAXIMUM # OF ITERATIONS"},
    {17, F::Integer, 2027, "NECESSITY TEST:", "NECESSITY TEST:"},
    {18, F::Real, 2028, "LEVEL FOR NECESSITY", "CONFIDENCE LEVEL FOR NECESSITY"},
    {19, F::Integer, 2030, "STOCHASTIC", "SUFFICIENCY (STOCHASTIC STRUCTURE ) :"},
    {20, F::Real, 2031, "(SS)", "CONFIDENCE LEVEL FOR SUFFICIENCY (SS)"},
    {21, F::Integer, 2035, "DETERMINISTIC STRUCTURE", "SUFFICIENCY (DETERMINISTIC STRUCTURE ) :"},
    {22, F::Real, 2037, "(DS)", "CONFIDENCE LEVEL FOR SUFFICIENCY (DS)"},
    {23, F::Integer, 2038, "TO BE IDENTIFIED", "MAXIMUM NUM OF OUTLIERS TO BE IDENTIFIED"},
    {24, F::Integer, 2039, "INCLUDE PULSE", "INCLUDE PULSE VARIABLES"},
    {25, F::Integer, 2041, "INCLUDE STEP", "INCLUDE STEP VARIABLES"},
    {26, F::Integer, 2042, "OBSERVATIONS IN GROUP", "MINIMUM NUMBER OF OBSERVATIONS IN GROUP"},
    {27, F::Integer, 2043, "INCLUDE SEASONAL PULSE", "INCLUDE SEASONAL PULSE VARIABLES"},
    {28, F::Integer, 2044, "LOCAL TREND", "INCLUDE LOCAL TRENDS"},
    {29, F::Integer, 2047, "FIXUP FOR FIXED EFFECTS", "ENABLE AUTO FIXUP FOR FIXED EFFECTS"},
    {30, F::Integer, 2050, "EVALUATE IN EST", "NUMBER OF LAMBDA VAL TO EVALUATE IN EST"},
    {31, F::Text, 2051, "(4F4.0)", "LAMBDA VALUES TO EVALUATE (4F4.0)"},
    {32, F::Integer, 2053, "DISCRETE", "DISCRETE CHANGE TEST FOR VARIANCE"},
    {33, F::Real, 2054, "LEVEL FOR VARIANCE", "CONFIDENCE LEVEL FOR VARIANCE TEST"},
    {34, F::Integer, 2055, "RESIDUALS TO POOL", "MINIMUM NUMBER OF RESIDUALS TO POOL"},
    {35, F::Integer, 2056, "CONSTANCY OF PARAMETERS", "CONSTANCY OF PARAMETERS:"},
    {36, F::Real, 2057, "CONSTANCY TEST", "CONFIDENCE LEVEL FOR CONSTANCY TEST"},
    {37, F::Integer, 2112, "STORE", "STORE  MODEL FORM (YES/NO)"},
    {38, F::Integer, 2121, "", "PRINT EXCEPTION REPORT"},
    {39, F::Integer, 2058, "MODEL FORECASTING", "ENABLE MODEL FORECASTING"},
    {40, F::Integer, 2060, "VALUES TO COMPUTE", "# OF FORECAST VALUES TO COMPUTE"},
    {41, F::Real, 2061, "FOR THE FORECASTS", "CONFIDENCE LIMIT FOR THE FORECASTS (%)"},
    {42, F::Integer, 2062, "POSITIVE VALUES", "CONVERT THE FORECASTS TO POSITIVE VALUES"},
    {43, F::Integer, 2063, "INTEGERS", "CONVERT THE FORECAST VALUES TO INTEGERS"},
    {44, F::Integer, 2064, "LAST OBSERVATION", "CONVERT PULSE AT LAST OBSERVATION TO STEP"},
    {45, F::Integer, 2065, "PULSE TO SEASONAL", "CONVERT PULSE TO SEASONAL PULSE (SAVE LAST OBS)"},
}};

constexpr int LINE_LAMBDAS = 31;
constexpr int LINE_SEED = 4;
constexpr int LINE_FORECAST_COUNT = 40;
constexpr int MAX_LAMBDAS = 10;   // four columns each in the 40 of line 31
constexpr int LU_LAMBDAS = 1;     // unit of the lambda scratch file BOX-COX.TXT

// Lines 14 and 15 hold percentages; the store keeps fractions.
constexpr double kPercent = static_cast<double>(0.01f);

// Where a line's value lives in the store. A real line with an integer slot
// keeps the nearest integer (line 36).
struct ValueSlot {
    int* integer = nullptr;
    double* real = nullptr;
    bool percent = false;
};

ValueSlot slotOf(int line) {
    auto i = [](int word) { return ValueSlot{&OPT.OPTINT(static_cast<std::size_t>(word))}; };
    auto r = [](int word, bool percent = false) {
        return ValueSlot{nullptr, &OPT.OPTREAL(static_cast<std::size_t>(word)), percent};
    };
    switch (line) {
        case 2: return i(opt::SIMULATION);
        case 3: return r(opt::NOISE_VARIANCE);
        case 6: return i(opt::INTERMITTENT);
        case 8: return i(opt::MAX_LEAD);
        case 9: return i(opt::TF_DIFFERENCING);
        case 10: return i(opt::CONSTRAIN_CAUSAL);
        case 11: return i(opt::ESTIMATION);
        case 12: return ValueSlot{&OPT.NGROUP};
        case 14: return r(opt::SSQ_CHANGE, true);
        case 15: return r(opt::PARAM_CHANGE, true);
        case 16: return i(opt::ITERATIONS);
        case 17: return i(opt::NECESSITY);
        case 18: return ValueSlot{nullptr, &OPT.CONFNEC};
        case 19: return i(opt::SUFF_STOCHASTIC);
        case 20: return ValueSlot{nullptr, &OPT.CONFSS};
        case 21: return i(opt::SUFF_DETERMINISTIC);
        case 22: return r(opt::LEVEL_DETERMINISTIC);
        case 23: return i(opt::MAX_OUTLIERS);
        case 24: return i(opt::PULSES);
        case 25: return i(opt::STEPS);
        case 26: return i(opt::GROUP_MIN);
        case 27: return i(opt::SEASONAL_PULSES);
        case 28: return i(opt::LOCAL_TRENDS);
        case 29: return i(opt::FIXUP);
        case 30: return i(opt::LAMBDA_COUNT);
        case 32: return i(opt::VARIANCE_TEST);
        case 33: return r(opt::LEVEL_VARIANCE);
        case 34: return i(opt::POOL_RESIDUALS);
        case 35: return i(opt::CONSTANCY);
        case 36: return i(opt::CONSTANCY_LEVEL);
        case 37: return ValueSlot{&OPT.STOREMF};
        case 38: return ValueSlot{&OPT.IPRSW(opt::REPORT_EXCEPTIONS)};
        case 39: return i(opt::FORECASTING);
        case 41: return r(opt::LEVEL_FORECAST);
        case 42: return i(opt::POSITIVE_FORECASTS);
        case 43: return i(opt::INTEGER_FORECASTS);
        case 44: return i(opt::PULSE_TO_STEP);
        case 45: return i(opt::PULSE_TO_SEASONAL);
        default: return {};
    }
}

const ControlLine& layoutOf(int line) { return kLayout[static_cast<std::size_t>(line - 1)]; }

// The lines of ENGINE.ZMT in order on one unit. A value that cannot be read
// closes the file and sets the line's code; the store keeps what it had.
class ControlReader {
public:
    explicit ControlReader(int unit) : unit_(unit) {}
    ~ControlReader() { close(); }
    ControlReader(const ControlReader&) = delete;
    ControlReader& operator=(const ControlReader&) = delete;

    void skip(int count = 1) {
        std::string thrown;
        for (int k = 0; k < count; ++k) {
            ++line_;
            io::readLine(unit_, thrown);
        }
    }

    // The next line's integer (the first field of lines 8 and 9).
    bool integer(int& value) {
        ++line_;
        std::array<int, 6> fields{};
        const bool wide = line_ == 8 || line_ == 9;
        const auto status = wide ? io::readf(unit_, FMTTAB.X51_I4x6, {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]})
                                 : io::readf(unit_, FMTTAB.X51_I4, {&fields[0]});
        if (!accept(status)) return false;
        value = fields[0];
        return true;
    }

    // The next line's real: a decimal point in the field rules, without one
    // the digits are a whole number.
    bool real(double& value) {
        ++line_;
        std::array<double, 10> fields{};
        std::vector<fmt::Target> targets;
        for (double& f : fields) targets.emplace_back(&f);
        auto status = io::readf(unit_, FMTTAB.X51_F4p0x10, targets);
        if (status == fmt::ReadStatus::Ok && !std::isfinite(fields[0])) status = fmt::ReadStatus::Error;
        if (!accept(status)) return false;
        value = fields[0];
        return true;
    }

    // The next line's 40 characters (a short line reads blank-padded).
    bool text(std::string& value) {
        ++line_;
        std::string field;
        if (!accept(io::readf(unit_, "(51X,1A40)", {&field}))) return false;
        value = text::fixed(field, 40);
        return true;
    }

    // The next line's value into the line's place in the store.
    bool stored() {
        const ValueSlot slot = slotOf(line_ + 1);
        if (layoutOf(line_ + 1).field == F::Integer) return integer(*slot.integer);
        double v = 0;
        if (!real(v)) return false;
        if (slot.integer) {
            *slot.integer = static_cast<int>(std::clamp(v + 0.5, -1.0e9, 1.0e9));
        } else {
            *slot.real = slot.percent ? v * kPercent : v;
        }
        return true;
    }

    // Fails with code c after closing the file.
    void fail(int code) {
        close();
        IRETC = code;
    }

    void close() {
        if (unit_ != 0) FILECL(unit_, 0, 99999);
        unit_ = 0;
    }

private:
    bool accept(fmt::ReadStatus status) {
        if (status == fmt::ReadStatus::Ok) return true;
        fail(layoutOf(line_).code);
        return false;
    }

    int unit_;
    int line_ = 0;
};

// The number of series of the model: the data set's, or the count in
// columns 38-41 of STARTMOD.123's first line unless a later line has "~"
// in column 2 (a model over the whole data set).
int modelSeriesCount() {
    const int unit = openPoolFile("STARTMOD.123");
    if (unit == 0) return SER.NSERIE;
    int count = SER.NSERIE;
    int first = 0;
    // A first line without a count leaves the data set's.
    if (io::readf(unit, FMTTAB.X37_I4, {&first}) == fmt::ReadStatus::Ok && first >= 1) count = first;
    std::string head;
    while (io::readf(unit, "(A2)", {&head}) == fmt::ReadStatus::Ok) {
        if (head.size() >= 2 && head[1] == '~') {
            count = SER.NSERIE;
            break;
        }
    }
    FILECL(unit, 0, 99999);
    return count;
}

// The simulation seed from the clock: second x minute x 20 divided by the
// hour; the hour after midnight counts as 24.
int clockSeed() {
    int hour = 0, minute = 0, second = 0;
    DOSGT(hour, minute, second);
    if (hour == 0) hour = 24;
    return second * minute * 20 / hour;
}

double outputMean() {
    if (SER.NOB < 1 || SER.NSERIE < 1) return 0.0;
    double sum = 0.0;
    for (int i = 1; i <= SER.NOB; ++i) sum += SER.XVAL(static_cast<std::size_t>(i), static_cast<std::size_t>(SER.NSERIE));
    return sum / SER.NOB;
}

// The lambda values of line 31, four columns each, through the scratch file
// BOX-COX.TXT (kept), with the coding advice for large data first.
bool readLambdas(const std::string& field, int count) {
    const bool advice = outputMean() > 10.0;
    ZMTOPEN(LU_LAMBDAS, "BOX-COX.TXT");
    if (advice) {
        io::writeLine(LU_LAMBDAS, " VELTRIX SUGGESTS CODING YOUR DATA. DUE TO POSSIBLE NUMERICAL ISSUES");
        io::writeLine(LU_LAMBDAS, " VELTRIX SUGGESTS A 0 TO 1 RANGE.");
    }
    io::writeList(LU_LAMBDAS, {count});
    for (int k = 1; k <= count; ++k) io::writeLine(LU_LAMBDAS, field.substr(static_cast<std::size_t>(4 * k - 4), 4));
    io::rewind(LU_LAMBDAS);
    std::string thrown;
    for (int k = 0; k < (advice ? 3 : 1); ++k) io::readLine(LU_LAMBDAS, thrown);
    std::array<double, MAX_LAMBDAS> values{};
    std::vector<fmt::Target> targets;
    for (int k = 0; k < count; ++k) targets.emplace_back(&values[static_cast<std::size_t>(k)]);
    const bool ok = io::readList(LU_LAMBDAS, targets) == fmt::ReadStatus::Ok;
    ZMTCLOSE(LU_LAMBDAS, 0);
    if (!ok) return false;
    for (int k = 0; k < count; ++k) OPT.OPTREAL(static_cast<std::size_t>(opt::LAMBDA_FIRST + k)) = values[static_cast<std::size_t>(k)];
    return true;
}

int& optint(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
double& optreal(int word) { return OPT.OPTREAL(static_cast<std::size_t>(word)); }
void on(int slot) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1; }

// The 4-column text of a real that reads back under F4.0: as many decimals
// as fit.
std::string realField(double v) {
    for (const std::string& layout : {FMTTAB.F4p2, FMTTAB.F4p1, FMTTAB.F4p0}) {
        const std::string field = fmt::write(layout, {v});
        if (field.find('*') == std::string::npos) return field;
    }
    return fmt::write(FMTTAB.F4p0, {v});
}

std::string valueText(int line) {
    const ControlLine& layout = layoutOf(line);
    if (line == LINE_SEED) return fmt::write(FMTTAB.I4, {0});
    if (line == LINE_FORECAST_COUNT) return fmt::write(FMTTAB.I4, {ENT.NF});
    if (line == LINE_LAMBDAS) {
        std::string lambdas;
        const int count = std::clamp(optint(opt::LAMBDA_COUNT), 0, MAX_LAMBDAS);
        for (int k = 0; k < count; ++k) lambdas += realField(optreal(opt::LAMBDA_FIRST + k));
        return lambdas;
    }
    if (layout.field == F::None) return "";
    const ValueSlot slot = slotOf(line);
    if (slot.integer) return fmt::write(FMTTAB.I4, {*slot.integer});
    return realField(slot.percent ? *slot.real / kPercent : *slot.real);
}

}  // namespace

std::span<const ControlLine> controlLayout() { return kLayout; }

// READZMT: the rules of the run from ENGINE.ZMT into the option store.
// Lines 2-4 are read only with a starting model; lines 5-10 by the number of
// series of the model; line 31 only when line 30 asks for lambda values.
// Outputs: the option store, NF, the switches NOTREND.ZMT, NOLEVEL.ZMT,
// ALLIN.ZMT and STARTMOD.123, the files ALLIN.ZMT and BOX-COX.TXT; IRETC the
// failing line's code, or 2301.
void READZMT() {
    Routine routine("READZMT");
    OPT.IPRSW(52) = 1;
    const int unit = openPoolFile("ENGINE.ZMT");
    if (unit == 0) return;
    ControlReader in(unit);
    in.skip();

    const bool startingModel = fileExists("STARTMOD.123");
    const int seriesCount = startingModel ? modelSeriesCount() : SER.NSERIE;
    if (startingModel) {
        optint(opt::AUTOMATIC) = 0;
        if (!in.stored()) return;
        if (TRG.ITRIGGER(TRIG_ROLLING) == 1) optint(opt::SIMULATION) = 0;
        if (!in.stored()) return;
        int seed = 0;
        if (!in.integer(seed)) return;
        setRunSeed(seed == 0 ? SeedSource::RulesClock : SeedSource::Rules, seed == 0 ? clockSeed() : seed);
        optreal(opt::SEED) = RSEED.seed;
    } else {
        optint(opt::AUTOMATIC) = 1;
        TRG.ITRIGGER(TRIG_STARTMOD) = 0;
        in.skip(3);
    }

    if (seriesCount <= 1) {
        in.skip();
        if (!in.stored()) return;
        in.skip(4);
    } else {
        in.skip(3);
        for (int k = 0; k < 3; ++k)
            if (!in.stored()) return;
        if (optint(opt::CONSTRAIN_CAUSAL) == 1) {
            const int allin = openPoolFile("ALLIN.ZMT");
            if (allin != 0) {
                io::writeList(allin, {1});
                FILECL(allin, 0, 99999);
            }
            on(TRIG_ALLIN);
        }
    }

    if (!in.stored() || !in.stored()) return;  // lines 11 and 12
    if (OPT.NGROUP == 0) OPT.NGROUP = 1;
    in.skip();

    for (int line = 14; line <= 20; ++line)
        if (!in.stored()) return;
    if (std::fabs(OPT.CONFSS) <= 50.0) OPT.CONFSS = 95.0;
    for (int line = 21; line <= 26; ++line)
        if (!in.stored()) return;

    // Line 26: groups need a positive size for the intervention search.
    const int groupMin = optint(opt::GROUP_MIN);
    if (groupMin <= 0 && optint(opt::SUFF_DETERMINISTIC) == 1) {
        optint(opt::SUFF_DETERMINISTIC) = 0;
        in.fail(RC_GROUP_SIZE);
        return;
    }
    optint(opt::TREND_GROUP_MIN) = 3 * groupMin;
    if (groupMin <= 0) optint(opt::STEPS) = 0;

    if (!in.stored() || !in.stored()) return;  // lines 27 and 28
    if (optint(opt::LOCAL_TRENDS) == 1 && optint(opt::MAX_OUTLIERS) < 2) optint(opt::LOCAL_TRENDS) = 0;
    if (optint(opt::LOCAL_TRENDS) == 0) on(TRIG_NOTREND);
    if (optint(opt::STEPS) == 0) on(TRIG_NOLEVEL);
    if (optint(opt::MAX_OUTLIERS) == 0) optint(opt::SUFF_DETERMINISTIC) = 0;

    if (!in.stored() || !in.stored()) return;  // lines 29 and 30
    std::string lambdas;
    if (!in.text(lambdas)) return;
    if (optint(opt::LAMBDA_COUNT) <= 0) {
        optint(opt::LAMBDA_COUNT) = 0;
        optreal(opt::LAMBDA_FIRST) = 1.0;
    } else {
        // Line 31 holds ten fields of four columns.
        optint(opt::LAMBDA_COUNT) = std::min(optint(opt::LAMBDA_COUNT), MAX_LAMBDAS);
        if (!readLambdas(lambdas, optint(opt::LAMBDA_COUNT))) {
            in.fail(layoutOf(LINE_LAMBDAS).code);
            return;
        }
    }

    if (!in.stored()) return;  // line 32
    // No power transformation is searched when the variance test is off.
    if (optint(opt::VARIANCE_TEST) == 0) {
        optint(opt::LAMBDA_COUNT) = 0;
        optreal(opt::LAMBDA_FIRST) = 1.0;
    }

    for (int line = 33; line <= 36; ++line) {
        if (!in.stored()) return;
        if (line == 35 && (optint(opt::CONSTANCY) == 0 || optint(opt::CONSTANCY) == 1))
            OPT.IPRSW(opt::REPORT_CONSTANCY) = optint(opt::CONSTANCY);
    }

    for (int line = 37; line <= 39; ++line)
        if (!in.stored()) return;
    int ignored = 0;  // the number of forecasts is the caller's
    if (!in.integer(ignored)) return;
    if (optint(opt::FORECASTING) == 0) setForecastCount(0);
    if (ENT.NF == 0) optint(opt::FORECASTING) = 0;

    if (!in.stored()) return;  // line 41
    // A level beyond 0-100% has no quantile: the line is as unreadable as one
    // that holds no number.
    if (optreal(opt::LEVEL_FORECAST) < 0.0 || optreal(opt::LEVEL_FORECAST) > 100.0) {
        in.fail(layoutOf(41).code);
        return;
    }
    const double p = optreal(opt::LEVEL_FORECAST) * 0.01;
    RMTVAL(p + (1.0 - p) * 0.5, optreal(opt::CRIT_FORECAST));

    for (int line = 42; line <= 45; ++line)
        if (!in.stored()) return;
    in.close();

    // Without estimation there is nothing to test.
    if (optint(opt::ESTIMATION) == 0) {
        for (int word : {opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::PULSES, opt::STEPS,
                         opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::FIXUP, opt::VARIANCE_TEST, opt::CONSTANCY})
            optint(word) = 0;
        for (int k : {43, 44, opt::REPORT_CONSTANCY, opt::REPORT_EXCEPTIONS}) OPT.IPRSW(static_cast<std::size_t>(k)) = 0;
    }
    if (optint(opt::SUFF_DETERMINISTIC) == 0) {
        for (int word : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS}) optint(word) = 0;
    }
}

std::vector<std::string> rulesLines() {
    std::vector<std::string> lines;
    for (const ControlLine& line : kLayout) {
        std::string text = text::fixed(line.label, CONTROL_VALUE_COLUMN - 2) + "|" + valueText(line.line);
        lines.push_back(text::trimRight(text));
    }
    return lines;
}

bool writeRulesFile(std::string_view name) {
    const int unit = openPoolFile(name);
    if (unit == 0) return false;
    bool ok = true;
    for (const std::string& line : rulesLines()) ok = io::writeLine(unit, line) && ok;
    FILECL(unit, 0, 99999);
    return ok;
}

}  // namespace tamberly
