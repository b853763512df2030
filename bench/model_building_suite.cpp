// model_building_suite: the model-building stages measured on simulated
// series of known truth. Every series comes from a fixed seed; each run is
// a whole engine run with the default rules (the Box-Cox search asked for
// lambda 1 and 0) in a fresh run folder and a fresh process, several at a
// time. The table it prints, per stage:
//   detection on clean series: share of runs with any intervention, mean
//     count, and the share among the runs the constancy test did not trim;
//   constancy on clean series: share of runs trimmed, mean observations dropped;
//   detection of planted interventions: found (any kind) and of the right
//     kind, each within 2 periods of the planted time;
//   variance change: share of runs that weight the model, mean interventions;
//   transformation: share of runs that choose the log;
//   differencing on clean series: share of runs whose final model carries
//     one regular difference, two, and at least one seasonal difference;
//   noise model on clean series: share of runs whose final model keeps a
//     constant with a difference (a drift only the drifting families hold),
//     share with a moving-average factor, and share with an autoregressive one;
//   coverage on clean series: share of the future values, drawn from the same
//     process going on past the history, inside the 95 % limits at lead 1, the
//     middle lead, the last and all leads (M3's horizons: 6 a year, 8 a
//     quarter, 18 a month), and the runs that gave no limits.
//
//   model_building_suite [-j JOBS] [-r REPLICAS] [-s SEED] [-v] [-f TEXT] [--keep] [--no-rules]
//                        [--no-constancy]
//
// -s draws every series from another set of seeds (0, the default, gives the
// series of the tables committed beside this file): a rule is judged on
// fresh seeds, not on the series it was shaped on;
// -v prints every run's outcome as well (with the leads inside the limits);
// -f runs only the families whose name holds TEXT, or one of the texts
// between its bars ("n20|n36");
// --keep keeps each run's folder (named by -v); --no-rules
// runs without a rules file (the engine's own defaults, lambda 1 only);
// --no-constancy switches the constancy test off (NOPARCON.ZMT), to see the
// other stages alone.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/data/series_table.h"
#include "engine/entry/capacity.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/variance_change.h"
#include "tools/engine_call.h"
#include "tools/problem_set.h"

namespace fs = std::filesystem;

namespace {

// ---- the simulations -------------------------------------------------------

// xorshift-multiply generator and Box-Muller normals: the same series on
// every platform, unlike the standard library's distributions.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    double operator()() {
        if (spare_) {
            spare_ = false;
            return saved_;
        }
        const double u1 = uniform(), u2 = uniform();
        const double r = std::sqrt(-2.0 * std::log(u1)), a = 2.0 * M_PI * u2;
        saved_ = r * std::sin(a);
        spare_ = true;
        return r * std::cos(a);
    }

private:
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return (static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) + 0.5) / 9007199254740992.0;
    }
    std::uint64_t state_;
    bool spare_ = false;
    double saved_ = 0;
};

// An ARIMA(p,d,q)(P,D,Q)s noise of n values with unit shocks: the ARMA part
// by its recursion after a burn-in, then d plain and D seasonal sums.
struct Arima {
    std::vector<double> ar, ma;  // (1 - ar1 B - ...), (1 - ma1 B - ...), seasonal factors multiplied in
    int d = 0, sd = 0, s = 1;
    double drift = 0;            // mean of the once-integrated noise, in shock deviations
};

