/*
 * Inserts computed inputs into the series table and keeps the model entries and value files in
 * step with it. addGeneratedSeries shifts the output to the end, fills the gap, updates
 * DATARET.123 and DATAYOU.123, and commits last, once the table is complete. The restart methods
 * give inputs and output their starting model terms; they locate series by position, so it matters
 * whether they run before or after an insertion.
 */
#include "engine/data/generated_series.h"

#include <algorithm>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

double& value(int t, int k) { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)); }

// DATARET.123 anew: every old input's retained values, then the new
// series' retained rows, then the output's.
void rewriteRetained(int oldSeries, int count) {
    const int isnu = WDS.ISNU;
    if (isnu <= 0 || !fileExists("DATARET.123")) return;
    // The old file is read before it is written anew, and values after a failed read stay 0.
    // Series k starts at kept[(k - 1) * isnu]: with three series and isnu = 2 the output's values
    // are kept[4] and kept[5].
    std::vector<double> kept(static_cast<std::size_t>(oldSeries * isnu), 0.0);
    int unit = openPoolFile("DATARET.123");
    if (IRETC != RC_OK) return;
    for (double& v : kept)
        if (io::readList(unit, {&v}) != fmt::ReadStatus::Ok) break;
    FILECL(unit, 0, 0);
    unit = openPoolFile("DATARET.123");
    if (IRETC != RC_OK) return;
    for (int k = 1; k < oldSeries; ++k)
        for (int i = 0; i < isnu; ++i) io::writeList(unit, {kept[static_cast<std::size_t>((k - 1) * isnu + i)]});
    // New series take their retained values from the table rows right after the observations, so
    // their columns must be filled before this runs.
    for (int k = oldSeries; k < oldSeries + count; ++k)
        for (int t = SER.NOB + 1; t <= SER.NOB + isnu; ++t) io::writeList(unit, {value(t, k)});
    for (int i = 0; i < isnu; ++i) io::writeList(unit, {kept[static_cast<std::size_t>((oldSeries - 1) * isnu + i)]});
    FILECL(unit, 0, 0);
}

// The new series' blocks at the end of DATAYOU.123, in the layout of the
// supplied future values: the retained rows, then the forecast periods.
void appendFutureValues(int oldSeries, int count) {
    std::vector<std::string> lines;
    if (fileExists("DATAYOU.123")) {
        const int in = openPoolFile("DATAYOU.123");
        if (IRETC != RC_OK) return;
        for (std::string line; io::readLine(in, line);) lines.push_back(line);
        FILECL(in, 0, 0);
    }
    const int unit = openPoolFile("DATAYOU.123");
    if (IRETC != RC_OK) return;
    for (const std::string& line : lines) io::writeLine(unit, line);
    const int last = SER.NOB + WDS.ISNU + ENT.NF;
    for (int k = oldSeries; k < oldSeries + count; ++k) {
        if (SER.ITYP(static_cast<std::size_t>(k)) == 0) continue;
        io::writeLine(unit, text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), NAME_LENGTH));
        for (int t = SER.NOB + 1; t <= last; ++t) io::writef(unit, "(1F25.10)", {value(t, k)});
    }
    FILECL(unit, 0, 0);
}

}  // namespace

// With 100 observations, 5 retained rows and 12 forecast periods this is 117, cut to the rows a
// column can hold.
int generatedRows() { return std::min(SER.NOB + WDS.ISNU + ENT.NF, XVAL_ROWS); }

// IDAY0 is the serial of the day before row 1.
int rowSerial(int t) { return DSN.IDAY0 + t; }

// Replaces the terms of input k by a single coefficient at lag 0, without differencing.
void setPlainRegressor(int k, double start) {
    ModelTable& m = MODTAB;
    const auto c = static_cast<std::size_t>(k);
    m.NFAC(1, c) = 0;
    m.NFAC(2, c) = 1;
    m.NCOF(1, c) = 1;
    m.LAGS(1, c) = 0;
    m.COEF(1, c) = start;
    m.COEFSE(1, c) = 0.0;
    m.NDIF(c) = 0;
    m.XLAM(c) = 1.0;
    m.XLAMC(c) = 0.0;
}

