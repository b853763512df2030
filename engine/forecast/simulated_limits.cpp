#include "engine/forecast/simulated_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/run_seed.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/histogram.h"
#include "engine/forecast/intervention_readings.h"
#include "engine/forecast/level_spread.h"
#include "engine/forecast/search_degrees.h"
#include "engine/forecast/simulation_files.h"
#include "engine/forecast/weighted_rows.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/random_numbers.h"

namespace tamberly {

SimulationArea SIM;

namespace {

constexpr double kSmall = 1e-6;
constexpr double kSeedStep = 759.0;
// Seed offset of the paths' errors of the estimates: halfway between two
// leads' seeds, so that no lead draws the same uniforms.
constexpr double kConstantSeed = 379.0;
// Seed offsets of the future level shifts and seasonal shifts of a lead,
// apart from both and from each other.
constexpr double kShiftSeed = 190.0;
constexpr double kSeasonalShiftSeed = 570.0;
// Jarque-Bera statistic beyond which residuals are not taken as normal:
// the 1 % point of chi-square with 2 degrees of freedom.
constexpr double kNormalityBound = 9.21;

bool simulating() {
    return OPT.OPTINT(opt::SIMULATED_LIMITS) == 1;
}

void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}

void switchOff(const std::string& reason) {
    if (!reason.empty()) report(reason);
    OPT.OPTINT(opt::SIMULATED_LIMITS) = 0;
    IRIDA("SIPLIM.TXT");
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Day type of period t: its place in the week, 0 read as 7.
int dayType(int t, int nper) {
    const int d = t % nper;
    return d == 0 ? nper : d;
}

// A line of the report that the routine trace gets as well.
void reportAndTrace(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, text::fixed(line, 70));
    if (TRC.LUTRC != 0) io::writeLine(TRC.LUTRC, text::fixed(line, 70));
}

bool byDayType() {
    return SER.NPER == 7 && fileExists("USEDAILY.ZMT") && !fileExists("DAILYVAR.ZMT");
}

// A value of SIPLIM.TXT: "(1F25.10)" at the start of a 30-character record.
void writeLimitRecord(int unit, double v) {
    io::writeLine(unit, text::fixed(numberField(v, 25, 10), 30));
}

// The positive-value and integer options on a limit or the median.
double converted(double v) {
    if (OPT.OPTINT(opt::POSITIVE_FORECASTS) == 1 && v < 0) v = 0;
    if (OPT.OPTINT(opt::INTEGER_FORECASTS) == 1) v = std::trunc(v + 0.5);
    return v;
}

// The distribution of one lead's (or the sum's) simulated values on the report.
// The rate and count of the detected events whose like the paths draw in
// the future: " FUTURE <kind> ARE DRAWN AT A RATE OF r PER PERIOD FROM n
// DETECTED <size> SIZES".
void reportFutureDraws(const char* kind, const FuturePulses& events, const char* size) {
    report(std::string(" FUTURE ") + kind + " ARE DRAWN AT A RATE OF" + fmt::write("(F8.4)", {events.rate}) +
           " PER PERIOD FROM" + fmt::write("(I4)", {static_cast<int>(events.sizes.size())}) + " DETECTED " + size +
           " SIZES");
}

void reportDistribution(const double* v, int n) {
    if (FSV.LUOUT == 0) return;
    double mean = 0;
    HIST(HIST_SIMULATED, v, n, FSV.LUOUT, 0, mean);
}

void reportLead(int h, const double* v, int n) {
    report("");
    report(ENT.simPackets == 1
               ? " SIMCAST FORECASTS ARE GENERATED ALLOWING FOR POSSIBLE FUTURE PULSE EVENTS"
               : " SIMCAST FORECASTS ARE GENERATED WITHOUT CONSIDERING POSSIBLE FUTURE PULSE EVENTS");
    report("");
    report(text::fixed(" SIMCAST DISTRIBUTION FOR FORECAST PERIOD:", 60) + fmt::write("(I4)", {h}));
    reportDistribution(v, n);
}

int replications() {
    return std::clamp(ENT.simTrials, 1, SIM_MAX_TRIALS);
}

bool fixedEffectOrPulse(const std::string& name) {
    return startsWith(name, "I~") || startsWith(name, "FIXED_EFF");
}

// Whether input k's simulated future shifts the output's: a stochastic
// input, or a judgemental (DELPHI) one with lagged effects.
bool takesPart(int k) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    if (fixedEffectOrPulse(name)) return false;
    const int type = SER.ITYP(static_cast<std::size_t>(k));
    if (type == TYPE_SUPPLIED || type == TYPE_LEADING) return false;
    return type != TYPE_LAGGED || startsWith(name, "DELPHI");
}

