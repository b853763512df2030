// SRA, BBFOUT.
#include "engine/model/bbfout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/estnls.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/moments.h"
#include "engine/identify/stop_request.h"
#include "engine/model/candidate_scan.h"
#include "engine/identify/pi_innovations.h"
#include "engine/model/intervention_windows.h"

namespace tamberly {

// Searches a residual series for pulses, level shifts, seasonal pulses and local trends, one
// intervention per iteration. Each iteration scores every admissible onset of every allowed kind,
// keeps the best, takes its effect out of the working residuals in SRA.e and tests it against a
// critical value that allows for the number of candidates. An accepted winner joins the result
// list and the next iteration searches what remains. Kind switches, the group minimum and the
// outlier cap live in the global options and are changed as the search goes; IRETC ends it on
// failure.
SearchArea SRA;

namespace {

constexpr int kNpazTag = 411;
// Sums of squares and variances up to this size count as zero, which keeps them out of divisors.
constexpr double kTiny = 1e-25;
constexpr double kHuge = 1e32;
constexpr int kEngineZmtSkipped = 20;
// The scan's scores stand within this fraction of the exact sums.
constexpr double kScanMargin = 1e-8;  // the search reads ENGINE.ZMT's lines 21-28 itself
// The fewest observations after a level shift the search tries (a season
// at least), unless a value file sets the group minimum: a step within the
// group minimum of the end (15 % of the observations by default) was never
// searched.
constexpr int kNewestGroup = 3;

int& option(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
bool on(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
// Hands back the option word itself, so setting a kind to 0 here changes the options beyond this
// search. The word order follows the kind numbers 1 to 4.
int& include(int kind) {
    static constexpr int words[4] = {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS};
    return option(words[kind - 1]);
}

// ENGINE.ZMT's detection block as the search reads it.
struct ControlValues {
    // Set only when the whole block was read; until then the other values are not consulted.
    bool present = false;
    int enabled = 1;      // E1 SUFFICIENCY (DETERMINISTIC STRUCTURE)
    int maxout = 0;       // E3
    int kinds[4] = {};    // E4, E5, E7, E8: pulses, level shifts, seasonal pulses, local trends
    int group = 0;        // E6
};

ControlValues readControlValues() {
    ControlValues cv;
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "ENGINE.ZMT");
    if (IRETC != RC_OK) {
        // A missing file is no failure: the code is cleared so that the search goes on without
        // control values.
        IRETC = RC_OK;
        FILECL(unit, 0, kNpazTag);
        return cv;
    }
    std::string skipped;
    for (int k = 0; k < kEngineZmtSkipped; ++k) io::readLine(unit, skipped);
    // These ten numbers are read just to get past their line, the block's second; nothing uses
    // them afterwards. That is why e[1] stays unset and the loop below resumes at e[2].
    double levels[10] = {};
    int e[8] = {};
    bool ok = io::readf(unit, "(51X,I4)", {&e[0]}) == fmt::ReadStatus::Ok;
    std::vector<fmt::Target> targets;
    for (double& v : levels) targets.emplace_back(&v);
    ok = ok && io::readf(unit, "(51X,10F4.0)", targets) == fmt::ReadStatus::Ok;
    for (int k = 2; k < 8 && ok; ++k) ok = io::readf(unit, "(51X,I4)", {&e[k]}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, kNpazTag);
    // A block that breaks off part way is dropped as a whole.
    if (!ok) return cv;
    cv.present = true;
    cv.enabled = e[0];
    cv.maxout = e[2];
    cv.kinds[0] = e[3];
    cv.kinds[1] = e[4];
    cv.group = e[5];
    cv.kinds[2] = e[6];
    cv.kinds[3] = e[7];
    return cv;
}

// The kind switches that trigger files hold off.
void applyKindTriggers() {
    if (on(TRIG_NOPULSE)) include(INT_PULSE) = 0;
    if (on(TRIG_NOLEVEL)) include(INT_LEVEL) = 0;
    if (on(TRIG_NOSEASP) || on(TRIG_NOFIXED)) include(INT_SEASONAL_PULSE) = 0;
    if (on(TRIG_NOTREND)) include(INT_TREND) = 0;
}

int triggerInt(const char* name, int fallback) {
    int v = fallback;
    return readTriggerValue(name, v) ? v : fallback;
}

// Coefficients of the inputs 1..NSERIE-1 in the parameter vector.
int inputParameters() {
    // This count locates later terms in a fitted parameter vector: the constant comes first, then
    // these coefficients, then the found interventions.
    int total = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const int nf = MODTAB.NFAC(1, i) + MODTAB.NFAC(2, i);
        for (int f = 1; f <= nf; ++f) total += MODTAB.NCOF(f, i);
    }
    return total;
}

// The default stands for "no winner yet": kind 0 with score 0, so a scanned onset needs a positive
// score to replace it.
struct Candidate {
    int kind = 0;
    int position = 0;
    double coef = 0;
    double score = 0;
    int levelFlag = 0;
    int nparams = 0;
    double t2 = -1;  // a trend's t^2 judged as innovations; below 0: score over the residuals' variance
};

class Search {
public:
    // The season is held at 1 or more, since it serves as a divisor and a modulus below.
    Search(SearchRequest& rq, SearchResult& rs) : rq_(rq), rs_(rs), n_(rq.n), s_(std::max(rq.nper, 1)) {}
    void run();

private:
    void setUp();
    void buildColumns();
    void iterationRules();
    bool kindAllowed(int kind);
    void scanKind(int kind);
    void scanTrends();
    double innovationSS(const double* e);
    double innovationT2(double refss, int terms);
    bool admissible(int kind, int t) const;
    bool recordedAt(int kind, int t) const;
    int recordedOf(int kind) const;
    int lastKind() const { return found().count > 0 ? found().kind(static_cast<std::size_t>(found().count)) : 0; }
    bool testAndRecord();
    void removeEffect();
    void addEntry(int pos, int kind, double p, double coef);
    void finish();
    FoundList& found() { return rs_.found; }
    const FoundList& found() const { return rs_.found; }
    const double* column(int kind) const {
        return kind == INT_PULSE ? SRA.pulse.data() : kind == INT_LEVEL ? SRA.step.data() : SRA.seasonal.data();
    }