std::vector<double> polyProduct(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

// 1 - c1 B^lag
std::vector<double> factor(double c, int lag) {
    std::vector<double> f(static_cast<std::size_t>(lag) + 1, 0.0);
    f[0] = 1.0;
    f[static_cast<std::size_t>(lag)] = -c;
    return f;
}

Arima arima(std::vector<double> phi, std::vector<double> theta, int d = 0, int s = 1, double sphi = 0,
            double stheta = 0, int sd = 0) {
    Arima m;
    // One regular factor each, 1 - phi1 B - phi2 B^2 ...: a product of
    // first-order factors would make phi 1 a unit root.
    std::vector<double> a{1.0}, b{1.0};
    for (const double c : phi) a.push_back(-c);
    for (const double c : theta) b.push_back(-c);
    if (sphi != 0) a = polyProduct(a, factor(sphi, s));
    if (stheta != 0) b = polyProduct(b, factor(stheta, s));
    m.ar = a;
    m.ma = b;
    m.d = d;
    m.sd = sd;
    m.s = s;
    return m;
}

// The model with a drift of one shock deviation a period in its first
// integration, as a yearly series that grows.
Arima drifting(Arima m) {
    m.drift = 1.0;
    return m;
}

std::vector<double> simulate(const Arima& m, int n, Normal& z, const std::vector<double>& scale = {}) {
    constexpr int burn = 300;
    const int total = n + burn;
    std::vector<double> a(static_cast<std::size_t>(total)), w(static_cast<std::size_t>(total), 0.0);
    for (int t = 0; t < total; ++t) {
        const int k = t - burn;
        a[static_cast<std::size_t>(t)] = z() * (k >= 0 && !scale.empty() ? scale[static_cast<std::size_t>(k)] : 1.0);
    }
    for (int t = 0; t < total; ++t) {
        double v = a[static_cast<std::size_t>(t)];
        for (std::size_t j = 1; j < m.ma.size() && static_cast<int>(j) <= t; ++j)
            v += m.ma[j] * a[static_cast<std::size_t>(t) - j];
        for (std::size_t j = 1; j < m.ar.size() && static_cast<int>(j) <= t; ++j)
            v -= m.ar[j] * w[static_cast<std::size_t>(t) - j];
        w[static_cast<std::size_t>(t)] = v;
    }
    std::vector<double> x(w.begin() + burn, w.end());
    if (m.d > 0)
        for (double& v : x) v += m.drift;
    for (int k = 0; k < m.d; ++k)
        for (std::size_t t = 1; t < x.size(); ++t) x[t] += x[t - 1];
    for (int k = 0; k < m.sd; ++k)
        for (std::size_t t = static_cast<std::size_t>(m.s); t < x.size(); ++t) x[t] += x[t - static_cast<std::size_t>(m.s)];
    return x;
}

// What a series holds that the run should find.
enum class Truth { Clean, Pulse, Level, SeasonalPulse, Trend, VarianceChange, Log, Levels };

struct Case {
    std::string family;  // the table's row
    Truth truth = Truth::Clean;
    int period = 1;
    int when = 0;        // observation (from 1) of the planted intervention, 0 for none
    std::vector<double> values;
    std::vector<double> future;  // the clean process's next values, to score the limits
};

struct Family {
    std::string name;
    Truth truth;
    int n, period;
    Arima model;
    double size = 0;     // planted size in shock standard deviations; the noise's scale of a log or levels truth
    double where = 0;    // planted time as a share of n
};

// The number of forecasts: M3's horizon of the period.
int horizonOf(int period) { return period == 1 ? 6 : period == 4 ? 8 : 18; }

// The family's seed: FNV-1a of its name, then the replica; another set of
// seeds moves every family by a large odd multiple of it.
std::uint64_t seedOf(const std::string& name, int replica, std::uint64_t set) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char ch : name) h = (h ^ ch) * 1099511628211ULL;
    return h + static_cast<std::uint64_t>(replica) + set * 0xD1B54A32D192ED03ULL;
}

