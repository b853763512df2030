// The subtractive generator and the simulation draws, against known answers
// from an independent transcription of the algorithm
// (tests/fixtures/stats/make-generator-references.py).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/identify/random_numbers.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using vxstats::ReferenceTable;

namespace {

using Table = std::array<std::int32_t, GENERATOR_SIZE>;

// Table entries must lie in [0, 1000000000): 0 passes and 1000000000 fails. An entry outside that
// range would give a uniform outside [0, 1).
bool allInRange(const Table& t) {
    for (std::int32_t v : t)
        if (v < 0 || v >= 1000000000) return false;
    return true;
}

// Draws through MSRNG with nsimul 0. The seed is a by-value copy, so whatever MSRNG writes to it
// stays here and a caller can reuse its own seed for a repeat run. Callers need the DELPHI trigger
// off to get normal deviates.
std::vector<double> deviates(double seed, double variance, int n) {
    std::vector<double> out(static_cast<std::size_t>(n));
    Table table{};
    int nsimul = 0;
    MSRNG(n, &variance, seed, out, table.data(), nsimul);
    return out;
}

// Draws with DELPHI.ZMT in force, in a fresh run folder holding `histogram`
// as DELPHI.ZMT (none when empty).
class DelphiDraws : public ::testing::Test {
protected:
    // The trigger and IRETC are globals shared with the other tests, so they are set before each
    // test here and put back in TearDown. A trigger left on would send the plain MSRNG tests down
    // the DELPHI path.
    void SetUp() override {
        IRETC = RC_OK;
        TRG.ITRIGGER(TRIG_DELPHI) = 1;
    }
    void TearDown() override {
        TRG.ITRIGGER(TRIG_DELPHI) = 0;
        IRETC = RC_OK;
    }
    // The seed and nsimul are references so that a test can see what MSRNG hands back. The fixed n
    // of 3 differs from the nsimul values used, which shows that the count comes from nsimul.
    // Slots still at -1.0 were not written, and room is the capacity offered to MSRNG.
    std::vector<double> draw(const std::string& histogram, double& seed, int& nsimul, std::size_t room = 10000) {
        if (!histogram.empty()) vxtest::writeFile(folder.file("DELPHI.ZMT"), histogram);
        std::vector<double> out(room, -1.0);
        Table table{};
        const double variance = 1.0;
        MSRNG(3, &variance, seed, out, table.data(), nsimul);
        return out;
    }
    vxtest::RunFolder folder;
};

// The first line is the number of segments, then each line holds a probability, a lower and an
// upper bound. The second segment uses commas, so both separators are covered. The cumulative
// probabilities are 0.2, 0.7 and 1.0.
const char* kThreeSegments = "3\n0.2 0 10\n0.5, 10, 20\n0.3 20 30\n";

}  // namespace

TEST(RandomNumbers, SeededTablesMatchTheTranscription) {
    const ReferenceTable t("generator-tables.csv");
    const std::vector<double>& seeds = t.column("seed");
    const std::vector<double>& values = t.column("value");
    // The reference holds one block of GENERATOR_SIZE rows per seed, and the seed is read from the
    // block's first row.
    for (std::size_t row = 0; row < t.rows(); row += GENERATOR_SIZE) {
        const auto seed = static_cast<std::int32_t>(seeds[row]);
        Table table{};
        RANINI(table.data(), seed);
        for (int i = 0; i < GENERATOR_SIZE; ++i)
            EXPECT_EQ(table[static_cast<std::size_t>(i)], static_cast<std::int32_t>(values[row + i]))
                << "seed " << seed << " entry " << i + 1;
        EXPECT_TRUE(allInRange(table)) << "seed " << seed;
    }
}

TEST(RandomNumbers, SeedsInRangeKeepTheTableInRange) {
    std::uint32_t state = 20261216u;  // fixed: the seeds are the same at every run
    for (int trial = 0; trial < 300; ++trial) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, and the remainder below keeps each
        // seed within 0 to 999999999, which fits an int32.
        state = state * 1664525u + 1013904223u;
        const auto seed = static_cast<std::int32_t>(state % 1000000000u);
        Table table{};
        RANINI(table.data(), seed);
        ASSERT_TRUE(allInRange(table)) << "seed " << seed;
        // RANFIL makes a further pass over the table in place, so the range has to hold after a
        // refill as well as after seeding.
        EXPECT_EQ(RANFIL(table.data()), 1);
        ASSERT_TRUE(allInRange(table)) << "seed " << seed << " after one more pass";
    }
}

TEST(RandomNumbers, NormalDeviatesMatchTheTranscription) {
    const ReferenceTable t("generator-deviates.csv");
    const std::vector<double>& seeds = t.column("seed");
    const std::vector<double>& expected = t.column("deviate");
    // Each seed has 24 rows. The variance 4.0 belongs to the reference values, so changing one
    // means regenerating the other.
    for (std::size_t row = 0; row < t.rows(); row += 24) {
        const std::vector<double> d = deviates(seeds[row], 4.0, 24);
        for (std::size_t i = 0; i < 24; ++i)
            EXPECT_DOUBLE_EQ(d[i], expected[row + i]) << "seed " << seeds[row] << " deviate " << i + 1;
    }
}