    SearchRequest& rq_;
    SearchResult& rs_;
    const int n_;
    const int s_;
    // lost_ turns a residual index into an observation number: with 100 observations and 88
    // residuals, index 5 is observation 17.
    int nob_ = 0, lost_ = 0, npmod_ = 0, inputPars_ = 0;
    // lastScore_ is the score of the onset looked at last, whether it won or not; the test falls
    // back on it when the winner's own score is practically zero.
    double ds_ = 0, df2_ = 1, ebar_ = 0, lastScore_ = 0, trendSS_ = 0, constant_ = 0;
    // g_ is the group minimum in force and is recomputed from its own last value for every kind
    // scanned; g0_ keeps the starting one when control values are present.
    int g_ = 0, g0_ = 0, setLevel_ = -1, ntrend_ = 0, newestGroup_ = 0;
    int scored_ = 0;  // candidates scored in this iteration, every kind together
    bool stop_ = false, trendRecorded_ = false, stepUpDown_ = false, probFile_ = false;
    double prob_[4] = {};
    ControlValues cv_;
    Candidate best_;
    Array1<double, MAXTNP> winnerParams_;
    CandidateScan scans_[3];  // pulses, level shifts, seasonal pulses
    std::vector<double> innovations_;  // the innovations innovationSS last measured
};

void Search::setUp() {
    nob_ = SER.NOB;
    lost_ = nob_ - n_;
    ds_ = INI.ISWISS == 1 ? 0.2 : rq_.threshold;
    // With 20 or fewer residuals beyond the series count, trends are not searched.
    if (n_ - SER.NSERIE < 21) include(INT_TREND) = 0;
    applyKindTriggers();
    if (TRG.ICTLFL == 1) cv_ = readControlValues();
    // With every kind off, run skips its iterations and goes straight to finish.
    if (on(TRIG_POOL))
        for (int k = 1; k <= 4; ++k) include(k) = 0;
    g_ = triggerInt("STEPNUMB.ZMT", option(opt::GROUP_MIN));
    // The parameter count has to be known before the cap on outliers and the degrees of freedom
    // are worked out from it.
    NPAZ(npmod_, kNpazTag);
    MODTAB.NPMOD = npmod_;
    option(opt::MAX_OUTLIERS) = outlierCap(option(opt::MAX_OUTLIERS), npmod_);
    if (cv_.present) g0_ = g_;
    // Comes after outlierCap and so replaces its result.
    if (INI.ISWISS == 1) option(opt::MAX_OUTLIERS) = 25;
    if (include(INT_TREND) != 0 && (on(TRIG_CORNER) || n_ >= 11)) CORNER(SRA.e.data(), n_);

    SRA.nExistingPulses = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        // Pre-increment, because the list is indexed from 1.
        if (interventionKindLetter(name) == 'P')
            SRA.existingPulses(static_cast<std::size_t>(++SRA.nExistingPulses)) = interventionObservation(name);
        if (name.rfind("INTERVAL", 0) == 0) include(INT_SEASONAL_PULSE) = include(INT_TREND) = 0;
    }
    // Integer division asks for two full seasons: 23 residuals of a monthly series give 1 and
    // switch seasonal pulses off, 24 give 2.
    if (n_ / s_ < 2) include(INT_SEASONAL_PULSE) = 0;

