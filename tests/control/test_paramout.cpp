// The result hand-back: arguments 10 to 18 from the run's result files, the
// rewritten data arguments, the capacity guard and the side files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/control/handback_files.h"
#include "engine/control/paramout.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/entry/capacity.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "tests/control/control_state.h"

using namespace tamberly;

namespace {

constexpr std::size_t GUARD = 64;  // elements past every capacity that must stay untouched

// A caller's array of `capacity` elements followed by a guard zone.
template <class T>
struct Guarded {
    // One allocation holds the usable elements and the guard zone behind them, so a write a little
    // past the capacity lands in memory the vector owns and shows up as a changed mark.
    std::vector<T> v;
    std::size_t capacity;
    T mark;
    // The vector is first filled with the mark throughout, then the leading n elements are
    // overwritten with the fill value. The mark has to be a value the hand-back does not write,
    // because an overrun that stored the mark itself would go unnoticed; hence -7 and -7.5.
    Guarded(std::size_t n, T fill, T guardMark) : v(n + GUARD, guardMark), capacity(n), mark(guardMark) {
        std::fill(v.begin(), v.begin() + static_cast<long>(n), fill);
    }
    // Indexing is one-based, like the numbering of the series table, so counts(1) reads v[0].
    // There is no range check, and index 0 must not be used.
    T& operator()(std::size_t i) { return v[i - 1]; }
    // The exact comparison also holds for doubles, since the guard elements are copies of the
    // mark. What it detects are changes within the GUARD elements behind the capacity.
    bool intact() const {
        for (std::size_t i = capacity; i < v.size(); ++i)
            if (!(v[i] == mark)) return false;
        return true;
    }
};

// A character argument of fixed-width cells laid end to end without separators, followed by a
// guard of '#' characters. Cell i starts at offset (i - 1) * width, so with width 60 the second
// cell starts at offset 60.
struct Texts {
    std::string s;
    std::size_t width, count;
    Texts(std::size_t n, std::size_t w) : s(n * w, ' '), width(w), count(n) { s += std::string(GUARD, '#'); }
    std::string operator()(std::size_t i) const { return s.substr((i - 1) * width, width); }
    bool intact() const { return s.substr(count * width) == std::string(GUARD, '#'); }
};

// The arguments of the entry as the workbench allocates them for a problem
// set of `nob` observations and `nret` retained values per series.
struct Arguments {
    std::vector<std::int16_t> objectives{0, 0, 0};
    Guarded<std::int16_t> dataprop;
    Texts names{VX_MAX_SERIES, VX_NAME_LEN};
    Guarded<std::int16_t> types{VX_MAX_SERIES, 0, -7};
    Guarded<double> history, retained;
    Guarded<std::int16_t> counts{VX_COUNTS, 0, -7};
    Texts modelLines{VX_MODEL_LINES, VX_MODEL_LINE_LEN};
    Texts equationLines{VX_EQUATION_LINES, VX_EQUATION_LINE_LEN};
    // The fill differs from 0.0 so that a test can tell an element that was left alone (-999.999)
    // from one that was set to zero, as the rolling-horizon test needs.
    Guarded<double> forecasts{VX_FORECAST_VALUES, -999.999, -7.5};
    // The sizes of these three, like those of history and retained, depend on the data properties,
    // so the constructor sets them; the arrays of fixed size are set up at their declarations.
    Guarded<double> fitted, residuals, adjusted;
    Guarded<double> interventions{VX_INTERVENTION_VALUES, 0.0, -7.5};
    Guarded<double> statistics{VX_STATISTICS, 0.0, -7.5};
    std::int16_t status = 0;
    ArgumentCapacity capacity;

    // The list must have at least seven entries: props[0] is the number of series, props[4] the
    // observations and props[6] the retained values. The retained array keeps one element even
    // when the product is 0, and it starts at 0.5 so that a 0.0 found there later proves a write.
    explicit Arguments(std::vector<std::int16_t> props)
        : dataprop(VX_DATA_PROPERTIES, 0, -7),
          history(static_cast<std::size_t>(vx_history_capacity(props[4], props[6])), 0.0, -7.5),
          retained(std::max<std::size_t>(1, static_cast<std::size_t>(props[0] * props[6])), 0.5, -7.5),
          fitted(static_cast<std::size_t>(vx_fit_capacity(props[4], props[6])), 0.0, -7.5),
          residuals(static_cast<std::size_t>(vx_fit_capacity(props[4], props[6])), 0.0, -7.5),
          adjusted(static_cast<std::size_t>(vx_adjusted_capacity(props[4])), 0.0, -7.5) {
        // The capacities are taken from the properties as handed in. The hand-back rewrites this
        // array, for instance the fifth entry from 12 to 15, so computing them from it after a
        // call would give other sizes.
        std::copy(props.begin(), props.end(), dataprop.v.begin());
        capacity = argumentCapacity(props.data());
    }
    // The structure points into this object's own buffers, so the object must outlive the call and
    // its vectors must not be resized in between. The initialisers are matched by position and
    // have to follow the member order of EntryArgs.
    EntryArgs entry() {
        return EntryArgs{2, nullptr, objectives.data(), dataprop.v.data(), names.s.data(), types.v.data(),
                         history.v.data(), nullptr, retained.v.data(), counts.v.data(), modelLines.s.data(),
                         equationLines.s.data(), forecasts.v.data(), fitted.v.data(), residuals.v.data(),
                         adjusted.v.data(), interventions.v.data(), statistics.v.data(), &status};
    }
    // The objectives are missing here because they are a plain vector without a guard zone.
    bool allIntact() const {
        return dataprop.intact() && names.intact() && types.intact() && history.intact() && retained.intact() &&
               counts.intact() && modelLines.intact() && equationLines.intact() && forecasts.intact() &&
               fitted.intact() && residuals.intact() && adjusted.intact() && interventions.intact() &&
               statistics.intact();
    }
};

// Right-aligned in 25 characters with ten decimals: 130.5 becomes 11 blanks followed by
// 130.5000000000. The forecast file and the expected listing lines both use it, so their columns
// agree.
std::string f25(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%25.10f", x);
    return buf;
}

// The run of every test: a monthly output series SALES of 12 observations
// with the inputs PRICE (type 1) and PROMO (type 3), 3 forecasts with the
// inputs' future values, a final model with 3 parameters.
class Paramout : public vxtest::ControlState {
protected:
    static constexpr int NOB = 12, NF = 3;