TEST(RandomNumbers, DeviatesHaveTheVarianceAndRepeatForASeed) {
    const double seed = 1234.0;
    const std::vector<double> d = deviates(seed, 4.0, 10000);
    double sum = 0, squares = 0;
    for (double v : d) {
        sum += v;
        squares += v * v;
        ASSERT_LT(std::fabs(v), 12.0);  // twelve uniforms less 6, times 2
    }
    const double mean = sum / 10000.0;
    const double sd = std::sqrt((squares - 10000.0 * mean * mean) / 9999.0);
    // With 10000 draws of standard deviation 2, the mean has a standard error of 0.02 and the
    // deviation one of about 0.014, so both tolerances are roughly four standard errors. The seed
    // is fixed, so the outcome does not vary between runs.
    EXPECT_NEAR(sd, 2.0, 0.06) << "seed " << seed;
    EXPECT_NEAR(mean, 0.0, 0.08) << "seed " << seed;
    EXPECT_EQ(deviates(seed, 4.0, 10000), d);
    EXPECT_NE(deviates(seed + 1.0, 4.0, 10000), d);
}

TEST(RandomNumbers, NoMoreDeviatesThanTheOutputHolds) {
    std::vector<double> out(5, -1.0);
    Table table{};
    double seed = 7.0;
    const double variance = 1.0;
    int nsimul = 0;
    // Fifty deviates are asked for with room for five: the size of out has to limit the loop, and
    // all five slots must be filled.
    MSRNG(50, &variance, seed, out, table.data(), nsimul);
    for (double v : out) EXPECT_NE(v, -1.0);
    EXPECT_EQ(seed, 7.0);  // only a DELPHI draw hands the seed back
}

TEST(RandomNumbers, HistogramMapsUniformsOntoSegments) {
    DelphiHistogram h;
    h.segments = 3;
    const double a[] = {0.2, 0.5, 0.3}, b[] = {0, 10, 20}, c[] = {10, 20, 30};
    double total = 0;
    for (std::size_t k = 1; k <= 3; ++k) {
        h.A(k) = a[k - 1];
        h.B(k) = b[k - 1];
        h.C(k) = c[k - 1];
        // P is the running total of A, here 0.2, 0.7 and 1.0, and the accessors count from 1.
        h.P(k) = total += a[k - 1];
    }
    // A uniform is placed by its share of the segment it falls in: 0.5 lies in the second, so 10 +
    // (0.5 - 0.2) / 0.5 * 10 = 16.
    EXPECT_NEAR(delphiDraw(h, 0.5), 16.0, 1e-12);
    EXPECT_NEAR(delphiDraw(h, 0.1), 5.0, 1e-12);
    EXPECT_NEAR(delphiDraw(h, 0.95), 28.33, 0.005);
    // Probabilities summing to less than 1: a larger u falls in the last segment.
    h.A(3) = 0.2;
    h.P(3) = 0.9;
    // The last segment is extended past its upper bound of 30: 20 + (0.95 - 0.7) / 0.2 * 10 =
    // 32.5.
    EXPECT_NEAR(delphiDraw(h, 0.95), 32.5, 1e-12);
}

TEST_F(DelphiDraws, HistogramDrawsAreWrittenToTheSimulationFile) {
    double seed = 0.0;
    int nsimul = 500;
    const std::vector<double> out = draw(kThreeSegments, seed, nsimul);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(seed, 2147483000.0);  // the table seed is handed back
    int inSegment[3] = {0, 0, 0};
    for (int i = 0; i < 500; ++i) {
        ASSERT_GE(out[i], 0.0);
        ASSERT_LE(out[i], 30.0);
        // A draw of exactly 30.0 would give index 3, so the index is capped at the last segment.
        ++inSegment[std::min(2, static_cast<int>(out[i] / 10.0))];
    }
    EXPECT_EQ(out[500], -1.0);  // NSIMUL values, not n
    // The tolerances are about three standard errors of a share over 500 draws, for example
    // sqrt(0.2 * 0.8 / 500) = 0.018 for the first.
    EXPECT_NEAR(inSegment[0] / 500.0, 0.2, 0.06);
    EXPECT_NEAR(inSegment[1] / 500.0, 0.5, 0.07);
    EXPECT_NEAR(inSegment[2] / 500.0, 0.3, 0.06);

    const std::vector<std::string> lines = vxtest::readLines(folder.file("DELPHI.FUM"));
    // Three heading lines come before the 500 values.
    ASSERT_EQ(lines.size(), 503u);
    EXPECT_EQ(lines[0], "DELPHI");
    EXPECT_EQ(std::atoi(lines[1].c_str()), 500);
    EXPECT_EQ(lines[2], "   1");
    // The comparison is exact, so the text of each value must read back as the very double held in
    // out.
    for (int i = 0; i < 500; ++i) EXPECT_EQ(std::strtod(lines[3 + i].c_str(), nullptr), out[i]) << "value " << i + 1;
}