    setLevel_ = triggerInt("SETLEVEL.ZMT", -1);
    // A season at least: a shorter newest group of a seasonal series takes
    // its last months' noise for a step. A group minimum the user set holds
    // at the end too.
    newestGroup_ = std::max(kNewestGroup, s_);
    if (setLevel_ >= 0 || triggerInt("STEPNUMB.ZMT", -1) >= 0) newestGroup_ = 0;
    stepUpDown_ = on(TRIG_STEPUPDE);
    if (fileExists("PROB.ZMT")) {
        const int unit = openPoolFile("PROB.ZMT");
        probFile_ = unit != 0;
        // All four probabilities must be readable; the first failure ends the loop and the file is
        // treated as absent.
        for (int k = 0; k < 4 && probFile_; ++k) probFile_ = io::readList(unit, {&prob_[k]}) == fmt::ReadStatus::Ok;
        if (unit != 0) FILECL(unit, 0, kNpazTag);
    }
    // Tests with no degree of freedom left would divide by zero.
    df2_ = std::max(n_ - npmod_, 1);
    constant_ = MODTAB.CONST;
    inputPars_ = inputParameters();
    // A starting value that stands if no winner reaches the test, which replaces it with a level
    // per candidate.
    rs_.level = acceptanceThreshold(ds_, INT_PULSE, nob_, stepUpDown_, probFile_, prob_);
}

// Unit responses of the three regressor kinds, through the noise model's
// pi weights when asked.
void Search::buildColumns() {
    // Each column is the response to an onset at index 1; an onset at t uses the same values
    // shifted by t - 1. The seasonal one sums to zero over a season: for s = 12, once 11/12 and
    // eleven times -1/12.
    for (int t = 1; t <= n_; ++t) {
        SRA.pulse(t) = t == 1 ? 1.0 : 0.0;
        SRA.step(t) = 1.0;
        SRA.seasonal(t) = (t - 1) % s_ == 0 ? 1.0 - 1.0 / s_ : -1.0 / s_;
    }
    const bool filtered = rq_.filter == 1 && rq_.weights != nullptr;
    if (filtered) {
        // Zero weights add nothing: the sums run to the last non-zero one.
        int last = n_ - 1;
        while (last >= 0 && rq_.weights[last] == 0.0) --last;
        for (Array1<double, MAX_OBS>* c : {&SRA.pulse, &SRA.step, &SRA.seasonal}) {
            // The filtered values overwrite the column while later sums still need the unfiltered
            // ones, hence the copy.
            std::vector<double> raw(c->data(), c->data() + n_);
            // A convolution with the weights: 1, -0.5 turns the pulse 1, 0, 0 into 1, -0.5, 0 and
            // the step 1, 1, 1 into 1, 0.5, 0.5.
            for (int t = 1; t <= n_; ++t) {
                double v = 0.0;
                for (int j = 0, jmax = std::min(t - 1, last); j <= jmax; ++j)
                    v += rq_.weights[j] * raw[static_cast<std::size_t>(t - j - 1)];
                (*c)(t) = v;
            }
        }
    }
    const double* weights = filtered ? rq_.weights : nullptr;
    // The scans get the columns after filtering, with the weights that shaped them, or null when
    // none were applied.
    scans_[0].setResponse(RegressorShape::Pulse, s_, SRA.pulse.data(), weights, n_);
    scans_[1].setResponse(RegressorShape::Step, s_, SRA.step.data(), weights, n_);
    scans_[2].setResponse(RegressorShape::SeasonalPulse, s_, SRA.seasonal.data(), weights, n_);
}

int Search::recordedOf(int kind) const {
    int c = 0;
    for (int j = 1; j <= found().count; ++j) c += found().kind(static_cast<std::size_t>(j)) == kind ? 1 : 0;
    return c;
}

bool Search::recordedAt(int kind, int t) const {
    for (int j = 1; j <= found().count; ++j)
        if (found().kind(static_cast<std::size_t>(j)) == kind && found().position(static_cast<std::size_t>(j)) == t)
            return true;
    return false;
}

void Search::iterationRules() {
    const int count = found().count;
    if (count >= 3 && lastKind() == INT_TREND) include(INT_TREND) = 0;
    if (n_ <= 60 && count >= 2) {
        const int trends = recordedOf(INT_TREND);
        // Levels count against trends only in series of up to 48 residuals. With 45 residuals, two
        // trend entries and one level reach 3 and end both kinds; with 55, the same list ends
        // trends alone.
        const int levels = n_ <= 48 ? recordedOf(INT_LEVEL) : 0;
        if (trends >= 2) include(INT_TREND) = 0;
        if (trends > 0 && trends + levels >= 3) include(INT_LEVEL) = include(INT_TREND) = 0;
    }
    applyKindTriggers();
}

bool Search::kindAllowed(int kind) {
    const int count = found().count;
    // Two trends in a row need more than 30 residuals; otherwise another kind has to be recorded
    // in between.
    if (kind == INT_TREND && !(count == 0 || lastKind() != INT_TREND || n_ > 30)) return false;
    if (count >= 1 && fileExists("MAXLEVEL.ZMT")) {
        // An unreadable value falls back to MAX_FOUND + 1, a limit meant to lie beyond the list.
        // Once the limit is met, the switch stays off for later iterations too.
        const int m = triggerInt("MAXLEVEL.ZMT", MAX_FOUND + 1);
        if (recordedOf(INT_LEVEL) >= m) include(INT_LEVEL) = 0;
    }
    if (include(kind) == 0) return false;
    if (stopRequested()) return false;
    if (kind == INT_SEASONAL_PULSE && (s_ == 1 || n_ < s_)) return false;
    // Control values can only narrow the search: a kind needs both its option and its switch in
    // the file.
    if (cv_.present && (cv_.enabled == 0 || cv_.maxout < count || cv_.kinds[kind - 1] == 0)) return false;
    return true;
}

bool Search::admissible(int kind, int t) const {
    static constexpr char letters[4] = {'P', 'L', 'S', 'T'};
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        // Series names carry observation numbers while t is a residual index, so the lost
        // observations are added before comparing.
        if (interventionKindLetter(name) == letters[kind - 1] && interventionObservation(name) == t + lost_)
            return false;
    }
    const FoundList& f = found();
    switch (kind) {
        case INT_PULSE:
            for (int j = 1; j <= std::min(f.count, SRA.nExistingPulses); ++j)
                if (SRA.existingPulses(static_cast<std::size_t>(j)) == t) return false;
            return true;
        case INT_LEVEL:
            if (recordedAt(INT_TREND, t - 1)) return false;
            for (int j = 1; j <= f.count; ++j) {
                const int d = std::abs(f.position(static_cast<std::size_t>(j)) - t);
                // Keeps level shifts more than g_ apart: with one at 50 and g_ = 5, 45 to 49 and
                // 51 to 55 are refused. Distance 0 passes here, and scanKind drops it through
                // recordedAt.
                if (f.kind(static_cast<std::size_t>(j)) == INT_LEVEL && d >= 1 && d <= g_) return false;
            }
            return true;
        // A seasonal pulse already repeats every season, so one starting exactly a season after a
        // recorded one is refused.
        case INT_SEASONAL_PULSE: return !(t - s_ >= 1 && recordedAt(INT_SEASONAL_PULSE, t - s_));
        default:
            // At least g_ residuals must remain from the onset on: with n_ = 100 and g_ = 10, the
            // last onset is 91. Index 1 is left to the time trend that goes with the first local
            // trend.
            if (t == 1 || n_ - t + 1 < g_) return false;
            if (f.count >= 2)
                for (int j = 1; j <= f.count; ++j)
                    if (f.position(static_cast<std::size_t>(j)) >= t - g_) return false;
            return true;
    }
}