    // The global areas are replaced as a whole before their fields are set, so nothing set by an
    // earlier run remains in them. Tests that loop over cases call this again to start a case from
    // the same state.
    void SetUp() override {
        ControlState::SetUp();
        SER = SeriesTable{};
        FIN = FinalModelArea{};
        DSN = DaySerialArea{};
        WDS = WorkingDataArea{};
        WDS.IWNU = NF;
        SER.NSERIE = 3;
        SER.NINP = 2;
        SER.NSERIN = 3;
        SER.NOB = NOB;
        SER.NPER = 12;
        SER.IYEAR0 = 2024;
        SER.IPER0 = 1;
        const char* names[] = {"PRICE", "PROMO", "SALES"};
        const int types[] = {1, 3, 0};
        for (int k = 1; k <= 3; ++k) {
            SER.SERNAM(k) = text::fixed(names[k - 1], 22);
            SER.ITYP(k) = types[k - 1];
            SER.ISERNO(k) = k;
        }
        // The rows run on over the 3 future periods: the inputs have values there, while the
        // output and its residuals in column 151 are 0. PRICE in row 13 is 9.5 + 0.25 * 13 =
        // 12.75, the first line expected in OPTIMIZE.DAT.
        for (int i = 1; i <= NOB + NF; ++i) {
            SER.XVAL(i, 1) = 9.5 + 0.25 * i;
            SER.XVAL(i, 2) = i == 3 ? 1.0 : 0.0;
            SER.XVAL(i, 3) = i <= NOB ? 100.0 + 2.0 * i : 0.0;
            SER.XVAL(i, 151) = i <= NOB ? residual(i) : 0.0;
        }
        copyValuesToRaw();
        setOutputStem("SALES");
        ENT.NF = NF;
        ENT.IMODE = 1;
        ENT.IMODE0 = 1;
        OPT.OPTINT(opt::ESTIMATION) = 1;
        OPT.OPTREAL(42) = 95.0;
        OPT.IFIRST = 1;
        FIN.RSQEQ = 0.875;
        // The three figures agree with each other: 36.0 over 9 degrees of freedom is 4.0, and its
        // square root 2.0 is what the tests expect as statistic 2.
        FIN.residualMeanSquare = 4.0;
        FIN.residualSumOfSquares = 36.0;
        FIN.residualDF = 9;
        // Must match FITTED.TXT as resultFiles writes it: its first line belongs to observation 2,
        // which leaves observation 1 without a fit of its own.
        FIN.firstFitted = 2;
        FIN.NOBSAV = NOB;
        MODTAB.NPMOD = 3;
        MODTAB.XLAM.fill(1.0);  // an untransformed output
        // With this start time statistic 6 is expected to be 30.0 seconds. The midnight test
        // replaces both this text and the clock.
        FSV.TSTART = text::fixed("          Time=10:29:50", 26);
    }

    // Cycles through 0.0, 0.5 and -0.5 for i = 1, 2, 3, so observation 1 has no residual, which
    // agrees with its missing line in FITTED.TXT.
    static double residual(int i) { return 0.5 * ((i % 3) - 1); }
    // Chosen so that fit plus residual gives the SALES value 100 + 2 * i: for i = 3, 106.5 and
    // -0.5 make 106.
    static double fit(int i) { return 100.0 + 2.0 * i - residual(i); }