TEST_F(DelphiDraws, CountIsCutToTenThousandAndToTheOutput) {
    double seed = 5.0;
    int nsimul = 25000;
    std::vector<double> out = draw(kThreeSegments, seed, nsimul);
    EXPECT_EQ(nsimul, 10000);
    EXPECT_NE(out[9999], -1.0);

    // The first draw overwrote nsimul with the cut count, so it is set again. With room for 100,
    // the file holds 3 heading lines and 100 values.
    nsimul = 300;
    out = draw(kThreeSegments, seed, nsimul, 100);
    EXPECT_EQ(vxtest::readLines(folder.file("DELPHI.FUM")).size(), 103u);
}

// The histogram holds 20 segments; the lines after the twentieth are left
// out, so no draw comes from them.
TEST_F(DelphiDraws, SegmentsBeyondTwentyAreIgnored) {
    std::string histogram = "25\n";
    for (int k = 1; k <= 25; ++k) {
        // The five surplus segments start at 21000, far above the 200 where the twentieth ends, so
        // a draw from one of them would be unmistakable.
        const int low = k <= 20 ? 10 * (k - 1) : 1000 * k;
        histogram += "0.04 " + std::to_string(low) + " " + std::to_string(low + 10) + "\n";
    }
    double seed = 3.0;
    int nsimul = 2000;
    const std::vector<double> out = draw(histogram, seed, nsimul);
    EXPECT_EQ(IRETC, RC_OK);
    double largest = 0;
    for (int i = 0; i < 2000; ++i) largest = std::max(largest, out[i]);
    // The twenty kept segments sum to 0.8. A uniform near 1 gives about 190 + (1 - 0.76) / 0.04 *
    // 10 = 250, hence a largest value above 200 yet well under 1000.
    EXPECT_LE(largest, 1000.0);  // the last kept segment stretches over the missing probability
    EXPECT_GT(largest, 200.0);
}

TEST_F(DelphiDraws, UnreadableLineEndsTheHistogram) {
    double seed = 3.0;
    int nsimul = 1000;
    // The third line is well formed and starts at 7, so a draw from it would break the bound of 2
    // and show that reading went on past the bad line.
    const std::vector<double> out = draw("3\n0.5 0 1\n0.5 five 2\n0.0 7 8\n", seed, nsimul);
    // Only segment 1 was read: P(1) = 0.5, and a larger u stretches it up to 2.
    for (int i = 0; i < 1000; ++i) ASSERT_LE(out[i], 2.0);
    EXPECT_EQ(IRETC, RC_OK);
}

TEST_F(DelphiDraws, WithoutTheFileTheDrawsAreNormalDeviates) {
    // The comparison values are drawn with the trigger off, then it is switched on again so that
    // draw() meets the missing file.
    TRG.ITRIGGER(TRIG_DELPHI) = 0;
    const std::vector<double> normal = deviates(1234.0, 1.0, 40);
    TRG.ITRIGGER(TRIG_DELPHI) = 1;
    double seed = 1234.0;
    int nsimul = 40;
    const std::vector<double> out = draw("", seed, nsimul);
    // 2147483000 + 1234 exceeds the int32 maximum of 2147483647, so the table seed wraps to
    // -2147483062.
    EXPECT_EQ(seed, 2147483000.0 + 1234.0 - 4294967296.0);  // the wrapped table seed
    for (int i = 0; i < 40; ++i) EXPECT_EQ(out[i], normal[i]);
    EXPECT_FALSE(std::filesystem::exists(folder.file("DELPHI.FUM")));
}

// A single segment over [0, 1] returns the uniforms themselves. Seed 13 is
// one whose table seed, used as it stands, leaves entries out of range and
// so uniforms outside [0, 1); brought into range first, all are in [0, 1).
TEST_F(DelphiDraws, UniformsOfAnAwkwardSeedStayInRange) {
    double seed = 13.0;
    int nsimul = 10000;
    // With one segment of probability 1 from 0 to 1, the mapping is 0 + u / 1 * 1 = u.
    const std::vector<double> u = draw("1\n1.0 0 1\n", seed, nsimul);
    const ReferenceTable t("generator-uniforms.csv");
    const std::vector<double>& expected = t.column("uniform");
    // The reference may hold fewer rows than the 10000 uniforms drawn but not more, since its row
    // count indexes u. The range check below covers all of them.
    for (std::size_t i = 0; i < t.rows(); ++i) EXPECT_DOUBLE_EQ(u[i], expected[i]) << "uniform " << i + 1;
    for (double v : u) {
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}