void Search::scanKind(int kind) {
    ScanWindow w;
    const int control = cv_.present ? cv_.group : -1;
    g_ = groupMinimum(g_, kind, nob_, s_, cv_.present, g0_, setLevel_);
    option(opt::GROUP_MIN) = g_;
    if (kind == INT_PULSE) w = pulseWindow(n_, control);
    if (kind == INT_LEVEL) w = levelWindow(n_, g_, trendRecorded_, control, newestGroup_);
    if (kind == INT_SEASONAL_PULSE) w = seasonalWindow(n_, s_, control);
    CandidateScan& scan = scans_[kind - 1];
    const bool level = kind == INT_LEVEL, firstTermOnly = rq_.mode == 2 && kind == INT_PULSE;
    // SRA.e and its mean change after each recorded winner, so the scan is given them afresh.
    scan.setResiduals(SRA.e.data(), ebar_);
    // The scan's scores, in window order, of the onsets that may win.
    std::vector<std::pair<int, double>> scored;
    int lastScanned = 0;
    double top = 0.0;
    for (int k = w.first; k <= w.last; k += w.step) {
        // Windows count back from the end: k = 1 is the last residual, k = n_ the first.
        const int t = n_ - k + 1;
        if (t < 1 || t > n_) continue;
        // An onset in the last season has no repeat within the data, so it could not be told from
        // a plain pulse.
        if (kind == INT_SEASONAL_PULSE && k <= s_) continue;
        if (!admissible(kind, t)) continue;
        // Noted before the recorded check, so lastScore_ is set even when every admissible onset
        // is already on the list.
        lastScanned = t;
        if (recordedAt(kind, t)) continue;
        double coef = 0.0;
        const double sc = scan.score(t, level, firstTermOnly, coef);
        scored.emplace_back(t, sc);
        top = std::max(top, sc);
    }
    // Every scored onset raises the critical value of the test, not just those close to the top.
    scored_ += static_cast<int>(scored.size());
    if (lastScanned == 0) return;
    // Every onset the scan puts within rounding of the top is summed term by
    // term, in window order: the first largest sum wins, as it always has.
    const double near = top - kScanMargin * top;
    for (const auto& [t, sc] : scored) {
        if (sc < near) continue;
        double coef = 0.0;
        const double exact = scan.exactScore(t, level, firstTermOnly, coef);
        // best_ is carried over from the kinds scanned before. The strict comparison leaves a tie
        // with the earlier kind, and within a kind with the onset met first.
        if (exact > best_.score) best_ = {kind, t, coef, exact, 0, 0};
    }
    double coef = 0.0;
    lastScore_ = scan.exactScore(lastScanned, level, firstTermOnly, coef);
}