// Inputs of both kinds (projected, and supplied with the data) cannot be
// simulated together.
bool mixedInputKinds(int ns) {
    int kind = -1;
    for (int k = 1; k < ns; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        if (startsWith(name, "I~") || startsWith(name, "FIXED_")) continue;
        const int type = SER.ITYP(static_cast<std::size_t>(k));
        if (type == TYPE_LEADING) continue;
        const int own = type == TYPE_PROJECTED ? 0 : 1;
        if (kind == -1) kind = own;
        if (own != kind) return true;
    }
    return false;
}

// The inputs taking part and their simulated futures into SIM; false, with
// the simulation switched off, when one has none that fits.
bool causalInputs(int ns, int nf, const std::vector<std::vector<double>>& inputWeights) {
    for (int k = 1; k < ns; ++k) {
        if (!takesPart(k)) continue;
        const std::string stem = simulationStem(SER.SERNAM(static_cast<std::size_t>(k)));
        const std::vector<double>& w = inputWeights[static_cast<std::size_t>(k - 1)];
        if (nf < static_cast<int>(w.size()) && fileExists(stem + ".FUM")) {
            switchOff("*DISABLED CAUSAL SIMULATION DUE TO MAX BOP VIOLATION FOR " + stem);
            report(text::fixed(" INCREASE THE # OF FORECASTS TO", 31) + fmt::write("(I4)", {static_cast<int>(w.size()) + 1}) +
                   "     ");
            report("");
            SIM.INPUTS.clear();
            return false;
        }
        SIM.INPUTS.push_back({k, w, {}});
    }
    for (SimulatedInput& in : SIM.INPUTS) {
        const std::string stem = simulationStem(SER.SERNAM(static_cast<std::size_t>(in.k)));
        const InputPaths read = readInputPaths(stem, replications(), nf, in.paths);
        if (read == InputPaths::Read) continue;
        switchOff(read == InputPaths::Missing
                      ? "*DISABLED CAUSAL SIMULATION DUE TO " + stem + " AS (FUM) DOES NOT EXIST"
                      : "*DISABLED SIMULATION " + stem + " HAS INCONSISTENT CONTENT IN " + stem + ".FUM");
        SIM.INPUTS.clear();
        return false;
    }
    return true;
}

// The shift of replication i at lead h by the inputs' simulated futures
// after observation nobs: each weight times the path's departure from the
// input's own forecast, replications paired in reverse order.
double inputShift(int nobs, int h, int i, int nsim, SimulationExport& files) {
    double delta = 0;
    const int inputs = static_cast<int>(SIM.INPUTS.size());
    for (const SimulatedInput& in : SIM.INPUTS) {
        const int nw = static_cast<int>(in.weights.size());
        double effect = 0;
        if (nw <= SIM.NF)
            for (int m = 1; m <= std::min(nw, h); ++m) {
                const double w = in.weights[static_cast<std::size_t>(m - 1)];
                if (std::fabs(w) <= kSmall) continue;
                const double path = in.paths[static_cast<std::size_t>(h - m) * static_cast<std::size_t>(nsim) +
                                             static_cast<std::size_t>(nsim - i)];
                effect += w * (path - SER.XVAL(static_cast<std::size_t>(nobs + h - m + 1), static_cast<std::size_t>(in.k)));
            }
        delta += effect;
        files.inputEffect(inputs, h, in.k, i, effect);
    }
    return delta;
}

// A standard normal deviate from two uniforms in [0, 1) (Box-Muller).
double normalDeviate(double u1, double u2) {
    return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

// The quantile of probability p of the sorted values x, linear between the
// plotting positions (k - 0.5) / c of the c values and kept at the ends
// beyond them: the resampling of a smoothed distribution of the residuals.
double smoothedQuantile(const std::vector<double>& x, double p) {
    const double c = static_cast<double>(x.size());
    const double at = p * c - 0.5;
    if (at <= 0) return x.front();
    if (at >= c - 1) return x.back();
    const auto k = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(k);
    return x[k] + f * (x[k + 1] - x[k]);
}

// The n slices of equal probability dealt out in the random order of the
// n uniforms u: slice(i) is replication i's.
std::vector<std::size_t> slices(const double* u, std::size_t n) {
    std::vector<std::size_t> order(n), slice(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return u[a] < u[b]; });
    for (std::size_t k = 0; k < n; ++k) slice[order[k]] = k;
    return slice;
}