Case make(const Family& f, int replica, std::uint64_t set) {
    Normal z(seedOf(f.name, replica, set));
    Case c{f.name, f.truth, f.period, 0, {}, {}};
    const int n = f.n;
    std::vector<double> scale;
    if (f.truth == Truth::VarianceChange) {
        scale.assign(static_cast<std::size_t>(n), 1.0);
        c.when = static_cast<int>(f.where * n);
        for (int t = c.when; t <= n; ++t) scale[static_cast<std::size_t>(t - 1)] = std::sqrt(3.0);
    }
    // The future follows the history on the same shocks: the recursion is
    // causal, so the first n values are those of a history alone.
    const int ahead = f.truth == Truth::Clean ? horizonOf(f.period) : 0;
    std::vector<double> x = simulate(f.model, n + ahead, z, scale);
    c.future.assign(x.begin() + n, x.end());
    x.resize(static_cast<std::size_t>(n));
    if (f.truth == Truth::Log || f.truth == Truth::Levels) {
        // Logs: 0.02 (or the family's size) x the noise about a log level of
        // 6 growing 1 % a period; levels: the same shape on the original
        // scale about 400.
        const double noise = f.size > 0 ? f.size : 0.02;
        for (int t = 0; t < n; ++t) {
            const double v = 0.01 * t + noise * x[static_cast<std::size_t>(t)];
            x[static_cast<std::size_t>(t)] = f.truth == Truth::Log ? std::exp(6.0 + v) : 400.0 * (1.0 + v);
        }
        c.values = x;
        return c;
    }
    const double level = 100.0;
    for (double& v : c.future) v += level;
    if (f.truth == Truth::Pulse || f.truth == Truth::Level || f.truth == Truth::SeasonalPulse || f.truth == Truth::Trend)
        c.when = static_cast<int>(f.where * n);
    for (int t = 1; t <= n; ++t) {
        double v = level + x[static_cast<std::size_t>(t - 1)];
        if (c.when > 0 && t >= c.when) {
            if (f.truth == Truth::Pulse && t == c.when) v += f.size;
            if (f.truth == Truth::Level) v += f.size;
            if (f.truth == Truth::SeasonalPulse && (t - c.when) % f.period == 0) v += f.size;
            if (f.truth == Truth::Trend) v += f.size * (t - c.when + 1);
        }
        x[static_cast<std::size_t>(t - 1)] = v;
    }
    c.values = x;
    return c;
}