    void write(const char* name, const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        vxtest::writeFile(folder.file(name), all);
    }
    // VX50PRO.123: a header, then per period the point forecast and the two
    // limits as F25.10 in columns 10, 35 and 60.
    void forecastFile(const std::vector<std::array<double, 3>>& rows) {
        std::vector<std::string> lines{text::fixed(" FORECAST TABLE OF SALES", 87)};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            char head[32];
            // The nine-character period number is what puts the first value into column 10; a
            // wider head would shift the three fields away from where they are expected.
            std::snprintf(head, sizeof head, "%9zu", i + 1);
            lines.push_back(head + f25(rows[i][0]) + f25(rows[i][1]) + f25(rows[i][2]));
        }
        write("VX50PRO.123", lines);
    }
    void resultFiles() {
        forecastFile({{130.5, 120.25, 140.75}, {131.0, 119.5, 142.5}, {132.25, 118.0, 146.5}});
        // The second line is longer than the 79 characters an equation line can show, so the tests
        // also see how it is cut.
        write("EQUATION.TXT", {" FINAL EQUATION", std::string(85, '='), " SALES = 3 PARAMETERS"});
        std::vector<std::string> fitted;
        // Fits and residuals are multiples of 0.5, so four decimals write them without loss and
        // the tests can compare to within 1e-12. The 11 lines cover observations 2 to 12.
        for (int i = 2; i <= NOB; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "  %.4f  %.4f", fit(i), residual(i));
            fitted.push_back(line);
        }
        write("FITTED.TXT", fitted);
        write("PASS2MOD.123", {"MODEL OF SALES", "  1  0  1", "  0.25", "  0.75"});
        write("VELXLITE.VXL", {"LITE MODEL", "  0.5"});
        std::vector<std::string> modified;
        for (int i = 1; i <= NOB; ++i) modified.push_back(" " + std::to_string(100 + 2 * i) + ".5");
        write("MODIFIED.123", modified);
    }
    void on(int slot) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1; }
    void touch(const char* name) { vxtest::writeFile(folder.file(name), "\n"); }
    bool exists(const std::string& name) { return files::exists(name); }
    std::vector<std::string> lines(const char* name) { return vxtest::readLines(folder.file(name)); }

    Arguments args{{3, 12, 2024, 1, NOB, NF, 0, NF}};
    void handBack(int storemf = 0) { PARAMOUT(0, args.entry(), args.capacity, storemf, 2); }
};

}  // namespace