// The normal deviates of the midpoints (k + 0.5) / n of n slices, kept
// while n stays the same.
const std::vector<double>& sliceDeviates(std::size_t n) {
    static std::vector<double> z;
    if (z.size() != n) {
        z.assign(n, 0.0);
        for (std::size_t k = 0; k < n; ++k) RMTVAL((static_cast<double>(k) + 0.5) / static_cast<double>(n), z[k]);
    }
    return z;
}

// Whether centred values have the skewness and kurtosis of normal ones.
bool normalByJarqueBera(const std::vector<double>& v) {
    const auto c = static_cast<double>(v.size());
    double m2 = 0, m3 = 0, m4 = 0;
    for (double e : v) {
        m2 += e * e;
        m3 += e * e * e;
        m4 += e * e * e * e;
    }
    m2 /= c;
    m3 /= c;
    m4 /= c;
    if (m2 <= 0) return true;
    const double skew = m3 / std::pow(m2, 1.5), excess = m4 / (m2 * m2) - 3.0;
    return c / 6.0 * (skew * skew + excess * excess / 4.0) <= kNormalityBound;
}

// The event of slice j among n: every (1 / rate)-th slice from `start`
// (a uniform) has one, the sizes in turn from `turn`, every other round of
// them with the sign turned; 0 for the others. The forecast assumes no
// future event, and the paths' events keep their centre there: a series
// whose detected shifts all went one way may as well shift the other.
double sliceEvent(const FuturePulses& events, std::size_t j, double start, std::size_t turn) {
    const double before = std::floor(static_cast<double>(j) * events.rate + start);
    if (std::floor(static_cast<double>(j + 1) * events.rate + start) <= before) return 0.0;
    const std::size_t event = static_cast<std::size_t>(before) + turn, count = events.sizes.size();
    const double size = events.sizes[event % count];
    return (event / count) % 2 == 0 ? size : -size;
}

// Future shifts of one lead: each path whose slice takes a shift moves
// `level` from this lead on (a seasonal shift only its own season's).
void shiftLevels(double seed, const FuturePulses& shifts, std::vector<double>& level) {
    const std::size_t n = level.size();
    std::vector<double> u(n + 2);
    drawUniforms(seed, u);
    const std::vector<std::size_t> slice = slices(u.data(), n);
    const auto turn = static_cast<std::size_t>(u[n + 1] * static_cast<double>(shifts.sizes.size()));
    for (std::size_t i = 0; i < n; ++i) level[i] += sliceEvent(shifts, slice[i], u[n], turn);
}

// Normal deviates of each path for the errors of the estimates, one per
// factor of the error: factor j's of path i at j x nsim + i.
std::vector<double> errorDeviates(double seed, int nsim, std::size_t factors) {
    const std::size_t n = static_cast<std::size_t>(nsim) * factors;
    std::vector<double> u(2 * n), z(n);
    drawUniforms(seed + kConstantSeed, u);
    for (std::size_t k = 0; k < n; ++k) z[k] = normalDeviate(u[2 * k], u[2 * k + 1]);
    return z;
}

// Standard deviation of n values (divisor n - 1).
double spread(const double* v, int n) {
    double mean = 0, ss = 0, var = 0;
    if (n >= 2) SSVAR(v, 1, n, n - 1, mean, ss, var);
    return std::sqrt(var);
}

// The inputs named at the end of WDD.OUT.
std::vector<std::string> reportedInputs(int ns) {
    std::vector<std::string> names;
    for (int k = 1; k < ns; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        const int type = SER.ITYP(static_cast<std::size_t>(k));
        if ((!fixedEffectOrPulse(name) && type != TYPE_SUPPLIED && type != TYPE_LEADING) || startsWith(name, "DELPHI"))
            names.push_back(name);
    }
    return names;
}

}  // namespace

double limitCritical(int degrees) {
    const double level = std::clamp(OPT.OPTREAL(opt::LEVEL_FORECAST), 1.0, 99.99);
    return studentQuantile(0.5 + level / 200.0, std::max(degrees, 1));
}