std::vector<Family> families() {
    const Arima wn = arima({}, {}), ar1 = arima({0.6}, {}), ar1h = arima({0.5}, {});
    const Arima airline = arima({}, {0.4}, 1, 12, 0, 0.6, 1);
    const Arima quarterlyAirline = arima({}, {0.4}, 1, 4, 0, 0.6, 1);
    return {
        {"white noise n20", Truth::Clean, 20, 1, wn},
        {"white noise n36 q", Truth::Clean, 36, 4, wn},
        {"AR(1) .6 n20", Truth::Clean, 20, 1, ar1},
        {"random walk n20", Truth::Clean, 20, 1, arima({}, {}, 1)},
        {"walk with drift n20", Truth::Clean, 20, 1, drifting(arima({}, {}, 1))},
        {"walk with drift n40", Truth::Clean, 40, 1, drifting(arima({}, {}, 1))},
        {"AR(1) .85 growth n30", Truth::Clean, 30, 1, drifting(arima({0.85}, {}, 1))},
        {"twice integrated n40", Truth::Clean, 40, 1, arima({}, {}, 2)},
        {"IMA(2,1) .85 n63", Truth::Clean, 63, 1, arima({}, {0.85}, 2)},
        {"white noise n100", Truth::Clean, 100, 1, wn},
        {"white noise n300", Truth::Clean, 300, 1, wn},
        {"AR(1) .6 n60 q", Truth::Clean, 60, 4, ar1},
        {"AR(1) .6 n150 m", Truth::Clean, 150, 12, ar1},
        {"AR(1) .6 n300", Truth::Clean, 300, 1, ar1},
        {"AR(1) .6 n500 m", Truth::Clean, 500, 12, ar1},
        {"AR(2) 1,-.5 n200", Truth::Clean, 200, 1, arima({1.0, -0.5}, {})},
        {"MA(1) .5 n200 m", Truth::Clean, 200, 12, arima({}, {0.5})},
        {"ARMA(1,1) n250", Truth::Clean, 250, 1, arima({0.7}, {-0.4})},
        {"ARMA(1,1) .5,.4 n200", Truth::Clean, 200, 1, arima({0.5}, {0.4})},
        {"IMA(1,1) .5 n120 q", Truth::Clean, 120, 4, arima({}, {0.5}, 1)},
        {"IMA(1,1) .5 n300 m", Truth::Clean, 300, 12, arima({}, {0.5}, 1)},
        {"SAR(1)(1) n180 m", Truth::Clean, 180, 12, arima({0.5}, {}, 0, 12, 0.5)},
        {"airline n40 q", Truth::Clean, 40, 4, quarterlyAirline},
        {"airline n60 q", Truth::Clean, 60, 4, quarterlyAirline},
        {"airline n72", Truth::Clean, 72, 12, airline},
        {"airline n144", Truth::Clean, 144, 12, airline},
        {"airline n240", Truth::Clean, 240, 12, airline},
        {"level 3s AR(1) n120 m", Truth::Level, 120, 12, ar1h, 3.0, 0.55},
        {"level 3s AR(1) n200", Truth::Level, 200, 1, ar1h, 3.0, 0.55},
        {"level 3s AR(1) n300 m", Truth::Level, 300, 12, ar1h, 3.0, 0.55},
        {"level 5s AR(1) n150 m", Truth::Level, 150, 12, ar1h, 5.0, 0.55},
        {"level 3s WN n150", Truth::Level, 150, 1, wn, 3.0, 0.7},
        {"level 4s AR(1) n150 .9n", Truth::Level, 150, 1, ar1h, 4.0, 0.9},
        {"level 4s AR(1) n150 m .9n", Truth::Level, 150, 12, ar1h, 4.0, 0.9},
        {"level 4s AR(1) n150 m 6 last", Truth::Level, 150, 12, ar1h, 4.0, 0.967},
        {"level 4s AR(1) n60 q 3 last", Truth::Level, 60, 4, ar1h, 4.0, 0.967},
        {"level 4s airline n144 6 last", Truth::Level, 144, 12, airline, 4.0, 0.966},
        {"pulse 5s AR(1) n150 m", Truth::Pulse, 150, 12, ar1h, 5.0, 0.5},
        {"pulse 4s WN n200", Truth::Pulse, 200, 1, wn, 4.0, 0.4},
        {"seasonal pulse 4s n144 m", Truth::SeasonalPulse, 144, 12, ar1h, 4.0, 0.5},
        {"local trend .3s n150", Truth::Trend, 150, 1, ar1h, 0.3, 0.6},
        {"variance x3 at 100 n200", Truth::VarianceChange, 200, 1, wn, 0, 0.5},
        {"log airline n144", Truth::Log, 144, 12, airline},
        {"log AR(1) trend n150", Truth::Log, 150, 1, ar1},
        {"levels airline n144", Truth::Levels, 144, 12, airline},
        {"levels AR(1) trend n150", Truth::Levels, 150, 1, ar1},
        // Growth at a steady rate of some 6 % a year, and its levels twin
        // that takes two differences.
        {"log walk with drift n60", Truth::Log, 60, 1, drifting(arima({}, {}, 1)), 0.05},
        {"levels I(2) n60", Truth::Levels, 60, 1, arima({}, {}, 2), 0.002},
    };
}

// ---- one run -----------------------------------------------------------------

// The default rules with lambda 1 and 0 to evaluate.
std::string rules() {
    std::ifstream in(VX_RULES);
    std::string out, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("NUMBER OF LAMBDA VAL TO EVALUATE", 0) == 0) line = line.substr(0, 51) + "   2";
        if (line.rfind("LAMBDA VALUES TO EVALUATE", 0) == 0) line = line.substr(0, 51) + "1.000.00";
        out += line + "\n";
    }
    return out;
}

void entry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types, double* hist,
           double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc, double* r14, double* r15,
           double* r16, double* r17, double* stats, int16_t* status) {
    tamberly::VELTRIX({mode, folder, obj, prop, names, types, hist, fut, ret, counts, msg, text, fc, r14, r15, r16,
                       r17, stats, status});
}