namespace {

int dynamicLags(const std::string& name) {
    const std::string trimmed = text::trimRight(name);
    // The lag count stands in columns 5-6 of a six-character name and in columns 7-8 otherwise.
    // M_DYN_12 gives 12; a name too short gives 0.
    const std::size_t at = trimmed.size() == 6 ? 4 : 6;
    int lags = 0;
    if (trimmed.size() >= at + 2) fmt::read("(I2)", trimmed.substr(at, 2), {&lags});
    return std::clamp(lags, 0, 50);
}

}  // namespace

void restartInputsAsRegressors(int oldSeries, bool dynamic) {
    int maxShift = 0;
    for (int k = 1; k < oldSeries; ++k) maxShift = std::max(maxShift, FIN.ISHIFT(static_cast<std::size_t>(k)));
    // One positive shift among the inputs leaves the terms of them all as they are.
    if (maxShift != 0 || oldSeries <= 1) return;
    for (int k = 1; k < oldSeries; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        setPlainRegressor(k, 0.4321);
        if (!dynamic || (!name.starts_with("M_DYN") && !name.starts_with("DYN"))) continue;
        const auto c = static_cast<std::size_t>(k);
        const int lags = dynamicLags(name);
        // Three lags give four coefficients, at lags 0 to 3. Their start is the single-precision
        // 0.1 widened to double, which differs slightly from the double 0.1.
        MODTAB.NCOF(1, c) = lags + 1;
        for (int l = 0; l <= lags; ++l) {
            MODTAB.LAGS(static_cast<std::size_t>(l + 1), c) = l;
            MODTAB.COEF(static_cast<std::size_t>(l + 1), c) = static_cast<double>(0.1f);
        }
    }
}

// Leaves the output without factors or differencing and switches the constant on. The output is
// taken to be series SER.NSERIE, so new series must be inserted before this is called.
void restartOutputWithConstant() {
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    MODTAB.NFAC(1, out) = 0;
    MODTAB.NFAC(2, out) = 0;
    MODTAB.NDIF(out) = 0;
    MODTAB.XLAM(out) = 1.0;
    MODTAB.ICONST = 1;
    OPT.OPTINT(135) = 1;
    OPT.OPTINT(opt::TF_DIFFERENCING) = 0;
}

void addGeneratedSeries(const std::vector<GeneratedSeries>& added, int writeTag) {
    const int old = SER.NSERIE;
    const int count = static_cast<int>(added.size());
    if (count == 0) return;
    // With old = 3 and two new series, the output moves from 3 to 5 and the new ones take 3 and 4.
    // The move comes first, because filling column 3 would destroy the output. The caller has to
    // make sure that out fits the table.
    const int out = old + count;
    moveColumn(SER.XVAL, old, out);
    moveEntry(SER.SERNAM, old, out);
    moveEntry(SER.ITYP, old, out);
    moveEntry(SER.ISERNO, old, out);
    SER.ITYP(static_cast<std::size_t>(out)) = 0;
    moveEquationEntries(old, out);
    for (int i = 0; i < count; ++i) {
        const GeneratedSeries& g = added[static_cast<std::size_t>(i)];
        const int k = old + i;
        const auto c = static_cast<std::size_t>(k);
        double* column = SER.XVAL.column(c);
        std::fill(column, column + XVAL_ROWS, 0.0);
        std::copy(g.values.begin(), g.values.begin() + std::min<std::size_t>(g.values.size(), XVAL_ROWS), column);
        SER.SERNAM(c) = text::fixed(g.name, NAME_LENGTH);
        SER.ITYP(c) = g.type;
        SER.ISERNO(c) = 0;
        setPlainRegressor(k, g.start);
    }
    SER.NSERIE = out;
    SER.NINP = out - 1;
    rewriteRetained(old, count);
    if (IRETC != RC_OK) return;
    appendFutureValues(old, count);
    if (IRETC != RC_OK) return;
    // The commit reloads the observations; the rows after them stay as set.
    commitSeriesTable(writeTag, 49);
}

// Gives the first match among the inputs, leaving the output aside; 0 can mean no match because
// series are numbered from 1.
int inputNamed(std::string_view prefix) {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (std::string_view(SER.SERNAM(static_cast<std::size_t>(k))).starts_with(prefix)) return k;
    return 0;
}

}  // namespace tamberly