TEST_F(Paramout, FillsArgumentsTenToEighteenFromTheResultFiles) {
    resultFiles();
    handBack();
    ASSERT_EQ(IRETC, 0);
    ASSERT_TRUE(args.allIntact());

    // Argument 10: the counts.
    const std::vector<std::int16_t> counts(args.counts.v.begin(), args.counts.v.begin() + 9);
    // Traced from the files: 3 forecasts, 4 model lines, 3 equation lines, then 12 fitted, 12
    // residual and 12 adjusted values. The 9 is three columns of 3 forecasts, and the last 2 are
    // the light model's lines.
    EXPECT_EQ(counts, (std::vector<std::int16_t>{3, 4, 3, 0, 12, 12, 12, 9, 2}));
    EXPECT_EQ(args.counts(10), 0);

    // Argument 11: the final model's lines, then the light model's.
    EXPECT_EQ(args.modelLines(1), text::fixed("MODEL OF SALES", 60));
    EXPECT_EQ(args.modelLines(4), text::fixed("  0.75", 60));
    EXPECT_EQ(args.modelLines(5), text::fixed("LITE MODEL", 60));
    EXPECT_EQ(args.modelLines(6), text::fixed("  0.5", 60));
    EXPECT_EQ(args.modelLines(7), std::string(60, ' '));

    // Argument 12: the equation lines, a NUL in column 80.
    EXPECT_EQ(args.equationLines(1), text::fixed(" FINAL EQUATION", 79) + '\0');
    EXPECT_EQ(args.equationLines(2), std::string(79, '=') + '\0');
    EXPECT_EQ(args.equationLines(4), std::string(80, ' '));

    // Argument 13: point forecasts, then the two limit columns in file order.
    const double expected[] = {130.5, 131.0, 132.25, 120.25, 119.5, 118.0, 140.75, 142.5, 146.5};
    // The file holds one row per period but the argument is filled column by column: the first
    // row's 130.5, 120.25 and 140.75 land at 1, 4 and 7. Element 10 still has its fill value, so
    // nothing was written beyond 3 * NF.
    for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(args.forecasts(i), expected[i - 1]) << i;
    EXPECT_DOUBLE_EQ(args.forecasts(10), -999.999);

    // Arguments 14 and 15: the first observation before the first fitted one
    // shows its value; the rest come from FITTED.TXT.
    EXPECT_DOUBLE_EQ(args.fitted(1), 102.0);
    EXPECT_DOUBLE_EQ(args.residuals(1), 0.0);
    for (int i = 2; i <= NOB; ++i) {
        EXPECT_NEAR(args.fitted(i), fit(i), 1e-12) << i;
        EXPECT_NEAR(args.residuals(i), residual(i), 1e-12) << i;
    }
    // Argument 16: the adjusted values of MODIFIED.123.
    EXPECT_DOUBLE_EQ(args.adjusted(1), 102.5);
    EXPECT_DOUBLE_EQ(args.adjusted(12), 124.5);

    // Argument 18: the statistics block.
    double relativeError = 0;
    // The mean absolute relative error, each residual taken relative to its actual value and not
    // to its fit. The small tolerance allows for a different order of summing and dividing.
    for (int i = 1; i <= NOB; ++i) relativeError += std::fabs(residual(i) / (100.0 + 2.0 * i)) / NOB;
    EXPECT_DOUBLE_EQ(args.statistics(1), 0.875);
    EXPECT_DOUBLE_EQ(args.statistics(2), 2.0);
    EXPECT_DOUBLE_EQ(args.statistics(3), 0.0);
    EXPECT_NEAR(args.statistics(4), relativeError, 1e-15);
    EXPECT_DOUBLE_EQ(args.statistics(5), 130.5 + 131.0 + 132.25);
    EXPECT_DOUBLE_EQ(args.statistics(6), 30.0);
    EXPECT_DOUBLE_EQ(args.statistics(7), 0.0);
    EXPECT_DOUBLE_EQ(args.statistics(8), 95.0);
    EXPECT_DOUBLE_EQ(args.statistics(9), 36.0);
    EXPECT_DOUBLE_EQ(args.statistics(10), 9.0);
    EXPECT_DOUBLE_EQ(args.statistics(11), 3.0);
    EXPECT_DOUBLE_EQ(args.statistics(12), 0.0);

    // The data as the engine used them: properties, names, types, history.
    const std::vector<std::int16_t> props(args.dataprop.v.begin(), args.dataprop.v.begin() + 8);
    // The fifth property went in as 12 and comes back as 15, the observations plus the future
    // rows. That is also the length of a series' block in the history checked below.
    EXPECT_EQ(props, (std::vector<std::int16_t>{3, 12, 2024, 1, 15, NF, 0, NF}));
    // The NUL follows the last letter directly and blanks fill the rest of the 22 characters. The
    // third name starts at offset 2 * 22 = 44.
    EXPECT_EQ(args.names.s.substr(0, 22), std::string("PRICE") + '\0' + std::string(16, ' '));
    EXPECT_EQ(args.names.s.substr(44, 22), std::string("SALES") + '\0' + std::string(16, ' '));
    EXPECT_EQ(std::vector<std::int16_t>(args.types.v.begin(), args.types.v.begin() + 3),
              (std::vector<std::int16_t>{1, 3, 0}));
    // The history holds the series one after the other in blocks of 15 rows, so row i of series k
    // is element (k - 1) * 15 + i. The PROMO pulse of observation 3 is therefore element 18.
    const int block = NOB + NF;
    for (int i = 1; i <= block; ++i) {
        EXPECT_DOUBLE_EQ(args.history(i), 9.5 + 0.25 * i) << i;
        EXPECT_DOUBLE_EQ(args.history(2 * block + i), i <= NOB ? 100.0 + 2.0 * i : 0.0) << i;
    }
    EXPECT_DOUBLE_EQ(args.history(block + 3), 1.0);
    EXPECT_DOUBLE_EQ(args.retained(1), 0.0);

    // The model file was read and cleared away; the light model stays for
    // the front ends and the light forecaster; the dump is in place.
    EXPECT_FALSE(exists("PASS2MOD.123"));
    EXPECT_TRUE(exists("VELXLITE.VXL"));
    EXPECT_FALSE(exists("SALES.VXL"));
    const auto dump = lines("PARAMOUT.TXT");
    ASSERT_GT(dump.size(), 10u);
    EXPECT_EQ(dump[0], " JUST IN PARAMOUT ");
    EXPECT_EQ(dump[1], " 2");
    EXPECT_EQ(dump[2], " INTERMITTENT DEMAND IS ***NOT*** IN EFFECT    ");
    EXPECT_EQ(dump[3], " NUMBER OF ENTERING  SERIES =    3  ACTUAL   ");
    EXPECT_EQ(dump[4], " NUMBER OF ENTERING  NOB    =   12  ACTUAL   ");
    EXPECT_EQ(dump[7], " NUMBER OF ENTERING  NF     =    3  FORECASTS");
    auto has = [&](const std::string& line) { return std::find(dump.begin(), dump.end(), line) != dump.end(); };
    char fitLine[96];
    std::snprintf(fitLine, sizeof fitLine, "%5d%20.6f%20.6f%20.6f", 12, fit(12), residual(12), 124.5);
    EXPECT_TRUE(has(fitLine));
    EXPECT_TRUE(has(text::fixed(" TOTAL NUMBER OF FORECASTS 3*NF", 40) + "   9 "));
    EXPECT_TRUE(has(text::fixed(" NUMBER OF ENTRIES FIT", 40) + "        12"));
    EXPECT_TRUE(has(text::fixed(" NUMBER OF ENTRIES IN MODEL FLY.MOD", 40) + "   2 "));
}

