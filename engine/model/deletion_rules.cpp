// The series deletion rules of the model-building loop.
#include "engine/model/deletion_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/removed_inputs.h"
#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/differencing.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
const std::string& name(int k) { return SER.SERNAM(at(k)); }
bool begins(int k, const char* prefix) { return name(k).rfind(prefix, 0) == 0; }
std::string field(int k, int first, int width) { return text::fixed(name(k), NAME_LENGTH).substr(first - 1, width); }

struct RuleText {
    int rule;
    const char* prefix;
    const char* suffix;
    int tag;
};

constexpr RuleText kRules[] = {
    {1, " (B1>DELETING ", "   NOT-SIGNIFICANT", 10},
    {2, " (B2>DELETING INPUT SERIES ", "", 11},
    {3, " (B3>DELETING INPUT SERIES ", "", 12},
    {4, " (B4>DELETING INPUT SERIES ", "", 13},
    {5, " (B5>DELETING INPUT SERIES ", " DUE TO A PAUCITY OF OBSERVATIONS. ", 14},
    {6, " (B6>DELETING INPUT SERIES ", "", 15},
    {7, " (B7>DELETING INPUT SERIES ", "", 16},
    {8, " (B8>DELETING INPUT SERIES ", "", 17},
    {11, "(B11>DELETING OFFENDING SERIES(B)", "", 21},
    {12, " (B12>DELETING OFFENDING SERIES(C)", "", 22},
    {13, " (B13>DELETING OFFENDING SERIES(D)", "", 23},
    {14, " (B14>DELETING DETERMINISTIC SERIES(E) ", "", 24},
    {15, " (B15>DELETING INTERVENTION SERIES ", "", 25},
    {16, " (B16>DELETING INTERVENTION SERIES(F)", "", 25},
    {17, "(B17>DELETING OFFENDING SERIES(G)", "", 27},
    {18, " (B18>DELETING INTERVENTION SERIES ", " THE DIFFERENCING WIPES OUT", 28},
    {RULE_SILENT_UNSTARTED, nullptr, nullptr, 20},
    {RULE_SILENT_TRIMMED, nullptr, nullptr, 26},
};

const RuleText* ruleText(int rule) {
    for (const RuleText& r : kRules)
        if (r.rule == rule) return &r;
    return nullptr;
}

int pulsePeriod(int k) { return interventionObservation(name(k)); }

// Rule 1: the last insignificant fixed-effect input.
int insignificantFixedEffect() {
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (!begins(k, "FIXED_EFF")) continue;
        const double c = MODTAB.COEF(1, at(k)), se = MODTAB.COEFSE(1, at(k));
        const double t = se != 0.0 ? std::fabs(c / se) : 0.0;
        if (t <= MLP.TCRIT || c > 1.0e10) return k;
    }
    return 0;
}

// 1 plus the lags of the output's autoregressive factors.
int autoregressiveSpan() {
    const auto o = at(SER.NSERIE);
    int s = 1, j = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o); ++f)
        for (int c = 1; c <= MODTAB.NCOF(at(f), o); ++c) {
            ++j;
            if (f <= MODTAB.NFAC(1, o)) s += MODTAB.LAGS(at(j), o);
        }
    return s;
}

// Moves pulse k one season later (its name, XVAL and ZRAW).
void movePulse(int k, int t) {
    const int nper = SER.NPER;
    std::string n = text::fixed(name(k), NAME_LENGTH);
    text::putAt(n, 4, fmt::write("(I5.5)", {t + nper}));
    SER.SERNAM(at(k)) = n;
    SER.XVAL(at(t), at(k)) = 0.0;
    SER.XVAL(at(t + nper), at(k)) = 1.0;
    const std::size_t base = at((k - 1) * SER.NOB);
    SER.ZRAW(base + at(t)) = 0.0;
    SER.ZRAW(base + at(t + nper)) = 1.0;
}

// Rule 2: the first marked pulse from the last input down, and its
// fixed-effect companion (0 when none).
int markedPulse(int& companion) {
    const int nper = SER.NPER, nob = SER.NOB;
    const int s = autoregressiveSpan();
    companion = 0;
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (!begins(k, "I~P")) continue;
        const int t = pulsePeriod(k);
        // The pulse's season one later must lie within input k's values.
        if (t + nper > nob) continue;
        if (t == nper && nob < 3 * nper) {
            for (int m = 1; m < SER.NSERIE; ++m)
                if (m != k && begins(m, "I~S") && pulsePeriod(m) == nper) {
                    movePulse(k, t);
                    break;
                }
            continue;
        }
        if (t >= s && 4 * nper >= nob) {
            for (int m = 1; m < SER.NSERIE; ++m) {
                if (m == k) continue;
                if (begins(m, "I~S") && pulsePeriod(m) % nper == t % nper) return k;
                int number = 0;
                if (begins(m, "FIXED_EFF_N1_") && fmt::read("(I3)", field(m, 14, 3), {&number}) == fmt::ReadStatus::Ok &&
                    number % nper == t % nper) {
                    companion = m;
                    return k;
                }
            }
            continue;
        }
        if (t < s) return k;
    }
    return 0;
}