// In the child, after the run: "status first nob lambda weighted regular
// seasonal constant ma ar" (the output's differences of lag 1 and of longer
// lags, its constant switch, its moving-average and autoregressive factors)
// then one "kind
// observation" pair per intervention of the final model.
std::string outcome(int status) {
    using namespace tamberly;
    std::ostringstream o;
    const auto output = static_cast<std::size_t>(SER.NSERIE);
    int regular = 0, seasonal = 0;
    for (int k = 1; k <= MODTAB.NDIF(output); ++k)
        ++(MODTAB.LDIF(static_cast<std::size_t>(k), output) == 1 ? regular : seasonal);
    o << status << ' ' << MLP.IOBSBEG << ' ' << SER.NOB << ' ' << MODTAB.XLAM(output) << ' ' << VCH.IGLS << ' '
      << regular << ' ' << seasonal << ' ' << MODTAB.ICONST << ' ' << MODTAB.NFAC(2, output) << ' '
      << MODTAB.NFAC(1, output);
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        const char k = interventionKindLetter(name);
        if (k != 0) o << ' ' << k << ' ' << interventionObservation(name) + MLP.IOBSBEG - 1;
    }
    return o.str();
}

// The second line the child writes: the 95 % limits of every lead, lower
// then upper, or nothing where the run gave none.
std::string limits(const vxtools::EngineCall& call) {
    std::ostringstream o;
    o.precision(17);
    const int nf = std::clamp<int>(call.counts[0], 0, VX_MAX_FORECASTS);
    if (nf == 0 || call.counts[7] < 3 * nf) return "";
    for (int k = 0; k < nf; ++k)
        o << call.forecasts[static_cast<std::size_t>(nf + k)] << ' ' << call.forecasts[static_cast<std::size_t>(2 * nf + k)]
          << ' ';
    return o.str();
}

vxtools::ProblemSet problemSet(const Case& c) {
    vxtools::ProblemSet set;
    const std::int16_t props[8] = {1, static_cast<std::int16_t>(c.period), 2000, 1,
                                   static_cast<std::int16_t>(c.values.size()), 0, 0,
                                   static_cast<std::int16_t>(horizonOf(c.period))};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"SIM"};
    set.types = {0};
    set.historical = c.values;
    return set;
}

constexpr unsigned kLimitSeconds = 300;  // a run that takes longer is a hang

struct Running {
    pid_t pid;
    int fd;
    std::size_t index;
    std::string folder;
};

Running start(const Case& c, std::size_t index, const std::string& rulesText, bool constancy) {
    std::string folder = (fs::temp_directory_path() / "vxsuite-XXXXXX").string();
    if (!mkdtemp(folder.data())) return {-1, -1, index, ""};
    if (!rulesText.empty()) std::ofstream(folder + "/ENGINE.ZMT") << rulesText;
    if (!constancy) std::ofstream(folder + "/NOPARCON.ZMT") << "1\n";
    int fds[2];
    if (pipe(fds) != 0) return {-1, -1, index, folder};
    std::fflush(stdout);  // or the child's copy of the buffer is printed again
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        alarm(kLimitSeconds);
        if (::chdir(folder.c_str()) != 0) _exit(2);
        if (!freopen("/dev/null", "w", stdout)) _exit(2);
        vxtools::EngineCall call(problemSet(c), folder);
        const int status = call.run(&entry, 4);
        const std::string text = outcome(status) + "\n" + limits(call) + "\n";
        const bool ok = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(ok ? 0 : 3);
    }
    close(fds[1]);
    return {child, fds[0], index, folder};
}

struct Outcome {
    bool ran = false;
    int status = -1, first = 1, nob = 0, weighted = 0, regular = 0, seasonal = 0, constant = 0, ma = 0, ar = 0;
    double lambda = 1;
    std::vector<std::pair<char, int>> found;
    std::vector<double> lower, upper;  // the 95 % limits by lead, empty where the run gave none
};

Outcome parse(const std::string& text) {
    Outcome o;
    std::istringstream all(text);
    std::string head, band;
    std::getline(all, head);
    std::getline(all, band);
    std::istringstream in(head);
    if (!(in >> o.status >> o.first >> o.nob >> o.lambda >> o.weighted >> o.regular >> o.seasonal >> o.constant >> o.ma >> o.ar))
        return o;
    o.ran = true;
    char k;
    int t;
    while (in >> k >> t) o.found.emplace_back(k, t);
    std::istringstream bounds(band);
    double lo, hi;
    while (bounds >> lo >> hi) {
        o.lower.push_back(lo);
        o.upper.push_back(hi);
    }
    return o;
}