// A model in logs writes its fit in logs; the caller gets the output's scale.
TEST_F(Paramout, TheFitOfALoggedOutputComesBackOnItsOwnScale) {
    resultFiles();
    std::vector<std::string> fitted;
    for (int i = 2; i <= NOB; ++i) {
        char line[96];
        // The file's residual is the difference of two logs, so it can't be turned into the
        // output's scale by itself: the actual value is the exponential of both columns added
        // together. Seventeen significant digits keep the doubles exact in the text.
        const double logFit = std::log(fit(i)), logActual = std::log(fit(i) + residual(i));
        std::snprintf(line, sizeof line, "  %.17g  %.17g", logFit, logActual - logFit);
        fitted.push_back(line);
    }
    write("FITTED.TXT", fitted);
    // Third entry because SALES is series 3. SetUp gives 1.0 for an untransformed output; 0.0
    // marks the log.
    MODTAB.XLAM(3) = 0.0;
    handBack();
    ASSERT_EQ(IRETC, 0);
    for (int i = 2; i <= NOB; ++i) {
        EXPECT_NEAR(args.fitted(i), fit(i), 1e-9) << i;
        EXPECT_NEAR(args.residuals(i), residual(i), 1e-9) << i;
    }
}

TEST_F(Paramout, HistoryAndForecastListing) {
    resultFiles();
    handBack();
    const auto listing = lines("HISTFORE.TXT");
    ASSERT_EQ(listing.size(), static_cast<std::size_t>(NOB + NF));
    // The period number wraps at 12: rows 1 to 12 are 2024 and marked H, and row 13 becomes period
    // 1 of 2025, marked F, with the point forecast in place of an observation.
    EXPECT_EQ(listing[0], "2024/  1      H     " + f25(102.0) + "     SALES");
    EXPECT_EQ(listing[11], "2024/ 12      H     " + f25(124.0) + "     SALES");
    EXPECT_EQ(listing[12], "2025/  1      F     " + f25(130.5) + "     SALES");
}

TEST_F(Paramout, ForecastFileRules) {
    struct Row {
        const char* what;
        int valueLines;
        double value;
        bool palonex;
        std::int16_t forecastsReturned;
        double first;
    };
    // With two value lines for three forecasts the run still returns 0 and the first value stands
    // in the argument, but the forecast count is 0. A caller therefore has to go by the count and
    // not by the array's contents.
    const Row rows[] = {
        {"fewer value lines than forecasts", 2, 130.5, false, 0, 130.5},
        {"a tiny forecast is 0", 3, 0.000004, false, 3, 0.0},
        {"PALONEX.ZMT keeps a tiny forecast", 3, 0.000004, true, 3, 0.000004},
    };
    for (const Row& r : rows) {
        SetUp();
        resultFiles();
        std::vector<std::array<double, 3>> table(static_cast<std::size_t>(r.valueLines), {r.value, 1.0, 2.0});
        // Has to come after resultFiles, which writes the same file with its standard rows.
        forecastFile(table);
        if (r.palonex) on(TRIG_PALONEX);
        Arguments a{{3, 12, 2024, 1, NOB, NF, 0, NF}};
        PARAMOUT(0, a.entry(), a.capacity, 0, 2);
        EXPECT_EQ(IRETC, 0) << r.what;
        EXPECT_EQ(a.counts(1), r.forecastsReturned) << r.what;
        EXPECT_DOUBLE_EQ(a.forecasts(1), r.first) << r.what;
        EXPECT_TRUE(a.allIntact()) << r.what;
    }
}

TEST_F(Paramout, UnreadableForecastFileEndsWithItsCode) {
    resultFiles();
    // The point forecast of this row is readable and the lower limit is not, so the failure occurs
    // in the middle of a line, with both the forecast file and the dump open. The checks below
    // want neither left attached to a unit.
    write("VX50PRO.123", {text::fixed(" HEADER", 87), "        1" + f25(1.0) + text::fixed("  NOT A NUMBER", 25) + f25(2.0)});
    handBack();
    EXPECT_EQ(IRETC, RC_FORECAST_FILE);
    EXPECT_EQ(args.counts(2), 0);  // nothing further handed back
    EXPECT_EQ(io::unitOf("VX50PRO.123"), 0);
    EXPECT_EQ(io::unitOf("PARAMOUT.TXT"), 0);
}

TEST_F(Paramout, ForecastCountAboveTheArraysIsRefused) {
    resultFiles();
    ENT.NF = VX_MAX_FORECASTS + 1;
    handBack();
    EXPECT_EQ(IRETC, RC_MAX_FORECASTS);
    EXPECT_TRUE(args.allIntact());
    // The fill value and the missing dump show that the refusal comes before any forecast is
    // stored or the dump file is created.
    EXPECT_DOUBLE_EQ(args.forecasts(1), -999.999);
    EXPECT_EQ(args.counts(1), 0);
    EXPECT_FALSE(exists("PARAMOUT.TXT"));
}

TEST_F(Paramout, WithoutModelLinesAdjustedValuesAreMarkers) {
    resultFiles();
    IRIDA("PASS2MOD.123");
    handBack();
    EXPECT_EQ(args.counts(2), 0);
    EXPECT_EQ(args.counts(7), 0);
    // MODIFIED.123 is still there with its 12 values, yet without model lines they are not used:
    // the count is 0 and the 12 elements hold the marker.
    for (int i = 1; i <= NOB; ++i) EXPECT_DOUBLE_EQ(args.adjusted(i), -99999.0) << i;
}