void Search::scanTrends() {
    g_ = groupMinimum(g_, INT_TREND, nob_, s_, cv_.present, g0_, setLevel_);
    option(opt::GROUP_MIN) = g_;
    const ScanWindow w = trendWindow(n_, nob_, cv_.present ? cv_.group : -1);
    double refss = 0.0, mean = 0.0, var = 0.0;
    SSVAR(SRA.e.data(), 1, n_, n_, mean, refss, var);
    if (IRETC != RC_OK) return;
    const StagePartitions work = stagePartitions();
    const FoundList& f = found();
    // The first trend is fitted with two terms, a time trend and a change at the onset; later ones
    // add a single term.
    const int mode = ntrend_ == 0 ? TREND_CORNER : TREND_LOCAL;
    const int terms = mode == TREND_CORNER ? 2 : 1;
    const bool alone = on(TRIG_NOARIMA) && include(INT_LEVEL) == 0 && include(INT_SEASONAL_PULSE) == 0;
    const int passflags[2] = {0, 0};
    // The first trend's two terms are scored as one, on the residuals' robust variance.
    const double scale = searchScale(SRA.e.data(), n_, found().count);
    // A vanishing robust scale leaves the plain variance in place.
    if (scale * scale > kTiny) var = scale * scale;
    const bool asInnovations = rq_.trendWeights != nullptr && rq_.trendSpan > 0;
    // Measured once on the residuals before any trend; each fit's reduction is taken from this
    // sum.
    const double refInnovations = asInnovations ? innovationSS(SRA.e.data()) : 0.0;
    if (IRETC != RC_OK) return;
    for (int k = w.first; k <= w.last; k += w.step) {
        const int t = n_ - k + 1;
        if (t < 1 || t > n_) continue;
        if (f.count >= 3 && (s_ == 5 || s_ == 7)) break;
        if (!admissible(INT_TREND, t)) continue;
        if (ntrend_ >= 1 && option(opt::MAX_OUTLIERS) < f.count + 2) continue;
        double coef = 0.0, gain = 0.0, sse = 0.0;
        int stepBetter = 0, p1 = 0, p2 = 0;
        MODQ(n_, mode, t, f.count, f.position.data(), f.kind.data(), f.coef.data(), coef, gain, constant_, refss, sse,
             stepBetter, passflags, s_, MAXTNP, work, p1, p2);
        if (IRETC != RC_OK) return;
        ++scored_;
        // Puts a two-term gain on the footing of one term, so that trends compete with the other
        // kinds on the same score.
        gain = oneTermEquivalent(gain, var, terms);
        const double t2 = asInnovations ? innovationT2(refInnovations, terms) : -1.0;
        if (IRETC != RC_OK) return;
        lastScore_ = gain;
        if (gain > best_.score || alone) {
            // The parameter count is the constant, the input coefficients, the entries found so
            // far and the trend's terms: 3 input coefficients, 2 entries and a first trend make 1
            // + 3 + 2 + 2 = 8.
            best_ = {INT_TREND, t, coef, gain, stepBetter, 1 + inputPars_ + f.count + terms, t2};
            // The next fit reuses the work area and the residual column, so the winner's
            // parameters and residuals are copied out now.
            std::copy(work.b, work.b + std::min(best_.nparams, MAXTNP), winnerParams_.data());
            const double* resid = SER.XVAL.column(MAX_SERIES + 1);
            std::copy(resid, resid + n_, SRA.trendResid.data());
            trendSS_ = sse;
        }
    }
}

