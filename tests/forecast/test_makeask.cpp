// The series export files: the golden CURRENT.ASC, its reading back in the
// problem-set layout, the line forms, the copies of the working data files
// and the pulse-free export.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/forecast/makeask.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::fixtureLines;
using vxtest::present;
using vxtest::rawLines;

namespace {

// A problem set read back from its lines as the layout says: one value per
// line, the first comma-separated field, CR before the line end allowed.
struct ProblemSet {
    std::array<double, 3> objectives{};
    std::array<int, 8> prop{};
    Lines names;
    std::vector<int> types;
    std::vector<std::vector<double>> history, future, retained;
};

ProblemSet readBack(const std::string& name) {
    Lines lines = rawLines(name);
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    std::size_t at = 0;
    auto next = [&]() -> std::string {
        if (at >= lines.size()) throw std::runtime_error("file ends at line " + std::to_string(at + 1));
        return lines[at++];
    };
    auto number = [&]() { return std::stod(next()); };
    ProblemSet set;
    for (double& o : set.objectives) o = number();
    for (int& p : set.prop) p = static_cast<int>(number());
    const int n = set.prop[0];
    for (int k = 0; k < n; ++k) set.names.push_back(text::trimRight(next()));
    int q = 0;
    for (int k = 0; k < n; ++k) {
        set.types.push_back(static_cast<int>(number()));
        if (k < n - 1 && set.types.back() != 0) ++q;
    }
    set.history.resize(static_cast<std::size_t>(n));
    for (auto& series : set.history)
        for (int i = 0; i < set.prop[4]; ++i) series.push_back(number());
    set.future.resize(static_cast<std::size_t>(q));
    for (auto& series : set.future)
        for (int i = 0; i < set.prop[5]; ++i) series.push_back(number());
    set.retained.resize(static_cast<std::size_t>(n));
    for (auto& series : set.retained)
        for (int i = 0; i < set.prop[6]; ++i) series.push_back(number());
    EXPECT_EQ(at, lines.size()) << "lines beyond the counts of the header";
    return set;
}

class SeriesExport : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        iobj_ = {0, 0, 0};
        iprop_ = {3, 12, 2010, 1, 5, 2, 0, 2};
    }
    // PRICE (type 1) and PROMO (type 0) explaining SALES, as the golden file has them.
    void goldenDataSet() {
        dataSet({"PRICE", "PROMO", "SALES"}, 5, 12, 2010, 1);
        SER.ITYP(1) = 1;
        const double values[] = {10.5, 10.25, 11, 9.75, 10.125, 0, 1, 0, 0, 1, 100.5, 120.25, 98, 130.125, 1234567.891};
        for (std::size_t i = 0; i < 15; ++i) SER.ZRAW(i + 1) = values[i];
        ENT.NF = 2;
        WDS.IWNU = 2;
        // As the working data set writes it: a heading record, then the
        // values in free form (a whole number without a decimal point).
        vxtest::writeFile("DATAYOU.123", "PRICE                 \n 10.5\n 11\n");
    }
    void exportKind(int kind, int tag = 1) { MAKEASK(kind, iobj_, iprop_, tag); }

    std::array<std::int16_t, 3> iobj_{};
    std::array<std::int16_t, 8> iprop_{};
};

TEST_F(SeriesExport, CurrentAscMatchesTheGoldenFile) {
    goldenDataSet();
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(rawLines("CURRENT.ASC"), fixtureLines("current_asc.txt"));
}