TEST_F(Paramout, RollingHorizonReturnsNoForecastsAndNoFit) {
    resultFiles();
    on(TRIG_ROLLING);
    handBack();
    for (int i : {1, 5, 6, 7, 8}) EXPECT_EQ(args.counts(i), 0) << i;
    // Zeros are written over the fill value of -999.999, in the limit columns as well as in the
    // point forecasts.
    for (int i = 1; i <= 3 * NF; ++i) EXPECT_DOUBLE_EQ(args.forecasts(i), 0.0) << i;
    EXPECT_DOUBLE_EQ(args.statistics(1), 0.0);
    EXPECT_DOUBLE_EQ(args.statistics(5), 0.0);
}

TEST_F(Paramout, RunPassingMidnightCountsItsSeconds) {
    resultFiles();
    FSV.TSTART = text::fixed("          Time=23:59:50", 26);
    // From 23:59:50 to 00:00:20 the plain difference is 20 - 86390 = -86370 seconds; adding the
    // 86400 seconds of a day gives the expected 30.
    clock::setSource([] { return clock::LocalTime{2026, 3, 8, 0, 0, 20}; });
    handBack();
    EXPECT_DOUBLE_EQ(args.statistics(6), 30.0);
}

TEST_F(Paramout, TwentyTwoCharacterNameComesBackWithoutNul) {
    SER.SERNAM(1) = "ABCDEFGHIJKLMNOPQRSTUV";
    resultFiles();
    handBack();
    EXPECT_EQ(args.names.s.substr(0, 22), "ABCDEFGHIJKLMNOPQRSTUV");
    // The first name fills its 22 characters, so the next one follows without a gap: PROMO starts
    // at offset 22 and its NUL stands at 27.
    EXPECT_EQ(args.names.s[22 + 5], '\0');
}

TEST_F(Paramout, LinesBeyondTheModelArgumentAreCutAndNoted) {
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    TRC.LUTRC = LU_RUNLOG;
    resultFiles();
    std::vector<std::string> model(VX_MODEL_LINES - 10, " MODEL LINE");
    write("PASS2MOD.123", model);
    write("VELXLITE.VXL", std::vector<std::string>(25, " LITE LINE"));
    handBack();
    io::close(LU_RUNLOG);
    EXPECT_TRUE(args.allIntact());
    EXPECT_EQ(args.counts(2), VX_MODEL_LINES - 10);
    EXPECT_EQ(args.counts(9), 10);
    EXPECT_EQ(args.modelLines(VX_MODEL_LINES), text::fixed(" LITE LINE", 60));
    const auto log = lines("VELTRIX.TXT");
    EXPECT_NE(std::find(log.begin(), log.end(), " RESULT CUT AT THE CAPACITY OF THE CALLER'S MODEL LINES"), log.end());
}

TEST_F(Paramout, SmallerCallerArraysAreNeverWrittenPast) {
    // A caller that allocates less than the history and fit need: the values
    // that fit are handed back, the counts say no more than the arrays hold.
    resultFiles();
    Guarded<double> history(20, 0.0, -7.5), fitted(5, 0.0, -7.5), residuals(5, 0.0, -7.5), adjusted(4, 0.0, -7.5);
    // A copy of the pointers, so replacing four of them leaves args itself as it was. The guards
    // to check afterwards are those of the local arrays.
    EntryArgs e = args.entry();
    e.historical = history.v.data();
    e.results14 = fitted.v.data();
    e.results15 = residuals.v.data();
    e.results16 = adjusted.v.data();
    // The full history would take 3 * 15 = 45 values. The 20 available hold the PRICE block and
    // five rows of PROMO, so element 15 is the last row of a complete series.
    PARAMOUT(0, e, ArgumentCapacity{20, 5, 4}, 0, 2);
    EXPECT_EQ(IRETC, 0);
    EXPECT_TRUE(history.intact() && fitted.intact() && residuals.intact() && adjusted.intact());
    EXPECT_EQ(args.counts(5), 5);
    EXPECT_EQ(args.counts(6), 5);
    EXPECT_EQ(args.counts(7), 4);
    EXPECT_DOUBLE_EQ(history(15), 9.5 + 0.25 * 15);
    EXPECT_NEAR(fitted(5), fit(5), 1e-12);
}

TEST_F(Paramout, CapacitiesFollowTheDataAsHandedIn) {
    const std::int16_t props[8] = {3, 12, 2024, 1, 120, 0, 12, 6};
    const ArgumentCapacity c = argumentCapacity(props);
    EXPECT_EQ(c.history, (120 + 12 + 600) * 150);
    EXPECT_EQ(c.fit, 120 + 12 + 600);
    EXPECT_EQ(c.adjusted, 120);
    const std::int16_t large[8] = {1, 12, 2024, 1, 9990, 0, 52, 6};
    // 9990 + 52 + 600 would be 10642 rows, so the history is held at 10600 and the fit at 10000.
    // The first set, with 732 rows, stays below both limits.
    EXPECT_EQ(argumentCapacity(large).history, 10600L * 150);  // what the batch program allocates
    EXPECT_EQ(argumentCapacity(large).fit, 10000);
}