int pulsesAndCompanions() {
    int companion = 0;
    const int k = markedPulse(companion);
    if (k == 0) return 0;
    int deleted = deleteByRule(2, k) ? 1 : 0;
    if (companion > k) --companion;
    if (companion == 1) return deleted + (deleteByRule(3, 1) ? 1 : 0);
    for (int m = SER.NSERIE - 1; m >= 1; --m)
        if (begins(m, "FIXED_EFF") && deleteByRule(4, m)) ++deleted;
    return deleted;
}

// The rule an over-parameterised fit gives series k: 11 for a coefficient
// with a vanishing t-ratio, the silent rule for one still at its start
// value, 0 for none.
int unestimatedRule(int k) {
    const auto c = at(k);
    int n = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, c) + MODTAB.NFAC(2, c); ++f) n += MODTAB.NCOF(at(f), c);
    for (int j = 1; j <= n; ++j) {
        const double se = MODTAB.COEFSE(at(j), c);
        if (std::fabs(se - 0.1) <= 1.0e-6) return RULE_SILENT_UNSTARTED;
        if (std::fabs(se) > 1.0e-6 && std::fabs(MODTAB.COEF(at(j), c) / se) <= 1.0e-11) return 11;
    }
    return 0;
}

// Rule 11 and its silent companion: series whose coefficients an
// over-parameterised fit could not estimate; the output's own take the
// last input.
int unestimated() {
    int deleted = 0;
    const int last = SER.NSERIE - 1;
    const int outputRule = unestimatedRule(SER.NSERIE);
    for (int k = last; k >= 1; --k) {
        const int rule = k == last && outputRule != 0 ? outputRule : unestimatedRule(k);
        if (rule != 0 && deleteByRule(rule, k)) ++deleted;
    }
    return deleted;
}

// Rule 12: pulses before the fitted span of a series read alone.
int pulsesBeforeSpan() {
    const int first = EST.NFIRST;
    if (SER.NSERIN != 1 || MLP.IDETDN != 1 || first < 2 || SER.NSERIE < 2) return 0;
    int deleted = 0;
    for (int k = SER.NSERIE - 1; k >= 1; --k)
        if (field(k, 3, 1) == "P" && pulsePeriod(k) < first && deleteByRule(12, k)) ++deleted;
    return deleted;
}

// Rules 15 and 16: the pulses and the fixed effects before the constancy
// test (daily fixed effects N1 and N2 stay).
int beforeConstancy() {
    int deleted = 0;
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (begins(k, "I~P")) {
            if (deleteByRule(15, k)) ++deleted;
            continue;
        }
        const std::string kind = field(k, 11, 2);
        if ((SER.NPER == 5 || SER.NPER == 7) && (kind == "N1" || kind == "N2")) continue;
        if (begins(k, "FIXED_EFF") && deleteByRule(16, k)) ++deleted;
    }
    return deleted;
}

bool nearConstant(int k) {
    const int nob = SER.NOB;
    if (nob < 2) return true;
    double mean = 0;
    for (int t = 1; t <= nob; ++t) mean += SER.XVAL(at(t), at(k));
    mean /= nob;
    double ss = 0;
    for (int t = 1; t <= nob; ++t) ss += (SER.XVAL(at(t), at(k)) - mean) * (SER.XVAL(at(t), at(k)) - mean);
    return ss / (nob - 1) <= 1.0e-11;
}

// After a trim: interventions and constant inputs silently, then rule 17
// for fixed effects whose number does not fit three times in the data.
int afterTrim() {
    int deleted = 0;
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (begins(k, "I~") || nearConstant(k)) {
            if (deleteByRule(RULE_SILENT_TRIMMED, k)) ++deleted;
            continue;
        }
        int number = 0;
        if (begins(k, "FIXED_EFF") && fmt::read("(I2.2)", field(k, 15, 2), {&number}) == fmt::ReadStatus::Ok &&
            number * 3 > SER.NOB && deleteByRule(17, k))
            ++deleted;
    }
    return deleted;
}