double Search::innovationSS(const double* e) {
    const int m = std::min(rq_.trendSpan, n_);
    // The member keeps these values after the return, because innovationT2 takes its scale from
    // them.
    innovations_.resize(static_cast<std::size_t>(m));
    piInnovations(e, n_, rq_.trendWeights, m, innovations_.data());
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(innovations_.data(), 1, m, m, mean, ss, var);
    return ss;
}

// The trend fit just made (its residuals in the residual column) judged as
// innovations: the t^2 of its reduction of the innovations' sum of squares
// from refss, on their own scale, two terms as one; 0 when it reduces none.
double Search::innovationT2(double refss, int terms) {
    const double ss = innovationSS(SER.XVAL.column(MAX_SERIES + 1));
    if (IRETC != RC_OK) return 0.0;
    // Relies on the call above having refilled innovations_ from this fit; the other order would
    // scale by an earlier series.
    const double scale = searchScale(innovations_.data(), static_cast<int>(innovations_.size()), found().count + terms);
    if (scale * scale <= kTiny) return 0.0;
    // Floored at 0 because a negative t2 in a Candidate means that it was not judged as
    // innovations.
    return std::max(oneTermEquivalent(refss - ss, scale * scale, terms) / (scale * scale), 0.0);
}

void Search::removeEffect() {
    if (best_.kind == INT_TREND) {
        // A trend fit re-estimates the entries found earlier as well, so its own residuals replace
        // the working ones instead of one effect being subtracted.
        std::copy(SRA.trendResid.data(), SRA.trendResid.data() + n_, SRA.e.data());
        return;
    }
    const double* c = column(best_.kind);
    // The response starts at the onset: position 10 takes c[0], position 11 takes c[1]. Earlier
    // residuals are untouched.
    for (int t = best_.position; t <= n_; ++t) SRA.e(t) -= best_.coef * c[t - best_.position];
}

void Search::addEntry(int pos, int kind, double p, double coef) {
    FoundList& f = found();
    // The count goes up before the write, so callers check the cap first.
    const auto j = static_cast<std::size_t>(++f.count);
    f.position(j) = pos;
    f.kind(j) = kind;
    f.prob(j) = p;
    f.coef(j) = coef;
    f.period(j) = kind == INT_SEASONAL_PULSE ? s_ : 0;
}

