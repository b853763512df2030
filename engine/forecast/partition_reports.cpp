/*
 * Splits the fitted and the predicted values of an equation into the parts they are made of and
 * writes each set to its own text report. One gate decides for both files. A report writes its
 * headings, then walks its periods in blocks, and each block turns columns of FPA.comp into rows:
 * inputs in 1 to ns - 1, the output's lags in ns, the error in ns + 1, the prediction in ns + 2.
 * Formatted texts and row buffers last for one report and are shared by its blocks, so values
 * taken into the buffer must be written before the next are taken.
 */
#include "engine/forecast/partition_reports.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/msfili.h"
#include "engine/forecast/observation_dates.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr int OPT_SCRMODE = 30;   // scratch-file mode of the tournament's trials
constexpr int OPT_SUBRUN = 143;   // a sub-run is in progress
constexpr int LABEL_WIDTH = 22;
constexpr int PER_BLOCK = 2;
// Sizes up to this count as zero: no share is printed beside such a value, and a LAG Y or ERROR
// row needs at least one value above it.
constexpr double kShown = 1e-6;

// One of the asking conditions must hold and none of the blocking ones. The rfind from position 0
// finds only a name that begins with INTERVAL, so the word further on in a name blocks nothing.
bool wanted() {
    const bool asked = TRG.ITRIGGER(TRIG_BREAK) == 1 || ENT.IMODE == 0 || ENT.IMODE == 3 || ENT.IMODE == 4;
    return asked && TRG.ITRIGGER(TRIG_ROLLING) != 1 && TRG.ITRIGGER(TRIG_NOAUX) != 1 &&
           OPT.OPTINT(OPT_SCRMODE) == 0 && OPT.OPTINT(OPT_SUBRUN) == 0 && SER.SERNAM(1).rfind("INTERVAL", 0) != 0;
}

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The fields of a report's rows, under layouts held for the report. Most of
// its values are a few repeated ones (a calendar dummy's contribution is
// mostly the same zero), so the text of the value written last is kept for
// the next.
class RowFields {
public:
    const std::string& value(double v) {
        // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself, which == would not
        // do. held_ is needed because bits_ starts as the pattern of 0.0: without it a first value
        // of zero would return the empty text_.
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        if (!held_ || bits != bits_) {
            text_ = fmt::write(valueLayout_, {v});
            bits_ = bits;
            held_ = true;
        }
        return text_;
    }
    // The shares come back to a few hundred percentages: each one's text
    // is made once.
    const std::string& share(int percent) {
        // Sizes above kHeldShare have no slot in the table. Their text goes to one member that the
        // next such call overwrites, so the returned reference must be used at once.
        if (std::abs(percent) > kHeldShare) {
            shareText_ = " (" + fmt::write(shareLayout_, {percent}) + "%)";
            return shareText_;
        }
        // Shifts -1000..1000 to slots 0..2000, which is why the table has 2 * kHeldShare + 1
        // entries. An empty slot means not made yet, since a finished text has at least its
        // brackets.
        std::string& held = shares_[static_cast<std::size_t>(percent + kHeldShare)];
        if (held.empty()) held = " (" + fmt::write(shareLayout_, {percent}) + "%)";
        return held;
    }

private:
    static constexpr int kHeldShare = 1000;
    const fmt::Layout valueLayout_{"(G13.5)"};
    const fmt::Layout shareLayout_{"(I6)"};
    std::vector<std::string> shares_ = std::vector<std::string>(2 * kHeldShare + 1);
    std::string shareText_;
    std::string text_;
    std::uint64_t bits_ = 0;
    bool held_ = false;
};