void simulationRanks(int nsim, double c, int& ilow, int& ihigh, int& imed) {
    const double tail = (100.0 - c) * 0.5 * static_cast<double>(0.01f);
    ilow = static_cast<int>(nsim * tail + 1.0);
    ihigh = nsim - ilow;
    imed = static_cast<int>(nsim * 0.5);
}

ResidualPool residualPool(const double* res, int first, int last, const std::vector<double>& pulse, double parameters,
                          int regime) {
    ResidualPool pool;
    int pulses = 0;
    // The residual variance's sum of squares: every residual about 0, the
    // model's own mean, and the pulses' periods too, whose residuals their
    // pulses fit exactly only where the noise has no memory (behind a
    // difference or an autoregressive factor a pulse shares its one
    // parameter with the periods after it).
    double squares = 0;
    for (int t = std::max(first, 1); t <= last; ++t) {
        squares += res[t - 1] * res[t - 1];
        if (static_cast<std::size_t>(t) < pulse.size() && pulse[static_cast<std::size_t>(t)] != 0.0) {
            ++pulses;
            continue;
        }
        pool.values.push_back(res[t - 1]);
        pool.periods.push_back(t);
    }
    const auto c = static_cast<double>(pool.values.size());
    if (pool.values.empty()) return pool;
    double mean = 0;
    for (double e : pool.values) mean += e;
    mean /= c;
    double centred = 0;
    for (double e : pool.values) centred += (e - mean) * (e - mean);
    const double left = c - std::max(parameters - pulses, 0.0);
    const double scale = left >= 1 && centred > 0 ? std::sqrt(squares / left * c / centred) : 1.0;
    double ss = 0;
    for (double& e : pool.values) {
        e = (e - mean) * scale;
        ss += e * e;
    }
    pool.sd = std::sqrt(ss / c);
    pool.sorted = pool.values;
    std::sort(pool.sorted.begin(), pool.sorted.end());
    const auto own = static_cast<double>(
        std::count_if(pool.periods.begin(), pool.periods.end(), [&](int t) { return t >= regime; }));
    pool.degrees = std::max(static_cast<int>(left * own / c), 1);
    pool.normal = normalByJarqueBera(pool.values);
    return pool;
}

bool SIPSIM(double seed, std::vector<double>& shocks, std::vector<double>& deviates, const ResidualPool& all,
            int daytype, int lead, const FuturePulses& pulses) {
    Routine r("SIPSIM");
    if (subRun()) return true;
    const int nsim = static_cast<int>(shocks.size());
    const bool days = byDayType();
    std::vector<double> dayPool;
    if (days) {
        for (std::size_t k = 0; k < all.values.size(); ++k)
            if (dayType(all.periods[k], SER.NPER) == daytype) dayPool.push_back(all.values[k]);
        std::sort(dayPool.begin(), dayPool.end());
    }
    const std::vector<double>& pool = days ? dayPool : all.sorted;
    if (pool.empty()) return false;
    if (days && ENT.simPackets == 1) {
        int found = 0;
        for (int t : pulses.periods) found += dayType(t, SER.NPER) == daytype ? 1 : 0;
        reportAndTrace(fmt::write("(A20,I3,A27)", {" WE HAVE IDENTIFIED ", found, " PULSE FOR THIS TYPE OF DAY"}));
    }

    // The replications' probabilities are stratified: each takes the
    // midpoint of one of nsim equal slices, the slices dealt out in a random
    // order, so that a lead's quantiles carry next to no Monte Carlo error.
    // With future pulses every (1 / rate)-th slice, from a random start,
    // takes a pulse, the sizes in turn: the share of paths with a pulse is
    // the rate, and each size sits on deviates spread evenly over the
    // distribution.
    const bool withPulses = ENT.simPackets == 1 && !pulses.sizes.empty();
    const bool normal = !days && all.normal;
    const auto n = static_cast<std::size_t>(nsim);
    std::vector<double> u(n + 2);
    drawUniforms(seed, u);
    const std::vector<std::size_t> slice = slices(u.data(), n);
    const std::vector<double>& z = sliceDeviates(n);
    const double start = u[n];
    const auto turn = static_cast<std::size_t>(u[n + 1] * static_cast<double>(pulses.sizes.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = slice[i];
        const auto j = static_cast<double>(k);
        deviates[i] = z[k];
        double e = normal ? all.sd * z[k] : smoothedQuantile(pool, (j + 0.5) / static_cast<double>(n));
        if (withPulses) e += sliceEvent(pulses, k, start, turn);
        shocks[i] = e;
    }
    if (TRC.LUTRC != 0)
        io::writeLine(TRC.LUTRC, text::fixed(" SIMULATED I.I.D. RESIDUALS FOR PERIOD:", 47) + fmt::write("(I4)", {lead}));
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, "****** LEAVING SIPSIM ******* ");
    return true;
}