TEST_F(Paramout, PulseOfAnInputWithALeadMovesForwardInTheHistory) {
    resultFiles();
    FIN.ISHIFT(2) = 2;
    SER.XVAL(NOB, 2) = 1.0;  // shifted to row 14, from where the lead would carry it out of the block
    handBack();
    const int block = NOB + NF;
    // The pulse at observation 3 was shifted by the lead when the block was
    // built (to 5) and then moved on by the lead once more (to 7).
    EXPECT_DOUBLE_EQ(args.history(block + 3), 0.0);
    EXPECT_DOUBLE_EQ(args.history(block + 5), 0.0);
    EXPECT_DOUBLE_EQ(args.history(block + 7), 1.0);
    // Two rows further would be row 16 of a 15-row block, which is the same element as row 1 of
    // SALES; the pulse stays at 14, and the next check confirms that SALES kept its 102.0.
    EXPECT_DOUBLE_EQ(args.history(block + 14), 1.0);
    EXPECT_DOUBLE_EQ(args.history(2 * block + 1), 102.0);  // the next series' block is untouched
    const auto dump = lines("PARAMOUT.TXT");
    EXPECT_NE(std::find(dump.begin(), dump.end(), " JUST MODIFIED IPT AND IPT+IMOV "), dump.end());
}

TEST_F(Paramout, RetainedValuesTakenIntoTheFit) {
    // Two retained values and no future values of a type-0 input: the fit runs
    // over the observations and the retained rows.
    SER.ITYP(1) = 0;
    SER.ITYP(2) = 0;
    SER.ISERNO(1) = 0;
    SER.ISERNO(2) = 0;
    SER.XVAL(NOB + 1, 3) = 140.0;
    SER.XVAL(NOB + 2, 3) = 141.0;
    OPT.OPTINT(21) = 0;
    OPT.OPTINT(22) = 2;
    on(TRIG_NOAUX);  // no forecast rows over the retained rows of the history
    WDS.IWNU = 2;
    WDS.ISNU = 2;
    Arguments a{{3, 12, 2024, 1, NOB, 2, 2, NF}};
    resultFiles();
    // Thirteen lines for observations 2 to 14, the 12 observed rows and the 2 retained ones. It
    // must follow resultFiles, whose version of the file ends at observation 12.
    write("FITTED.TXT", std::vector<std::string>(NOB + 1, " 100.0 1.5"));
    PARAMOUT(0, a.entry(), a.capacity, 0, 2);
    EXPECT_EQ(a.counts(5), NOB + 2);
    EXPECT_EQ(a.counts(7), 0);  // adjusted values are not returned with retained values in the fit
    // The output's retained rows come from the series table, not from the next series' observations.
    EXPECT_DOUBLE_EQ(a.history(2 * (NOB + NF) + NOB + 1), 140.0);
    EXPECT_DOUBLE_EQ(a.fitted(NOB + 2), 100.0);
    EXPECT_TRUE(a.allIntact());
}

// ---- side files ----

TEST_F(Paramout, OptimizeDatTakesInputsNamedPAndOneCharacter) {
    for (const auto& names : {std::vector<const char*>{"P1", "P2", "SALES"}, std::vector<const char*>{"P", "P12", "SALES"}}) {
        SetUp();
        for (int k = 1; k <= 3; ++k) SER.SERNAM(k) = text::fixed(names[k - 1], 22);
        resultFiles();
        Arguments a{{3, 12, 2024, 1, NOB, NF, 0, NF}};
        PARAMOUT(0, a.entry(), a.capacity, 0, 2);
        if (std::string(names[0]) == "P1") {
            // The values are those of the first forecast row, 13: 12.75 for P1, and 0 for P2 and
            // for the output. In the second set P is too short and P12 too long, so no file is
            // written.
            EXPECT_EQ(lines("OPTIMIZE.DAT"), (std::vector<std::string>{" 12.75", " 0", " 0"}));
        } else {
            EXPECT_FALSE(exists("OPTIMIZE.DAT"));
        }
    }
}

TEST_F(Paramout, ProblemSetWorkFilesAreDeletedExceptDelphis) {
    resultFiles();
    // The last two lines are the series names, and they are the stems of the files to be deleted;
    // the DELPHI_ stem is the exception.
    write("CURRENT.ASC", {"0", "0", "0", "2", "12", "2024", "1", "12", "0", "0", "3", "SALES", "DELPHI_SALES"});
    for (const char* f : {"SALES.ORP", "SALES.ARI", "SALES.QUE", "DELPHI_SALES.ORP", "DELPHI_SALES.ARI"}) touch(f);
    handBack();
    for (const char* f : {"SALES.ORP", "SALES.ARI", "SALES.QUE"}) EXPECT_FALSE(exists(f)) << f;
    for (const char* f : {"DELPHI_SALES.ORP", "DELPHI_SALES.ARI"}) EXPECT_TRUE(exists(f)) << f;
}