Outcome finish(const Running& r, bool keep) {
    std::string text;
    char buf[512];
    ssize_t got;
    while ((got = read(r.fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(got));
    close(r.fd);
    int wstatus = 0;
    waitpid(r.pid, &wstatus, 0);
    std::error_code ec;
    if (!keep) fs::remove_all(r.folder, ec);
    return WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0 ? parse(text) : Outcome{};
}

// ---- the table ---------------------------------------------------------------

char letter(Truth t) {
    switch (t) {
        case Truth::Pulse: return 'P';
        case Truth::Level: return 'L';
        case Truth::SeasonalPulse: return 'S';
        case Truth::Trend: return 'T';
        default: return 0;
    }
}

struct Row {
    int runs = 0, failed = 0, any = 0, count = 0, trimmed = 0, dropped = 0, found = 0, kind = 0, weighted = 0, logs = 0;
    int anyUntrimmed = 0;  // runs with an intervention among those the constancy test left whole
    int trends = 0;        // runs with a local trend (a trend from observation 1 counts)
    int regular1 = 0, regular2 = 0, seasonal = 0;  // runs ending with d = 1, d = 2, D >= 1
    int drift = 0, ma = 0, ar = 0;  // runs ending with a constant and a difference, with an MA factor, an AR factor
    int banded = 0, leads = 0;      // runs with limits, and their leads
    std::array<int, 4> inside{};    // future values inside the limits: lead 1, middle, last, every lead

    Row& operator+=(const Row& r) {
        runs += r.runs;
        failed += r.failed;
        any += r.any;
        anyUntrimmed += r.anyUntrimmed;
        trends += r.trends;
        count += r.count;
        trimmed += r.trimmed;
        dropped += r.dropped;
        found += r.found;
        kind += r.kind;
        weighted += r.weighted;
        logs += r.logs;
        regular1 += r.regular1;
        regular2 += r.regular2;
        seasonal += r.seasonal;
        drift += r.drift;
        ma += r.ma;
        ar += r.ar;
        banded += r.banded;
        leads += r.leads;
        for (std::size_t i = 0; i < inside.size(); ++i) inside[i] += r.inside[i];
        return *this;
    }
};

// Per lead, 1 where the future value lies inside the run's limits; empty
// where the run gave none or the series has no future.
std::vector<int> inside(const Case& c, const Outcome& o) {
    std::vector<int> in;
    if (c.future.empty() || o.lower.size() != c.future.size()) return in;
    for (std::size_t k = 0; k < c.future.size(); ++k)
        in.push_back(o.lower[k] <= c.future[k] && c.future[k] <= o.upper[k] ? 1 : 0);
    return in;
}

double share(int a, int b) { return b > 0 ? 100.0 * a / b : 0.0; }
double mean(int a, int b) { return b > 0 ? static_cast<double>(a) / b : 0.0; }

void add(Row& row, const Case& c, const Outcome& o) {
    ++row.runs;
    if (!o.ran || o.status != 0) {
        ++row.failed;
        return;
    }
    row.any += o.found.empty() ? 0 : 1;
    row.anyUntrimmed += !o.found.empty() && o.first == 1 ? 1 : 0;
    row.count += static_cast<int>(o.found.size());
    row.trends += std::any_of(o.found.begin(), o.found.end(), [](const auto& f) { return f.first == 'T'; }) ? 1 : 0;
    row.trimmed += o.first > 1 ? 1 : 0;
    row.dropped += o.first - 1;
    row.weighted += o.weighted;
    row.logs += std::fabs(o.lambda) < 1e-6 ? 1 : 0;
    row.regular1 += o.regular == 1 ? 1 : 0;
    row.regular2 += o.regular >= 2 ? 1 : 0;
    row.seasonal += o.seasonal >= 1 ? 1 : 0;
    row.drift += o.constant == 1 && o.regular + o.seasonal >= 1 ? 1 : 0;
    row.ma += o.ma >= 1 ? 1 : 0;
    row.ar += o.ar >= 1 ? 1 : 0;
    bool near = false, right = false;
    for (const auto& [k, t] : o.found) {
        if (std::abs(t - c.when) > 2) continue;
        near = true;
        right = right || k == letter(c.truth);
    }
    row.found += c.when > 0 && near ? 1 : 0;
    row.kind += c.when > 0 && right ? 1 : 0;
    const std::vector<int> in = inside(c, o);
    const std::size_t h = in.size();
    if (h == 0) return;
    ++row.banded;
    row.leads += static_cast<int>(h);
    row.inside[0] += in.front();
    row.inside[1] += in[(h + 1) / 2 - 1];
    row.inside[2] += in.back();
    for (const int v : in) row.inside[3] += v;
}

void print(const std::vector<Family>& fams, const std::map<std::string, Row>& rows, int replicas, std::uint64_t seeds,
           bool withRules, bool constancy) {
    std::printf("model-building suite: %d runs of each family, seed set %llu (%s%s)\n\n", replicas,
                static_cast<unsigned long long>(seeds),
                withRules ? "the default rules file, lambda 1 and 0 evaluated" : "no rules file",
                constancy ? "" : ", constancy test off");
    auto section = [&](const char* title, const char* head, auto wanted, auto line) {
        std::printf("%s\n%-26s %5s %6s %s\n", title, "family", "runs", "failed", head);
        Row total;
        for (const auto& f : fams) {
            if (!wanted(f.truth)) continue;
            const Row& r = rows.at(f.name);
            std::printf("%-26s %5d %6d ", f.name.c_str(), r.runs, r.failed);
            line(r);
            total += r;
        }
        std::printf("%-26s %5d %6d ", "all", total.runs, total.failed);
        line(total);
        std::printf("\n");
    };
    const auto ok = [](const Row& r) { return r.runs - r.failed; };
    section("detection on clean series", "  any intervention %   mean count   any, untrimmed runs %   local trend %",
            [](Truth t) { return t == Truth::Clean; },
            [&](const Row& r) {
                std::printf("%20.1f %12.2f %23.1f %15.1f\n", share(r.any, ok(r)), mean(r.count, ok(r)),
                            share(r.anyUntrimmed, ok(r) - r.trimmed), share(r.trends, ok(r)));
            });
    section("constancy on clean series", "           trimmed %   mean dropped",
            [](Truth t) { return t == Truth::Clean; },
            [&](const Row& r) { std::printf("%20.1f %14.1f\n", share(r.trimmed, ok(r)), mean(r.dropped, ok(r))); });
    section("planted interventions (within 2 periods)", "   found %   right kind %   mean count",
            [](Truth t) { return letter(t) != 0; },
            [&](const Row& r) {
                std::printf("%10.1f %14.1f %12.2f\n", share(r.found, ok(r)), share(r.kind, ok(r)), mean(r.count, ok(r)));
            });
    section("variance change", "  weighted %   mean count",
            [](Truth t) { return t == Truth::VarianceChange; },
            [&](const Row& r) { std::printf("%12.1f %12.2f\n", share(r.weighted, ok(r)), mean(r.count, ok(r))); });
    section("transformation", "     log %   mean count   any intervention %",
            [](Truth t) { return t == Truth::Log || t == Truth::Levels; },
            [&](const Row& r) {
                std::printf("%10.1f %12.2f %20.1f\n", share(r.logs, ok(r)), mean(r.count, ok(r)), share(r.any, ok(r)));
            });
    section("differencing on clean series (final model)", "     d=1 %      d=2 %     D>=1 %",
            [](Truth t) { return t == Truth::Clean; },
            [&](const Row& r) {
                std::printf("%10.1f %10.1f %10.1f\n", share(r.regular1, ok(r)), share(r.regular2, ok(r)),
                            share(r.seasonal, ok(r)));
            });
    section("noise model on clean series (final model)", "   drift %  MA term %  AR term %",
            [](Truth t) { return t == Truth::Clean; },
            [&](const Row& r) {
                std::printf("%10.1f %10.1f %10.1f\n", share(r.drift, ok(r)), share(r.ma, ok(r)), share(r.ar, ok(r)));
            });
    section("coverage of the 95 % limits on clean series (the future from the same process)",
            "no limits   lead 1 %   middle %     last %      all %",
            [](Truth t) { return t == Truth::Clean; },
            [&](const Row& r) {
                std::printf("%9d %10.1f %10.1f %10.1f %10.1f\n", ok(r) - r.banded, share(r.inside[0], r.banded),
                            share(r.inside[1], r.banded), share(r.inside[2], r.banded), share(r.inside[3], r.leads));
            });
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = 8, replicas = 20;
    std::uint64_t seeds = 0;
    bool verbose = false, withRules = true, constancy = true, keep = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-j" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "-r" && i + 1 < argc) replicas = std::max(1, std::atoi(argv[++i]));
        else if (a == "-s" && i + 1 < argc) seeds = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "-v") verbose = true;
        else if (a == "--keep") keep = true;
        else if (a == "-f" && i + 1 < argc) only = argv[++i];
        else if (a == "--no-rules") withRules = false;
        else if (a == "--no-constancy") constancy = false;
        else {
            std::fprintf(stderr,
                         "usage: model_building_suite [-j JOBS] [-r REPLICAS] [-s SEED] [-v] [-f TEXT] [--keep] "
                         "[--no-rules] [--no-constancy]\n");
            return 2;
        }
    }
    const std::string rulesText = withRules ? rules() : "";
    if (withRules && rulesText.empty()) {
        std::fprintf(stderr, "model_building_suite: the rules file %s cannot be read\n", VX_RULES);
        return 2;
    }
    std::vector<Family> fams = families();
    std::erase_if(fams, [&](const Family& f) {
        for (std::size_t from = 0;;) {
            const std::size_t bar = only.find('|', from);
            const std::string text = only.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            if (f.name.find(text) != std::string::npos) return false;
            if (bar == std::string::npos) return true;
            from = bar + 1;
        }
    });
    std::vector<Case> cases;
    for (const auto& f : fams)
        for (int r = 0; r < replicas; ++r) cases.push_back(make(f, r, seeds));

    std::map<std::string, Row> rows;
    for (const auto& f : fams) rows[f.name];
    std::vector<Running> running;
    std::size_t next = 0;
    std::fflush(stdout);
    while (next < cases.size() || !running.empty()) {
        while (next < cases.size() && static_cast<int>(running.size()) < jobs) {
            const Running r = start(cases[next], next, rulesText, constancy);
            ++next;
            if (r.pid < 0) {
                add(rows[cases[r.index].family], cases[r.index], Outcome{});
                continue;
            }
            running.push_back(r);
        }
        if (running.empty()) continue;
        siginfo_t info{};
        if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) break;
        const pid_t done = info.si_pid;
        const auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == done; });
        if (it == running.end()) continue;
        const Running r = *it;
        running.erase(it);
        const Outcome o = finish(r, keep);
        const Case& c = cases[r.index];
        add(rows[c.family], c, o);
        if (verbose) {
            std::printf("%-26s #%zu status %d first %d lambda %g weighted %d d %d D %d const %d ma %d ar %d:",
                        c.family.c_str(), r.index, o.status, o.first, o.lambda, o.weighted, o.regular, o.seasonal,
                        o.constant, o.ma, o.ar);
            for (const auto& [k, t] : o.found) std::printf(" %c%d", k, t);
            std::printf("%s", c.when > 0 ? (" (planted " + std::to_string(c.when) + ")").c_str() : "");
            const std::vector<int> in = inside(c, o);
            if (!in.empty()) std::printf(" inside ");
            for (const int v : in) std::printf("%d", v);
            std::printf("%s\n", keep ? (" " + r.folder).c_str() : "");
        }
    }
    print(fams, rows, replicas, seeds, withRules, constancy);
    return 0;
}