// Intervention k's column differenced by its factors is zero (next to its
// largest value) from the output's first difference on: a seasonal pulse of
// the first year under the seasonal difference, a level shift at
// observation 1 under a regular one. Nothing in the fitted span then
// carries its coefficient, whose estimate runs off to any size.
bool wipedOutByDifferencing(int k) {
    const auto c = at(k), o = at(SER.NSERIE);
    const int nob = SER.NOB;
    int outputSpan = 0, ownSpan = 0;
    for (int f = 1; f <= MODTAB.NDIF(o); ++f) outputSpan += MODTAB.LDIF(at(f), o);
    for (int f = 1; f <= MODTAB.NDIF(c); ++f) ownSpan += MODTAB.LDIF(at(f), c);
    if (outputSpan + ownSpan == 0) return false;
    std::vector<double> x(at(nob));
    double largest = 0;
    for (int t = 1; t <= nob; ++t) {
        x[at(t - 1)] = SER.XVAL(at(t), c);
        largest = std::max(largest, std::fabs(x[at(t - 1)]));
    }
    int m = 0;
    MSDIFF(x.data(), nob, MODTAB.NDIF(c), MODTAB.LDIF.column(c), x.data(), m);
    // x[j] is the difference at observation ownSpan + 1 + j.
    for (int j = std::max(0, outputSpan - ownSpan); j < m; ++j)
        if (std::fabs(x[at(j)]) > 1.0e-9 * largest) return false;
    return true;
}

// Rule 18: the interventions the differencing wipes out.
int wipedOut() {
    int deleted = 0;
    for (int k = SER.NSERIE - 1; k >= 1; --k)
        if (begins(k, "I~") && wipedOutByDifferencing(k) && deleteByRule(18, k)) ++deleted;
    return deleted;
}

// Deletes the newest inputs while the condition holds.
int whileLast(int rule, bool (*holds)()) {
    int deleted = 0;
    while (SER.NSERIE >= 2 && holds() && deleteByRule(rule, SER.NSERIE - 1)) ++deleted;
    return deleted;
}

// The silent rules keep quiet about the engine's own series; an input of
// the user's data never leaves without a word.
std::string userInputRecord(int rule, int k) {
    const std::string series = text::trimRight(name(k));
    if (!userInput(series) || FSV.LUOUT == 0 || subRun() || scratchMode()) return "";
    if (rule == RULE_SILENT_UNSTARTED)
        return " NEAR-PERFECT FIT DELETES THE INPUT SERIES " + series + " (COEFFICIENT NOT ESTIMABLE)";
    if (rule == RULE_SILENT_TRIMMED) return " TRIMMED DATA SET DELETES THE INPUT SERIES " + series + " (CONSTANT)";
    return "";
}

}  // namespace

std::string deletionRecord(int rule, const std::string& series) {
    const RuleText* r = ruleText(rule);
    if (r == nullptr || r->prefix == nullptr) return "";
    const std::string shown = rule == 5 ? text::trimRight(series) : text::fixed(series, NAME_LENGTH);
    return std::string(r->prefix) + shown + r->suffix;
}

bool deleteByRule(int rule, int k) {
    const RuleText* r = ruleText(rule);
    if (r == nullptr || k < 1 || k >= SER.NSERIE) return false;
    const std::string record = deletionRecord(rule, name(k));
    if (!record.empty() && FSV.LUOUT != 0) {
        io::writef(FSV.LUOUT, "(/)", {});
        io::writeLine(FSV.LUOUT, record);
    }
    const std::string quiet = record.empty() ? userInputRecord(rule, k) : "";
    const bool trend = begins(k, "I~T");
    const int before = SER.NSERIE;
    DELSE(k, nullptr, 0, r->tag);
    if (SER.NSERIE == before) return false;
    if (!quiet.empty()) io::writeLine(FSV.LUOUT, quiet);
    if (trend && (rule == 2 || rule == 3 || rule == 7 || rule == 11 || rule == RULE_SILENT_UNSTARTED)) {
        if (MODTAB.ICONST != 1 && (rule == 2 || rule == 3)) MODTAB.CONST = 0.1;
        MODTAB.ICONST = 1;
    }
    return true;
}

void deletionRule(int rule, int& deleted) {
    deleted = 0;
    switch (rule) {
        case 1:
            if (const int k = insignificantFixedEffect(); k > 0 && deleteByRule(1, k)) deleted = 1;
            break;
        case 2: deleted = pulsesAndCompanions(); break;
        case 5: deleted = whileLast(5, [] { return SER.NSERIE >= SER.NOB; }); break;
        case 6: deleted = whileLast(6, [] {
                int np = 0;
                NPAZ(np, 923);
                MODTAB.NPMOD = np;
                return np >= MAXTNP + 1;
            });
            break;
        case 11: deleted = unestimated(); break;
        case 12: deleted = pulsesBeforeSpan(); break;
        case 15: deleted = beforeConstancy(); break;
        case 17: deleted = afterTrim(); break;
        case 18: deleted = wipedOut(); break;
        default: break;
    }
}

}  // namespace tamberly