TEST_F(Paramout, PeakReportKeepsFourDecimalsBetweenItsSeparators) {
    resultFiles();
    touch("SIPLIM.TXT");
    for (int i = 1; i <= NF; ++i) {
        FIN.simLow(i) = 123.456789012 - i;
        FIN.simHigh(i) = 150.0 + i;
    }
    // Gives the lows 122.4567, 123.4567 and 120.4567 for the three periods, so the lowest is the
    // last one and differs from the value checked in the row of period 14.
    FIN.simLow(2) = 123.456789012;
    handBack();
    EXPECT_FALSE(exists("PEAK.RPT"));
    const auto peak = lines("SALES.PEK");
    ASSERT_EQ(peak.size(), static_cast<std::size_t>(NF + 2));
    for (const auto& l : peak) {
        ASSERT_GE(l.size(), 72u);
        EXPECT_EQ(l[0], '"');
        for (std::size_t col : {7u, 20u, 39u, 58u}) EXPECT_EQ(l.substr(col - 1, 3), "\",\"") << l;
        EXPECT_EQ(l[71], '"');
    }
    // The value 123.456789012 is cut after four decimals; rounding would give 123.4568. Row 2 is
    // the second forecast, as row 0 is the heading and row 1 is period 13.
    EXPECT_EQ(peak[2].substr(30, 8), "123.4567");
    EXPECT_EQ(peak[2].substr(3, 3), " 14");         // the period number
    EXPECT_EQ(peak[2].substr(9, 9), "2025/   2");    // its year and period
    EXPECT_EQ(peak[2].substr(60, 5), "SALES");
    EXPECT_EQ(peak.back().substr(0, 12), "\"MIN  \",\"MAX");  // the separators cover the label's blanks
    EXPECT_EQ(peak.back().substr(30, 8), "120.4567");  // lowest of the lows
}

TEST_F(Paramout, ResidualFileWithPalonex) {
    resultFiles();
    on(TRIG_PALONEX);
    handBack();
    const auto res = lines("SALES.RES");
    ASSERT_EQ(res.size(), static_cast<std::size_t>(NOB));
    EXPECT_EQ(res[1], "\"            0.500000\"");
}

// The light model stays in every mode (the front ends and the light
// forecaster read it after the run); SAVELITE.ZMT, always in force for the
// workbench modes, adds the copies under the series' name.
TEST_F(Paramout, TheLightModelStaysAndIsCopiedWhenAsked) {
    struct Case {
        int mode;
        bool savelite;
        bool copies;
    };
    for (const Case& c : {Case{1, false, false}, Case{4, false, false}, Case{0, true, true}, Case{4, true, true},
                          Case{2, false, true}, Case{3, false, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.savelite ? " with SAVELITE.ZMT" : ""));
        // The cases share one folder and SetUp is not called between them, so copies left by an
        // earlier case would make a later one look as if it had copied. The trigger is set to 0 or
        // 1 in each case for the same reason.
        for (const char* f : {"SALES.VXL", "SALES.HIS", "SALES.FUT"}) std::remove(folder.file(f).c_str());
        resultFiles();
        write("VELXLITE.HIS", {"H"});
        write("VELXLITE.FUT", {"F"});
        ENT.IMODE = ENT.IMODE0 = c.mode;
        TRG.ITRIGGER(TRIG_SAVELITE) = c.savelite ? 1 : 0;
        handBack();
        for (const char* f : {"VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT"}) EXPECT_TRUE(exists(f)) << f;
        for (const char* f : {"SALES.VXL", "SALES.HIS", "SALES.FUT"}) EXPECT_EQ(exists(f), c.copies) << f;
        if (c.copies) { EXPECT_EQ(lines("SALES.VXL"), (std::vector<std::string>{"LITE MODEL", "  0.5"})); }
    }
}

TEST_F(Paramout, QuietRunLeavesOnlyTheStatusNotice) {
    resultFiles();
    touch("QUBIX.ZMT");
    write("DETAILS.HTM", {"REPORT", "MORE"});
    handBack();
    EXPECT_EQ(lines("DETAILS.HTM"), std::vector<std::string>{"HELLO WORLD"});
    EXPECT_FALSE(exists("PARAMOUT.TXT"));
    EXPECT_FALSE(exists("EQUATION.TXT"));
    // The forecast counts 1 and 8 are left out of this list on purpose of scope: the check covers
    // the model, equation, fit and adjusted counts.
    for (int i : {2, 3, 5, 6, 7, 9}) EXPECT_EQ(args.counts(i), 0) << i;
}

TEST_F(Paramout, SavedFinalModelUnderTheSeriesName) {
    resultFiles();
    on(TRIG_SAVEMOD);
    handBack();
    EXPECT_EQ(lines("SALES.MOD"), (std::vector<std::string>{"MODEL OF SALES", "  1  0  1", "  0.25", "  0.75"}));
    // Without the trigger the same file is gone after the hand-back, as the first test checks, so
    // the save must not be mistaken for a rename.
    EXPECT_TRUE(exists("PASS2MOD.123"));  // kept while the model is being saved
}