// The iteration's winner: tested, recorded or the end of the search.
// Returns false when the search stops.
bool Search::testAndRecord() {
    FoundList& f = found();
    // Keeps the largest count of any iteration, since the number of candidates differs as kinds
    // are switched off.
    rs_.candidates = std::max(rs_.candidates, scored_);
    if (best_.kind == 0) return false;
    if (f.count >= 2)
        for (int j = 1; j <= f.count; ++j)
            if (f.position(static_cast<std::size_t>(j)) == best_.position &&
                (f.kind(static_cast<std::size_t>(j)) == best_.kind ||
                 f.kind(static_cast<std::size_t>(j)) == INT_SEASONAL_PULSE))
                return false;

    double p = 0.0;
    bool noF = false;
    if (best_.score <= kTiny) {
        p = FPROB(lastScore_, 1.0, df2_);
    } else {
        // The variance that judges the winner is measured on residuals without it; left in, a
        // large effect would inflate its own yardstick.
        removeEffect();
        double mean = 0.0, ss = 0.0, var = 0.0;
        SSVAR(SRA.e.data(), 1, n_, n_, mean, ss, var);
        if (IRETC != RC_OK) return false;
        if (best_.kind == INT_TREND) var = trendSS_ / n_;
        // With nothing left to explain there is no variance to divide by: the winner is recorded
        // untested with p = 0, and the search stops below.
        noF = std::abs(var) <= kTiny;
        if (!noF) {
            // The winner is the largest of every candidate scored: its t is
            // held to the search's false-alarm rate, on a scale that the
            // interventions found so far, the winner among them, cannot
            // shrink.
            const double scale = searchScale(SRA.e.data(), n_, f.count + 1);
            if (scale * scale > kTiny) var = scale * scale;
            const double t2 = best_.t2 >= 0.0 ? best_.t2 : best_.score / var;
            p = FPROB(t2, 1.0, df2_);
            const double alpha = acceptanceThreshold(ds_, best_.kind, nob_, stepUpDown_, probFile_, prob_);
            // The level is shared out over the candidates: alpha 0.05 with 200 scored gives
            // 0.00025.
            rs_.level = alpha / std::max(scored_, 1);
            if (std::sqrt(t2) < familyWiseCritical(alpha, scored_)) return false;
        }
    }

    const int maxout = option(opt::MAX_OUTLIERS);
    if (best_.kind != INT_TREND || trendRecorded_) {
        if (f.count + 1 > maxout) return false;
        addEntry(best_.position, best_.kind, p, best_.coef);
        if (best_.kind == INT_TREND) {
            ++ntrend_;
            std::copy(SRA.e.data(), SRA.e.data() + n_, SRA.lastTrendResid.data());
        }
    } else {
        // The first trend takes two entries: the time trend from the first
        // residual and the local trend from its onset.
        if (f.count + 2 > maxout) return false;
        // The trend was fitted jointly with the entries already found, so their coefficients are
        // brought up to that fit before the new entries are added.
        for (int j = 1; j <= f.count; ++j)
            f.coef(static_cast<std::size_t>(j)) = winnerParams_(static_cast<std::size_t>(1 + inputPars_ + j));
        const int np = best_.nparams;
        // The two trend terms close the parameter vector: with 8 parameters the time trend's
        // coefficient is number 7, and the local trend's is the one already in best_.coef.
        addEntry(1, INT_TREND, p, np >= 2 ? winnerParams_(static_cast<std::size_t>(np - 1)) : 0.0);
        addEntry(best_.position, INT_TREND, p, best_.coef);
        ++ntrend_;
        trendRecorded_ = true;
        std::copy(SRA.e.data(), SRA.e.data() + n_, SRA.firstTrendResid.data());
        std::copy(SRA.e.data(), SRA.e.data() + n_, SRA.lastTrendResid.data());
        if (f.count >= maxout) stop_ = true;
    }
    if (best_.kind == INT_TREND) {
        rs_.levelPreferred = best_.levelFlag;
        rs_.nTrendParameters = std::min(best_.nparams, MAXTNP);
        for (int j = 1; j <= rs_.nTrendParameters; ++j)
            rs_.trendParameters(static_cast<std::size_t>(j)) = winnerParams_(static_cast<std::size_t>(j));
    }
    if (ntrend_ >= 4) include(INT_TREND) = 0;
    if (noF || (f.count + SER.NSERIE == MAX_SERIES && trendRecorded_) || maxout < f.count) stop_ = true;
    return true;
}

void Search::finish() {
    if (trendRecorded_) {
        // Interventions found after a trend are not taken out of what the caller gets: the
        // residuals go back to those of a trend fit, the first one at ceiling 3, otherwise the
        // latest.
        const Array1<double, MAX_OBS>& kept = rq_.ceiling == 3 ? SRA.firstTrendResid : SRA.lastTrendResid;
        std::copy(kept.data(), kept.data() + n_, SRA.e.data());
    }
    // The caller's array is overwritten here, after the search has worked on its own copy.
    std::copy(SRA.e.data(), SRA.e.data() + n_, rq_.resid);
    rs_.variance = 0.0;
    const bool anyLeft = std::any_of(SRA.e.data(), SRA.e.data() + n_, [](double v) { return std::abs(v) > 1e-10; });
    // Residuals that are all practically zero leave the variance at 0.
    if (!anyLeft) return;
    double mean = 0.0, ss = 0.0;
    SSVAR(SRA.e.data(), 1, n_, n_, mean, ss, rs_.variance);
}