// One row into `line`: the label from column labelColumn, then each
// period's value with its share of that period's prediction.
const std::string& row(std::string& line, RowFields& fields, std::string_view label, int labelColumn, int first,
                       int count, const std::vector<double>& values, int ns) {
    line.reserve(static_cast<std::size_t>(46 + 28 * count));  // room for every field
    line.assign(LABEL_WIDTH, ' ');
    // The label may run only to column 22, where the first value's field begins next: 20
    // characters from column 3, 22 from column 1.
    text::putAt(line, static_cast<std::size_t>(labelColumn), label, static_cast<std::size_t>(LABEL_WIDTH - labelColumn + 1));
    for (int p = 0; p < count; ++p) {
        const double v = values[static_cast<std::size_t>(p)];
        text::putAt(line, static_cast<std::size_t>(23 + 28 * p), fields.value(v));
        const double prediction = FPA.comp(first + p, ns + 2);
        // A prediction near zero would give huge or undefined percentages, so the value then
        // stands alone. Otherwise 25 of a prediction of 200 is 12.5 %, which rounds away from zero
        // to 13.
        if (std::fabs(v) <= kShown || std::fabs(prediction) <= 0.1) continue;
        const double share = std::round(100.0 * v / prediction);
        // Tested while still a double, because casting an oversized share to int is undefined. A
        // NaN share fails the test too and prints nothing.
        if (std::fabs(share) < 1e6)
            text::putAt(line, static_cast<std::size_t>(36 + 28 * p), fields.share(static_cast<int>(share)));
    }
    return line;
}

// The rows' buffers, used again row after row, and the inputs' names as
// their rows show them.
struct RowBuffers {
    std::string line;
    std::vector<double> values;
    std::vector<std::string> names;  // input k at k - 1
};