bool BJSS(double& seed, std::vector<double>& shocks, std::vector<double>& deviates, const ResidualPool& pool,
          int daytype, int lead, const FuturePulses& pulses) {
    const double kept = seed;
    const bool ok = SIPSIM(seed, shocks, deviates, pool, daytype, lead, pulses);
    seed = kept + kSeedStep;
    return ok;
}

bool simulationEligible(int ns, int nf, const std::vector<std::vector<double>>& inputWeights) {
    SIM.INPUTS.clear();
    SIM.eventsWithoutPaths = false;
    if (!simulating()) return false;
    const std::string& first = SER.SERNAM(1);
    if (startsWith(first, "INTERVAL")) {
        switchOff("*SIM FEATURE  NOT AVAILABLE FOR INTERMITTENT DEMAND MODELS.");
        return false;
    }
    if (std::fabs(1.0 - FIN.RSQEQ) <= kSmall) TRG.ITRIGGER(TRIG_NOSIM) = 1;
    if (TRG.ITRIGGER(TRIG_NOSIM) == 1) {
        ENT.simTrials = 0;
        TRG.ITRIGGER(TRIG_ZMT2SIP) = 0;
        switchOff("");
        return false;
    }
    if (std::fabs(MODTAB.XLAM(static_cast<std::size_t>(ns)) - 1.0) > kSmall) {
        SIM.eventsWithoutPaths = ENT.simPackets == 1 && ENT.simTrials >= 1;
        switchOff("*DISABLED SIMCAST DUE TO POWER TRANSFORM");
        TRG.ITRIGGER(TRIG_ZMT2SIP) = 0;
        return false;
    }
    if (mixedInputKinds(ns) && !fileExists("KESTELME.ZMT")) {
        switchOff("");
        return false;
    }
    if (ENT.simTrials < 1) {
        report("");
        switchOff("*DISABLED SIMCAST DUE TO USER REQUEST VIA CONTROL FILE ZMT2SIP.ZMT");
        report("");
        return false;
    }
    if (!subRun() && !causalInputs(ns, nf, inputWeights)) return false;
    report("");
    report(text::fixed(" PROCEEDING WITH SIMULATION: " + fmt::write("(I4)", {ENT.simTrials}), 60));
    report(" SIMULATION SEED:" + fmt::write("(I12)", {static_cast<int>(OPT.OPTREAL(opt::SEED))}));
    report(runSeedLine());
    simulationRanks(ENT.simTrials, OPT.OPTREAL(opt::LEVEL_FORECAST), SIM.ILOW, SIM.IHIGH, SIM.IMED);
    return true;
}

