// SPECIAL: the data, future values and starting model of a special model family.
#include "engine/model/model_families.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_file.h"

namespace tamberly {

namespace {

constexpr int TAG_READ = 98;
constexpr int TAG_WRITE = 2900;
constexpr std::size_t KEYWORD_LENGTH = 22;
constexpr double TWO_PI = 6.2831854820251465;  // 2 pi as the single-precision value
constexpr int FOURIER_TERMS = 6;
constexpr int SEASONAL_LONGEST = 12;  // SES and WMA take periodicities 2 to 12

// YTIME has no code because its branch leaves iflag as the caller set it. OLS and OLSP also serve
// as values of OPT.OBJ1, which familyForecasts tests.
enum Code : std::int16_t { FOURIER = 10, TSF = 11, SES = 13, WMA = 14, ARMA0 = 17, ARMA1 = 18, OLS = 51, OLSP = 52 };

std::size_t at(int i) { return static_cast<std::size_t>(i); }
// Widens a float literal without rounding it back to the decimal: single(0.1f) is about
// 0.1000000015, not 0.1, so starting values keep their single-precision form.
double single(float v) { return static_cast<double>(v); }

// A generated input: its name and its value at observation or forecast period j.
struct Generated {
    std::string name;
    // Index 0 is period 1, so forecast period h sits at index NOB + h - 1. With NOB 40, the first
    // future value is values[40].
    std::vector<double> values;  // periods 1 .. NOB + NF
};

Generated timeIndex(int periods) {
    Generated g{"TIME", {}};
    for (int j = 1; j <= periods; ++j) g.values.push_back(j);
    return g;
}

// TRIGCmm (mm odd) and TRIGSmm (mm even), harmonic (mm + 1) div 2.
Generated fourierTerm(int mm, int nper, int periods) {
    Generated g{(mm % 2 == 1 ? "TRIGC" : "TRIGS") + fmt::write("(I2.2)", {mm}), {}};
    // The integer division gives the harmonic: mm 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
    // The added 0.01 does not alter the truncated result.
    const int h = static_cast<int>((mm + 1) / 2 + 0.01);
    for (int j = 1; j <= periods; ++j) {
        // The product runs left to right in long double, so h * j is never formed as an int. With
        // nper 12, h 1 and j 3 the angle is a quarter turn: cosine near 0, sine near 1.
        const long double angle = static_cast<long double>(TWO_PI) * h * j / nper;
        g.values.push_back(static_cast<double>(mm % 2 == 1 ? std::cos(angle) : std::sin(angle)));
    }
    return g;
}

// Season ss's dummy, counted from the first observation.
Generated seasonalDummy(int ss, int nper, int periods) {
    Generated g{"FIXED_EFF_N1" + fmt::write("(I2.2)", {ss}) + fmt::write("(I2.2)", {nper}), {}};
    // With ss 2 and nper 4 the ones fall at periods 2, 6, 10 and so on. The pattern follows the
    // position in the data, not the calendar period of the first observation.
    for (int j = 1; j <= periods; ++j) g.values.push_back(j >= ss && (j - ss) % nper == 0 ? 1.0 : 0.0);
    return g;
}

// ---- The series table and its files ---------------------------------------

std::vector<std::string> readTextLines(std::string_view name) {
    std::vector<std::string> lines;
    int unit = 0;
    // A file that is absent or does not open gives the same empty list as an empty file, so
    // callers that must tell them apart test fileExists themselves.
    if (!fileExists(name) || !openOnPoolUnit(name, unit)) return lines;
    for (std::string line; io::readLine(unit, line);) lines.push_back(line);
    FILECL(unit, 0, 99999);
    return lines;
}

// ZRAW holds the series back to back, NOB values each: with NOB 40, series 3 starts at offset 80.
// The result depends on the current NOB.
const double* block(int k) { return SER.ZRAW.data() + at(k - 1) * at(SER.NOB); }

// The generated inputs go in after the existing inputs, before the output.
void addInputs(const std::vector<Generated>& added) {
    const int nob = SER.NOB, inputs = SER.NSERIE - 1, n = SER.NSERIE + static_cast<int>(added.size());
    // The output's name and values are saved first because the first generated input takes over
    // its slot. With 2 series and 3 additions, the new inputs become series 2 to 4 and the output
    // moves from 2 to 5.
    const std::string output = SER.SERNAM(at(SER.NSERIE));
    std::vector<double> y(block(SER.NSERIE), block(SER.NSERIE) + nob);
    for (std::size_t g = 0; g < added.size(); ++g) {
        const int k = inputs + 1 + static_cast<int>(g);
        SER.SERNAM(at(k)) = text::fixed(added[g].name, NAME_LENGTH);
        SER.ITYP(at(k)) = TYPE_SUPPLIED;
        // Just the first NOB values enter the table; the later periods reach the run through
        // writeFuture and extendRetained.
        std::copy(added[g].values.begin(), added[g].values.begin() + nob, SER.ZRAW.data() + at(k - 1) * at(nob));
    }
    SER.SERNAM(at(n)) = output;
    SER.ITYP(at(n)) = TYPE_PROJECTED;
    std::copy(y.begin(), y.end(), SER.ZRAW.data() + at(n - 1) * at(nob));
    // Callers that set up the model afterwards rely on this new count: SER.NSERIE must already
    // point at the moved output when they call setOperators.
    SER.NSERIE = n;
    SER.NINP = n - 1;
}

// Future blocks of the generated inputs: each name, then forecast periods 1..NF.
void writeFuture(const std::vector<Generated>& added, bool append) {
    std::vector<std::string> kept;
    // The old lines are taken into memory before the file is opened for writing, then written back
    // first. Values supplied for the existing inputs thus stay ahead of the generated ones, as in
    // the series table.
    if (append && fileExists("DATAYOU.123")) kept = readTextLines("DATAYOU.123");
    int unit = 0;
    if (!openOnPoolUnit("DATAYOU.123", unit)) return;
    for (const std::string& line : kept) io::writeLine(unit, line);
    for (const Generated& g : added) {
        io::writeLine(unit, text::fixed(g.name, NAME_LENGTH));
        for (int h = 1; h <= ENT.NF; ++h) io::writeList(unit, {g.values[at(SER.NOB + h - 1)]});
    }
    FILECL(unit, 0, 99999);
}

// DATARET.123 holds each series' retained values in series order, the output
// last: the generated inputs' blocks go in before the output's.
void extendRetained(const std::vector<Generated>& added) {
    if (WDS.ISNU <= 0 || !fileExists("DATARET.123")) return;
    std::vector<std::string> lines = readTextLines("DATARET.123");
    const std::size_t outputAt = lines.size() >= at(WDS.ISNU) ? lines.size() - at(WDS.ISNU) : 0;
    int unit = 0;
    if (!openOnPoolUnit("DATARET.123", unit)) return;
    for (std::size_t i = 0; i < outputAt; ++i) io::writeLine(unit, lines[i]);
    // Retained periods directly follow the NOB observations, so each generated series must reach
    // period NOB + ISNU; trendAndSeasons sizes its series for that.
    for (const Generated& g : added)
        for (int r = 1; r <= WDS.ISNU; ++r) io::writeList(unit, {g.values[at(SER.NOB + r - 1)]});
    for (std::size_t i = outputAt; i < lines.size(); ++i) io::writeLine(unit, lines[i]);
    FILECL(unit, 0, 99999);
}

// ---- The starting model ------------------------------------------------------

struct Factor {
    // Parallel to coefficients: entry i of one belongs to entry i of the other, and setOperators
    // reads both up to the number of lags.
    std::vector<int> lags;
    std::vector<double> coefficients;
};

// Series k's operators: left-side factors, differencing lags, right-side factors.
void setOperators(int k, const std::vector<Factor>& left, const std::vector<int>& differences,
                  const std::vector<Factor>& right) {
    const std::size_t c = at(k);
    MODTAB.XLAM(c) = 1.0;
    MODTAB.XLAMC(c) = 0.0;
    MODTAB.NFAC(1, c) = static_cast<int>(left.size());
    MODTAB.NFAC(2, c) = static_cast<int>(right.size());
    MODTAB.NDIF(c) = static_cast<int>(differences.size());
    for (std::size_t d = 0; d < differences.size(); ++d) MODTAB.LDIF(d + 1, c) = differences[d];
    // f counts factors and p counts coefficients across both sides without restarting, left side
    // first; NFAC tells where the right side begins. The ARMA start gives NFAC 1 and 1, NCOF 1, 1,
    // LAGS 1, 1 and COEF 0.7, 0.8. Entries beyond the counts keep their old contents.
    std::size_t f = 1, p = 1;
    for (const auto* side : {&left, &right})
        for (const Factor& factor : *side) {
            MODTAB.NCOF(f++, c) = static_cast<int>(factor.lags.size());
            for (std::size_t i = 0; i < factor.lags.size(); ++i, ++p) {
                MODTAB.LAGS(p, c) = factor.lags[i];
                MODTAB.COEF(p, c) = factor.coefficients[i];
            }
        }
    FIN.ISHIFT(c) = 0;
}

void setConstant(bool present, double value) {
    MODTAB.ICONST = present ? 1 : 0;
    MODTAB.CONST = present ? value : 0.0;
}

// Inputs from..to with one numerator coefficient at lag 0.
void contemporaneous(int from, int to, double value) {
    // An empty range (from greater than to) changes nothing, which trendAndSeasons relies on when
    // there is neither an existing input nor a trend.
    for (int k = from; k <= to; ++k) setOperators(k, {}, {}, {{{0}, {value}}});
}

void writeStartingModel() {
    // Mode 1 writes the series given by the last argument, here 1; mode 2 ignores that argument
    // and writes every series, output first.
    const int mode = SER.NSERIE == 1 ? 1 : 2;
    writeModelFile("STARTMOD.123", SER.SERNAM(at(SER.NSERIE)), mode, SER.NSERIE);
}

// ---- The families -------------------------------------------------------------

// Forecast periods of the generated future values (YTIME, TSF, OLS).
void familyForecasts() {
    // A quarterly series without a forecast count gets 12 periods. The OLS test comes second so
    // that it overrides both this default and a count already given. Callers run this before
    // sizing anything by ENT.NF.
    if (ENT.NF == 0) setForecastCount(3 * SER.NPER);
    if (WDS.IWNU == 0 && (OPT.OBJ1 == OLS || OPT.OBJ1 == OLSP)) setForecastCount(0);
}

// Leaves IRETC alone when the condition is false, so an earlier code is not cleared.
bool fails(bool condition, int code) {
    if (condition) IRETC = code;
    return condition;
}

void timeTrend() {
    if (fails(SER.NSERIE > 1, RC_FAMILY_DATA)) return;
    familyForecasts();
    const std::vector<Generated> added{timeIndex(SER.NOB + ENT.NF)};
    addInputs(added);
    writeFuture(added, false);
}

void fourier(std::int16_t& iflag) {
    if (fails(SER.NSERIE > 1, RC_FAMILY_DATA)) return;
    std::vector<Generated> added;
    const int periods = SER.NOB + ENT.NF;
    // Six trigonometric terms and TIME turn the single series into eight: inputs 1 to 7 and the
    // output as series 8.
    for (int mm = 1; mm <= FOURIER_TERMS; ++mm) added.push_back(fourierTerm(mm, SER.NPER, periods));
    added.push_back(timeIndex(periods));
    addInputs(added);
    writeFuture(added, false);
    OPT.OPTINT(opt::LOCAL_TRENDS) = 0;
    setConstant(true, 10.0);
    setOperators(SER.NSERIE, {}, {}, {});
    contemporaneous(1, SER.NSERIE - 1, single(0.1f));
    iflag = FOURIER;
}

void trendAndSeasons(std::int16_t& iflag) {
    familyForecasts();
    const int periods = SER.NOB + std::max(ENT.NF, WDS.ISNU), existing = SER.NSERIE - 1;
    std::vector<Generated> added;
    if (TRG.ITRIGGER(TRIG_NOTREND) != 1) added.push_back(timeIndex(periods));
    // The last season gets no dummy: a full set would add up to 1 in every period and duplicate
    // the constant. Quarterly data gets three.
    for (int ss = 1; ss < SER.NPER; ++ss) added.push_back(seasonalDummy(ss, SER.NPER, periods));
    addInputs(added);
    writeFuture(added, true);
    extendRetained(added);
    setConstant(true, 10.0);
    setOperators(SER.NSERIE, {}, {}, {});
    // Last series that starts at 0.2: the existing inputs plus TIME if present. With 2 existing
    // inputs, a trend and quarterly data, series 1 to 3 start at 0.2, dummies 4 to 6 at 0.1, and
    // the output is series 7.
    const int trendLast = existing + (TRG.ITRIGGER(TRIG_NOTREND) != 1 ? 1 : 0);
    contemporaneous(1, trendLast, single(0.2f));
    contemporaneous(trendLast + 1, SER.NSERIE - 1, single(0.1f));
    iflag = TSF;
}

// Future values of the inputs, when none were supplied: each input's last observation.
void lastValuesAhead() {
    // The file's presence alone decides; its contents are not compared with the inputs.
    if (fileExists("DATAYOU.123")) return;
    std::vector<Generated> held;
    for (int k = 1; k < SER.NSERIE; ++k)
        held.push_back({text::trimRight(SER.SERNAM(at(k))),
                        std::vector<double>(at(SER.NOB + ENT.NF), block(k)[SER.NOB - 1])});
    writeFuture(held, false);
}

void regression(std::int16_t& iflag, bool autoregressive) {
    if (fails(SER.NSERIE < 2, RC_FAMILY_NO_INPUT)) return;
    familyForecasts();
    lastValuesAhead();
    double sum = 0;
    for (int t = 0; t < SER.NOB; ++t) sum += block(SER.NSERIE)[t];
    // The constant starts at the output's mean, where the Fourier and TSF families start at a
    // fixed 10.
    setConstant(true, SER.NOB > 0 ? sum / SER.NOB : 0.0);
    if (autoregressive) setOperators(SER.NSERIE, {{{1}, {single(0.5f)}}}, {}, {});
    else setOperators(SER.NSERIE, {}, {}, {});
    contemporaneous(1, SER.NSERIE - 1, single(0.2f));
    iflag = autoregressive ? OLSP : OLS;
}

void seasonalSmoothing(std::int16_t& iflag, bool weighted) {
    const int s = SER.NPER;
    if (fails(SER.NSERIE > 1 || s < 2 || s > SEASONAL_LONGEST, RC_FAMILY_DATA)) return;
    Factor ma;
    if (weighted) {
        // WMA uses every lag from 1 to s + 1, SES just 1, s and s + 1: for s = 4, lags 1 to 5
        // against 1, 4 and 5.
        for (int lag = 1; lag <= s + 1; ++lag) {
            ma.lags.push_back(lag);
            ma.coefficients.push_back(single(0.1f));
        }
    } else {
        ma = {{1, s, s + 1}, {single(0.1f), single(0.2f), single(0.3f)}};
    }
    setConstant(false, 0.0);
    // Both differences together reach back s + 1 periods, 5 for quarterly data, which is also the
    // longest moving-average lag.
    setOperators(1, {}, {1, s}, {ma});
    iflag = weighted ? WMA : SES;
}

void arma(std::int16_t& iflag, bool withConstant) {
    if (fails(SER.NSERIE > 1, RC_FAMILY_DATA)) return;
    // For ARMA0 the 0.7 passed here is dropped, since setConstant stores 0 when the constant is
    // absent.
    setConstant(withConstant, single(0.7f));
    setOperators(1, {{{1}, {single(0.7f)}}}, {}, {{{1}, {single(0.8f)}}});
    iflag = withConstant ? ARMA1 : ARMA0;
}

bool startsWith(const std::string& s, std::string_view word) { return s.compare(0, word.size(), word) == 0; }

}  // namespace

void SPECIAL(std::int16_t& iflag, std::string_view /*name*/) {
    Routine routine("SPECIAL");
    const std::vector<std::string> model = readTextLines("SPECIAL.MDL");
    const std::string keyword = text::fixed(model.empty() ? "" : model.front(), KEYWORD_LENGTH);
    if (fails(!fileExists("FAST.DAT"), RC_FAST_MISSING)) return;
    RDATA2(TAG_READ);
    if (IRETC != RC_OK) return;

    // YTIME must fill the first 12 columns exactly, while the other words are matched as prefixes;
    // that is why OLSP also passes the OLS test and is told apart by its fourth character.
    const bool ytime = keyword.substr(0, 12) == text::fixed("YTIME", 12);
    const bool isFourier = startsWith(keyword, "FOURIER"), isTsf = startsWith(keyword, "TSF"),
               isOls = startsWith(keyword, "OLS");
    if (!ytime) {
        // With periodicity 1 there would be no seasonal dummies, and every harmonic would complete
        // whole cycles between observations, leaving its terms practically constant.
        if (fails((isFourier || isTsf) && SER.NPER == 1, RC_FAMILY_ANNUAL)) return;
        // SES, WMA and the ARMA words are copied too, but writeStartingModel replaces that copy
        // once their model is built.
        if (!isFourier && !isTsf && !isOls) COPY("SPECIAL.MDL", "STARTMOD.123");
    }
    bool modelBuilt = true;
    if (ytime) {
        timeTrend();
        modelBuilt = false;
    } else if (isFourier) fourier(iflag);
    else if (isTsf) trendAndSeasons(iflag);
    else if (isOls) regression(iflag, keyword[3] == 'P');
    else if (startsWith(keyword, "SES")) seasonalSmoothing(iflag, false);
    else if (startsWith(keyword, "WMA")) seasonalSmoothing(iflag, true);
    else if (startsWith(keyword, "ARMA0")) arma(iflag, false);
    else if (startsWith(keyword, "ARMA1")) arma(iflag, true);
    else modelBuilt = false;  // a complete model, copied as it stands
    // The family functions return nothing and report through IRETC, so this test must come before
    // the model and the enlarged data are written.
    if (IRETC != RC_OK) return;

    if (modelBuilt) writeStartingModel();
    if (iflag == ARMA0) COPY("STARTMOD.123", "STARTMOD.HHH");
    MAKEFDAT(TAG_WRITE);
    if (IRETC == RC_OK) RDATA2(TAG_READ);
    if (IRETC != RC_OK) return;
    logLine(" SPEZZ");
    OPT.OPTINT(opt::LAMBDA_COUNT) = 1;
    // Runs over the series count after the second read, so it includes generated inputs, and it
    // also covers YTIME and complete models, for which setOperators was never called.
    for (int k = 1; k <= SER.NSERIE; ++k) {
        MODTAB.XLAM(at(k)) = 1.0;
        MODTAB.XLAMC(at(k)) = 0.0;
    }
}

}  // namespace tamberly