void writeBlock(RowFields& fields, RowBuffers& rows, int unit, int first, int count, int ns, double cnst) {
    // The headings' layouts, read once for every block.
    static const fmt::Layout yearLayout{"(I8)"}, periodLayout{"(I4,1A1,I3)"}, numberLayout{"(I5)"},
        dayLayout{"(I2.2,1A1,I2.2,1A1,I2.2)"};
    // Periods count from the first one kept, so this is added back to show positions in the
    // original data: with 3 dropped, period 1 is numbered 4.
    const int lost = observationsDropped();
    io::writeLine(unit, "");
    io::writeLine(unit, "");
    std::string dates, numbers;
    for (int p = 0; p < count; ++p) {
        const int j = first + p;
        int year = 0, period = 0;
        PRTS22(j, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
        text::putAt(dates, static_cast<std::size_t>(34 + 26 * p),
                    period == 0 ? fmt::write(yearLayout, {year}) : fmt::write(periodLayout, {year, "/", period}));
        // the data set starts at its first observation: offset 1
        std::string number = fmt::write(numberLayout, {j + lost});
        if (DSN.IDAY0 >= 0) {
            int month = 0, day = 0, y = 0;
            FINDDATE(DSN.IDAY0 + j + lost, month, day, y);
            number += " " + fmt::write(dayLayout, {month, "/", day, "/", y - 2000});
        }
        text::putAt(numbers, static_cast<std::size_t>(36 + 26 * p), number);
    }
    if (SER.NPER != 1) io::writeLine(unit, dates);
    io::writeLine(unit, numbers);
    io::writeLine(unit, blanks(12) + "I~P");
    io::writeLine(unit, "------");

    // Each row's values in the one buffer, taken just before the row is made.
    auto values = [&](auto of) -> const std::vector<double>& {
        // Every call refills the same vector and returns a reference to it, so an earlier result
        // changes with the next call. Each row below is therefore written before the following one
        // is taken.
        rows.values.clear();
        for (int p = 0; p < count; ++p) rows.values.push_back(of(first + p));
        return rows.values;
    };
    auto shown = [](const std::vector<double>& v) {
        return std::any_of(v.begin(), v.end(), [](double x) { return std::fabs(x) > kShown; });
    };
    auto writeRow = [&](std::string_view label, int labelColumn, const std::vector<double>& v) {
        io::writeLine(unit, row(rows.line, fields, label, labelColumn, first, count, v, ns));
    };
    if (MODTAB.ICONST == 1) writeRow("CONSTANT:", 3, values([&](int) { return cnst; }));
    // The flags are local, so headings come again in each block, once per kind. Inputs keep their
    // order and are not regrouped under the headings.
    bool userHeading = false, engineHeading = false;
    const int ninp = ns - 1;
    for (int k = 1; k <= ninp; ++k) {
        const bool user = SER.ISERNO(static_cast<std::size_t>(k)) > 0;
        if (k < ninp && user && !userHeading) {
            io::writeLine(unit, "USER SUGGESTED:");
            userHeading = true;
        }
        if (k < ninp && !user && !engineHeading) {
            io::writeLine(unit, "ZMT SUGGESTED:");
            engineHeading = true;
        }
        writeRow(rows.names[static_cast<std::size_t>(k - 1)], 3, values([&](int j) { return FPA.comp(j, k); }));
    }
    // Refers to the shared buffer, so it must be tested and written before errors is taken.
    const std::vector<double>& lagged = values([&](int j) { return -FPA.comp(j, ns); });
    // With ns at MAX_SERIES - 1 or more, the block ends after LAG Y.
    const bool totals = ns < MAX_SERIES - 1;
    if (shown(lagged)) writeRow("LAG Y", 3, lagged);
    if (!totals) return;
    const std::vector<double>& errors = values([&](int j) { return FPA.comp(j, ns + 1); });
    if (shown(errors)) writeRow("ERROR", 3, errors);
    // Thirteen dashes match the width of the G13.5 field and start in the same column as the
    // value.
    std::string rule = blanks(LABEL_WIDTH);
    for (int p = 0; p < count; ++p) text::putAt(rule, static_cast<std::size_t>(23 + 28 * p), std::string(13, '-'));
    io::writeLine(unit, rule);
    writeRow("PREDICTION:", 1, values([&](int j) { return FPA.comp(j, ns + 2); }));
}

void writeReport(const char* file, bool predicted, int first, int last, int ns, double cnst) {
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, file);
    if (observationsDropped() > 0) {
        std::string lost = blanks(20) + " xxxx VALUES HAVE BEEN LOST DUE TO STARTING ZEROES";
        lost.resize(75, ' ');
        // Overwrites columns 21 to 25, the blank and the xxxx, with a four-wide count and a blank:
        // 3 becomes two more blanks than 13 would need, so the wording after it stays put.
        text::putAt(lost, 21, fmt::write("(I4)", {observationsDropped()}) + " ");
        io::writeLine(unit, "");
        io::writeLine(unit, lost);
        io::writeLine(unit, blanks(21) + " FIXED_EFF SERIES NAMES REFLECT ORIGINAL POSITION");
        io::writeLine(unit, "");
    }
    io::writeLine(unit, "");
    io::writeLine(unit, blanks(30) + (predicted ? "PARTITIONING THE PREDICTED VALUE" : "PARTITIONING THE FITTED VALUE"));
    if (predicted) io::writeLine(unit, blanks(30) + "RESULTS PRESENTED HERE MAY DIFFER DUE TO SPECIAL RULES");
    std::string period = blanks(43) + "(PERIOD)";
    period.resize(60, ' ');
    io::writeLine(unit, period);
    RowFields fields;
    RowBuffers rows;
    for (int k = 1; k < ns; ++k) rows.names.push_back(text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))));
    // An odd count leaves a last block of one period: 5 to 9 gives 5-6, 7-8 and 9. When last is
    // below first, the file holds its headings only.
    for (int j = first; j <= last; j += PER_BLOCK)
        writeBlock(fields, rows, unit, j, std::min(PER_BLOCK, last - j + 1), ns, cnst);
    FILECL(unit, 0, 0);
}

}  // namespace

// The two ranges meet at nobs without overlap. When ntot equals nobs the second report has no
// periods.
void writePartitionReports(int ns, int jfirst, int nobs, int ntot, double cnst) {
    if (!wanted()) return;
    writeReport("BREAKIN.TXT", false, jfirst, nobs, ns, cnst);
    writeReport("BREAKOUT.TXT", true, nobs + 1, ntot, ns, cnst);
}

}  // namespace tamberly