void SIMCAST(int nobs, int nf, const double* fc, const double* psi, const double* res, int first,
             const std::vector<double>& pulse, double* flow, double* fupp, int regime,
             const ParameterError& error, const std::vector<double>& shift,
             const std::vector<double>& seasonalShift, const std::vector<double>& levelSpread) {
    Routine r("SIMCAST");
    const int nsim = replications();
    SIM.NSIM = nsim;
    SIM.NF = nf;
    SIM.SIMV.assign(static_cast<std::size_t>(nsim) * static_cast<std::size_t>(nf + 1), 0.0);
    simulationRanks(nsim, OPT.OPTREAL(opt::LEVEL_FORECAST), SIM.ILOW, SIM.IHIGH, SIM.IMED);
    // A handful of replications must still name ranks inside the sample.
    SIM.ILOW = std::clamp(SIM.ILOW, 1, nsim);
    SIM.IHIGH = std::clamp(SIM.IHIGH, SIM.ILOW, nsim);
    SIM.IMED = std::clamp(SIM.IMED, 1, nsim);
    IRIDA("SIPLIM.TXT");
    int lu = 0;
    FIOGTU(lu);
    SESAME(lu, "SIPLIM.TXT");
    if (IRETC != 0) return;

    SimulationExport files;
    files.open(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), nsim, nf);
    if (IRETC != 0) {
        FILECL(lu, 1, 0);
        return;
    }

    const FutureEvents events = futureEvents(pulse, shift, seasonalShift, first, nobs);
    const FuturePulses& pulses = events.pulses;
    const ResidualPool pool = residualPool(res, first, nobs, pulse, chargedParameters(nobs - first + 1), regime);
    if (ENT.simPackets == 1) reportFutureDraws("PULSES", pulses, "PULSE");
    const FuturePulses& shifts = events.shifts;
    const bool withShifts = ENT.simPackets == 1 && !shifts.sizes.empty();
    if (withShifts) reportFutureDraws("LEVEL SHIFTS", shifts, "SHIFT");
    std::vector<double> level(static_cast<std::size_t>(nsim), 0.0);  // each path's shifts so far
    const double other = otherReading(pulse, shift, nobs);
    // A seasonal pulse moved one season's level for good: a season may move
    // again within the horizon as often as the history's did.
    const FuturePulses& seasonalShifts = events.seasonalShifts;
    const int seasons = std::max(SER.NPER, 1);
    const bool withSeasonalShifts = ENT.simPackets == 1 && !seasonalShifts.sizes.empty();
    if (withSeasonalShifts) reportFutureDraws("SEASONAL PULSES", seasonalShifts, "SEASONAL PULSE");
    std::vector<std::vector<double>> seasonLevel(
        withSeasonalShifts ? static_cast<std::size_t>(seasons) : 0, std::vector<double>(level.size(), 0.0));
    // shocks(i + (s-1) nsim): the shock of replication i in future period s,
    // deviates the same of its normal deviate; a lead's value is the
    // forecast plus the psi-weighted shocks of its path and the path's error
    // of the estimates, and its normal twin the same of the deviates at the
    // pool's standard deviation.
    std::vector<double> shocks(static_cast<std::size_t>(nsim) * static_cast<std::size_t>(nf));
    std::vector<double> deviates(shocks.size());
    std::vector<double> period(static_cast<std::size_t>(nsim)), drawn(period.size()), twin(period.size());
    // A lead's psi-weighted sums of each path and its error of the estimates.
    std::vector<double> paths(period.size()), normals(period.size()), errorShifts(period.size());
    std::vector<double> leadWeights;
    std::vector<const double*> shockRows, deviateRows;
    double& seed = OPT.OPTREAL(opt::SEED);
    const std::size_t factors = error.loadings.size();
    const std::vector<double> errorDraws = errorDeviates(seed, nsim, factors);
    // The exact quantiles of the normal twin, with Student's t at the tails
    // of the confidence for the estimated residual variance: t times the
    // lead's standard deviation.
    const double t = limitCritical(pool.degrees);
    double total = 0, leadOneSpread = 0, psiSquares = 0;
    ReadingsUnion sumMove;  // the horizon sum's: the leads' moves summed, as its limits sum the leads'
    for (int h = 1; h <= nf; ++h) {
        const int j = nobs + h;
        if (!BJSS(seed, period, drawn, pool, dayType(j, SER.NPER > 0 ? SER.NPER : 7), h, pulses)) {
            FILECL(lu, 1, 0);
            files.close(0.0, {});
            switchOff(" NO MODEL RESIDUALS TO SIMULATE FROM: SIMCAST IS SWITCHED OFF");
            return;
        }
        if (withShifts) shiftLevels(seed + kShiftSeed, shifts, level);
        std::vector<double>* season =
            withSeasonalShifts ? &seasonLevel[static_cast<std::size_t>((nobs + h) % seasons)] : nullptr;
        if (season) shiftLevels(seed + kSeasonalShiftSeed, seasonalShifts, *season);
        const auto at = static_cast<std::ptrdiff_t>(h - 1) * nsim;
        std::copy(period.begin(), period.end(), shocks.begin() + at);
        std::copy(drawn.begin(), drawn.end(), deviates.begin() + at);
        const double scale = std::sqrt(leadSpread(levelSpread, h));
        leadWeights.clear();
        shockRows.clear();
        deviateRows.clear();
        for (int s = 1; s <= h; ++s) {
            const auto from = static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(nsim);
            leadWeights.push_back(psi[h - s]);
            shockRows.push_back(shocks.data() + from);
            deviateRows.push_back(deviates.data() + from);
        }
        weightedRows(leadWeights.data(), shockRows.data(), h, nsim, paths.data());
        weightedRows(leadWeights.data(), deviateRows.data(), h, nsim, normals.data());
        error.shifts(h, errorDraws.data(), nsim, errorShifts.data());
        for (int i = 1; i <= nsim; ++i) {
            const auto row = static_cast<std::size_t>(i - 1);
            const double shift = errorShifts[row];
            twin[row] = scale * pool.sd * normals[row] + shift;
            const double moved = level[row] + (season ? (*season)[row] : 0.0);
            SIM.simv(i, h) = scale * (paths[row] + moved) + shift + fc[h - 1] + inputShift(nobs, h, i, nsim, files);
        }
        double* lead = &SIM.simv(1, h);
        files.drawn(h, fc[h - 1], lead, nsim);
        reportLead(h, lead, nsim);
        files.reported(lead, nsim);
        if (h == 1) leadOneSpread = spread(lead, nsim);
        if (IRETC != 0) {
            FILECL(lu, 0, 0);
            files.close(leadOneSpread, {});
            return;
        }
        std::sort(lead, lead + nsim);
        std::sort(twin.begin(), twin.end());
        const double low = lead[0], high = lead[nsim - 1];
        if (static_cast<std::size_t>(h) <= SIM_PERIODS) {
            FIN.simLow(static_cast<std::size_t>(h)) = low;
            FIN.simHigh(static_cast<std::size_t>(h)) = high;
        }
        psiSquares += psi[h - 1] * psi[h - 1];
        const double shockVariance = scale * scale * pool.sd * pool.sd * (psiSquares + error.weightVariance(h));
        const double reach = t * std::sqrt(shockVariance + error.variance(h));
        // Both readings' bands take the same departures from normality.
        const ReadingsUnion both = bothReadings(other, reach, t * std::sqrt(shockVariance + error.otherVariance(h)));
        sumMove.low += both.low;
        sumMove.upp += both.upp;
        const auto departure = [&](int rank) {
            return SIM.simv(rank, h) - fc[h - 1] - twin[static_cast<std::size_t>(rank - 1)];
        };
        flow[h - 1] = converted(fc[h - 1] - reach + departure(SIM.ILOW) + both.low);
        fupp[h - 1] = converted(fc[h - 1] + reach + departure(SIM.IHIGH) + both.upp);
        for (int rank : {SIM.ILOW, SIM.IHIGH, SIM.IMED}) SIM.simv(rank, h) = converted(SIM.simv(rank, h));
        for (double v : {flow[h - 1], fupp[h - 1], SIM.simv(SIM.IMED, h), fc[h - 1], low, high})
            writeLimitRecord(lu, v);
        total += fc[h - 1];
        for (int i = 1; i <= nsim; ++i) SIM.simv(i, nf + 1) += SIM.simv(i, h);
    }
    report(" ALL CONFIDENCE LIMITS INCLUDE THE PSI WEIGHTS EFFECT");
    report(" LIMITS FOR FORECASTS VIA SIMULATION ARE CALLED SIMCAST");
    report(text::fixed(" FORECAST VALUE FOR SIMCAST IS THE MEAN", 73));
    report(" NOSIM FORECAST LIMITS PREMIS 0 FUTURE PULSES & SYMMETRY (NORMALITY OF RESIDUALS)");
    report("");

    double* sum = &SIM.simv(1, nf + 1);
    if (nf >= 2) {
        report("");
        report("**THE SUM OF THE SIMULATIONS**");
        report("");
        reportDistribution(sum, nsim);
    }
    std::sort(sum, sum + nsim);
    io::writeList(lu, {sum[SIM.ILOW - 1] + sumMove.low});
    io::writeList(lu, {sum[SIM.IHIGH - 1] + sumMove.upp});
    io::writeList(lu, {sum[SIM.IMED - 1]});
    io::writeList(lu, {total});
    io::writeList(lu, {nf >= 1 ? SIM.simv(1, nf) : 0.0});
    io::writeList(lu, {nf >= 1 ? SIM.simv(nsim, nf) : 0.0});
    FILECL(lu, 0, 0);
    files.close(leadOneSpread, reportedInputs(SER.NSERIE));
}

}  // namespace tamberly