TEST_F(SeriesExport, CurrentAscReadsBackInTheProblemSetLayout) {
    goldenDataSet();
    vxtest::writeFile("DATAYOU.123", "PRICE                 \n 10.5\n 11.25\n");
    exportKind(EXPORT_CURRENT);
    const ProblemSet set = readBack("CURRENT.ASC");
    EXPECT_EQ(set.prop, (std::array<int, 8>{3, 12, 2010, 1, 5, 2, 0, 2}));
    EXPECT_EQ(set.names, (Lines{"PRICE", "PROMO", "SALES"}));
    EXPECT_EQ(set.types, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(set.history[2], (std::vector<double>{100.5, 120.25, 98, 130.125, 1234567.891}));
    ASSERT_EQ(set.future.size(), 1u);
    EXPECT_EQ(set.future[0], (std::vector<double>{10.5, 11.25}));
}

TEST_F(SeriesExport, UnivariateMonthlySet) {
    dataSet({"SALES"}, 120, 12, 2010, 1);
    ENT.NF = 12;
    iprop_ = {1, 12, 2010, 1, 120, 7, 0, 12};
    exportKind(EXPORT_CURRENT);
    const Lines lines = rawLines("CURRENT.ASC");
    ASSERT_EQ(lines.size(), 11u + 2 + 120);
    const Lines head(lines.begin(), lines.begin() + 13);
    EXPECT_EQ(head, (Lines{"           0\r", "   0\r", "   0\r", "   1\r", "  12\r", "2010\r", "   1\r", " 120\r",
                           "           7\r", "           0\r", "          12\r", "SALES                 \r",
                           "             0\r"}));
    EXPECT_EQ(lines[13], "            1.000000\r");
    EXPECT_EQ(lines.back(), "          120.000000\r");
    EXPECT_EQ(SER.OUTSTM.substr(0, 5), "SALES");
    EXPECT_EQ(OPT.OPTINT(22), 0);
}

TEST_F(SeriesExport, ObservationCountAboveFourDigitsTakesEightColumns) {
    dataSet({"SALES"}, 10000, 1, 1, 0);
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(rawLines("CURRENT.ASC")[7], "   10000\r");
}

TEST_F(SeriesExport, ObjectiveThreeIsClearedWithObjectiveTwo) {
    dataSet({"SALES"}, 3, 12, 2010, 1);
    iobj_ = {5, 0, 7};
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(iobj_[2], 0);
    EXPECT_EQ(rawLines("CURRENT.ASC")[2], "   0\r");
    iobj_ = {5, 3, 7};
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(iobj_[2], 7);
    EXPECT_EQ(rawLines("CURRENT.ASC")[2], "   7\r");
}

TEST_F(SeriesExport, FutureCountIsTheNumberOfForecastsWithATypedInput) {
    goldenDataSet();
    iprop_[5] = 9;
    ENT.NF = 2;
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(iprop_[5], 2);
    EXPECT_EQ(rawLines("CURRENT.ASC")[8], "           2\r");
}

// Retained values and future values from rolling origins (as many retained
// values as forecasts, the future values covering both): the file holds
// what the working files hold and says so in its counts.
TEST_F(SeriesExport, RetainedValuesAreCopiedAndCounted) {
    goldenDataSet();
    WDS.IWNU = 4;
    iprop_ = {3, 12, 2010, 1, 5, 4, 2, 2};
    vxtest::writeFile("DATAYOU.123", "PRICE                 \n 9.5\n 10.5\n 11\n 11.5\n");
    vxtest::writeFile("DATARET.123", " 9.5\n 10.5\n 0\n 1\n 101.25\n 99\n");
    OPT.OPTINT(22) = 2;
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(OPT.OPTINT(22), 2);
    EXPECT_EQ(iprop_[5], 2);
    const ProblemSet set = readBack("CURRENT.ASC");
    EXPECT_EQ(set.prop[5], 4);
    EXPECT_EQ(set.future[0], (std::vector<double>{9.5, 10.5, 11, 11.5}));
    EXPECT_EQ(set.retained, (std::vector<std::vector<double>>{{9.5, 10.5}, {0, 1}, {101.25, 99}}));
    EXPECT_EQ(rawLines("CURRENT.ASC").back(), " 99\r");
}

TEST_F(SeriesExport, ShortSuppliedValuesFileStopsTheExport) {
    goldenDataSet();
    vxtest::writeFile("DATAYOU.123", "PRICE                 \n 10.5\n");
    vxtest::writeFile("DATARET.123", " 1\n 2\n 3\n");
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(IRETC, RC_DATAYOU_SHORT);
    const Lines lines = rawLines("CURRENT.ASC");
    EXPECT_EQ(lines.size(), 11u + 6 + 15 + 1);
    EXPECT_EQ(lines.back(), "                 10.5000000000\r");
    EXPECT_FALSE(io::isConnected(91));
}

TEST_F(SeriesExport, SuppliedValueThatDoesNotReadStopsTheExport) {
    goldenDataSet();
    vxtest::writeFile("DATAYOU.123", "PRICE                 \n 10.5\n abc\n");
    exportKind(EXPORT_CURRENT);
    EXPECT_EQ(IRETC, RC_DATAYOU_SHORT);
}

TEST_F(SeriesExport, EachKindHasItsOwnFile) {
    dataSet({"SALES"}, 3, 12, 2010, 1);
    exportKind(EXPORT_CURRENT);
    const Lines current = rawLines("CURRENT.ASC");
    SER.ZRAW(1) = 42;
    for (int kind : {EXPORT_SIMULATED, EXPORT_HOLIDAY, EXPORT_NO_PULSE}) {
        exportKind(kind, 4);
        EXPECT_EQ(rawLines(std::string(exportFileName(kind)))[11 + 2], "           42.000000\r") << kind;
    }
    EXPECT_EQ(rawLines("CURRENT.ASC"), current);
    exportKind(99);
    EXPECT_EQ(rawLines("CURRENT.ASC"), current);
}

// The pulse-free export: names without their prefixes, the typed inputs'
// future values from the series table, no retained values.
TEST_F(SeriesExport, PulseFreeExport) {
    dataSet({"I~L00040", "FIXED_EFF_DAY1", "PROMO", "SALES"}, 4, 12, 2010, 1);
    SER.ITYP(1) = 1;
    SER.ITYP(2) = 1;
    ENT.NF = 2;
    iprop_ = {4, 12, 2010, 1, 4, 2, 1, 2};
    for (int t = 5; t <= 6; ++t) {
        SER.XVAL(static_cast<std::size_t>(t), 1) = t == 5 ? 1.0 : 0.5;
        SER.XVAL(static_cast<std::size_t>(t), 2) = 0;
        SER.XVAL(static_cast<std::size_t>(t), 3) = 99;
    }
    vxtest::writeFile("DATARET.123", " 1\n 2\n 3\n 4\n");
    exportKind(EXPORT_NO_PULSE, 5);
    const Lines lines = rawLines("NOPULSE.ASC");
    EXPECT_EQ(lines[11], "L00040" + std::string(14, ' ') + "\r");
    EXPECT_EQ(lines[12], "_DAY1" + std::string(8, ' ') + "\r");
    const ProblemSet set = readBack("NOPULSE.ASC");
    EXPECT_EQ(set.prop[5], 2);
    EXPECT_EQ(set.prop[6], 0);
    EXPECT_EQ(set.future, (std::vector<std::vector<double>>{{1.0, 0.5}, {0, 0}}));
    EXPECT_EQ(lines[11 + 8 + 16], std::string(22, ' ') + "1.0\r");
}

}  // namespace