void Search::run() {
    rs_ = SearchResult{};
    // Unusable input returns an empty result before any option or shared array is changed.
    if (n_ < 1 || n_ > MAX_OBS || rq_.resid == nullptr) return;
    std::copy(rq_.resid, rq_.resid + n_, SRA.e.data());
    setUp();
    buildColumns();
    if (IRETC != RC_OK) return;
    bool anyKind = false;
    for (int k = 1; k <= 4; ++k) anyKind = anyKind || include(k) != 0;
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(SRA.e.data(), 1, n_, n_, mean, ss, var);
    for (int iteration = 1; anyKind && !stop_ && IRETC == RC_OK; ++iteration) {
        FoundList& f = found();
        // The end of the previous iteration already stops at kTiny, so this catches sums between
        // 1e-25 and 5e-25: the fit is nearly perfect, and the entry that made it so is cleared and
        // dropped.
        if (iteration > 1 && ss <= 5e-25 && f.count >= 2) {
            f.position(static_cast<std::size_t>(f.count)) = 0;
            f.kind(static_cast<std::size_t>(f.count)) = 0;
            f.coef(static_cast<std::size_t>(f.count)) = 0;
            f.prob(static_cast<std::size_t>(f.count)) = 0;
            f.period(static_cast<std::size_t>(f.count)) = 0;
            --f.count;
            stop_ = true;
        }
        for (int j = 1; j <= f.count; ++j)
            if (rq_.ceiling == 4 && f.kind(static_cast<std::size_t>(j)) != INT_TREND) rq_.ceiling = 3;
        // These steps cascade within one iteration: at ceiling 3 with seasonal pulses and level
        // shifts both off, it falls to 2 and then to 1. The request itself is changed, and finish
        // reads the lowered value.
        if (rq_.ceiling == 3 && include(INT_SEASONAL_PULSE) == 0) rq_.ceiling = 2;
        if (rq_.ceiling == 2 && include(INT_LEVEL) == 0) rq_.ceiling = 1;
        best_ = Candidate{};
        scored_ = 0;
        // The first trend's two entries count as one, so two trend entries give 1 and a lone one
        // gives 0.
        ntrend_ = std::max(recordedOf(INT_TREND) - 1, 0);
        iterationRules();
        // Recomputed each time because removing a winner shifts the mean of the working residuals.
        SSMEAN(SRA.e.data(), n_, ebar_);

        for (int kind = 1; kind <= rq_.ceiling && IRETC == RC_OK; ++kind) {
            if (rq_.mode == 2 && kind >= 2 && best_.score > kHuge) {
                // A disturbance this large is kept alone, untested.
                f.clear();
                addEntry(best_.position, best_.kind, 0.0, best_.coef);
                for (int k : {INT_LEVEL, INT_SEASONAL_PULSE, INT_TREND}) include(k) = 0;
                // removeEffect has not run for this disturbance, so the residuals handed back
                // still contain it.
                finish();
                return;
            }
            if (!kindAllowed(kind)) continue;
            if (kind == INT_TREND) scanTrends();
            else scanKind(kind);
        }
        if (IRETC != RC_OK) break;
        if (!testAndRecord()) break;
        if (IRETC != RC_OK) break;
        SSVAR(SRA.e.data(), 1, n_, n_, mean, ss, var);
        // Read again in every iteration, since the cap is an option word and not a copy held by
        // the search.
        const int maxout = option(opt::MAX_OUTLIERS);
        if (ss <= kTiny || f.count == 0 || f.count == maxout || f.count == n_) break;
    }
    // A requested stop leaves the caller's residuals as they came in; entries recorded so far stay
    // in the result.
    if (IRETC == RC_STOP_REQUESTED) return;
    if (IRETC != RC_OK) {
        // A failed fit: the residuals as last saved.
        if (trendRecorded_) std::copy(SRA.lastTrendResid.data(), SRA.lastTrendResid.data() + n_, rq_.resid);
        return;
    }
    finish();
}

}  // namespace

void BBFOUT(SearchRequest& request, SearchResult& result) {
    Routine r("BBFOUT");
    // The search takes any other code as a reason to stop, so one left by earlier work would end
    // it before the first iteration.
    IRETC = RC_OK;
    Search(request, result).run();
}

}  // namespace tamberly
