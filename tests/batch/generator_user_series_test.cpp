// The user-defined series of each method written into a problem set, value
// by value, and the effect groups that replace one another.
#include "tests/batch/generator_fixture.h"

namespace vxtest {
namespace {

using namespace vxgen;

// Checks what generate() writes by building an AscFile, turning a map of selection fields into
// text and comparing the set that readBack() returns with literal expectations. A UserCase is one
// row of the value-by-value table: the shape of the input file, the user's choices and the series
// that must come out. Whole vectors are compared, so history needs exactly as many entries as
// observations, and future as many as forecasts. The later tests use the same path for typed
// values, for groups of effect series and for groups that are refused.
struct UserCase {
    const char* what;
    int seasonality, beginYear, beginPeriod, observations, forecasts;
    // The seasonality and the starting year and period are left out of these maps, because the
    // test fills them in from the integers above and so keeps file and selections in agreement.
    std::map<SelectionField, std::string> fields;  // method, name, type, date, day, month, quarter
    // The full name as written: "G_" followed by the UserDefName of the same row.
    const char* series;
    std::vector<double> history, future;
};

// Positions count from 0 and must lie below n, since the indexing is unchecked. onesOf(7, {6})
// gives six zeros and a closing 1, and an empty list gives all zeros.
std::vector<double> onesOf(int n, std::vector<int> at) {
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    for (int i : at) v[static_cast<std::size_t>(i)] = 1.0;
    return v;
}

// Positions follow from the first date or period, and the future goes on counting where the
// history stops. 1 January 2001 is a Monday, so Sundays fall on 6, 13 and 20 of 21 days, and the
// next one, 27, is future position 27 - 21 = 6. Monthly data from November 1998 meets March at 4,
// 16 and 28, and 28 - 20 = 8. In the five-day case that starts on Monday 27 December 2021, 1
// January is a Saturday, so the mark lands on Friday the 31st, position 4.
const UserCase kCases[] = {
    {"Sundays of seven-day data", 7, 1, 1, 21, 7,
     {{UserDefMethod, "Day"}, {UserDefName, "SUN"}, {UserDefType, "1"}, {DateOfFirstObservation, "1/1/2001"}, {SelectedDay, " 1 "}},
     "G_SUN", onesOf(21, {6, 13, 20}), onesOf(7, {6})},
    {"Saturdays of five-day data fall on the Friday", 5, 1, 1, 15, 5,
     {{UserDefMethod, "Day"}, {UserDefName, "SAT"}, {UserDefType, "2"}, {DateOfFirstObservation, "01/01/2001"}, {SelectedDay, "7"}},
     "G_SAT", onesOf(15, {4, 9, 14}), onesOf(5, {4})},
    {"a day written 03 matches none", 7, 1, 1, 7, 1,
     {{UserDefMethod, "Day"}, {UserDefName, "TUE"}, {UserDefType, "1"}, {DateOfFirstObservation, "1/1/2001"}, {SelectedDay, "03"}},
     "G_TUE", onesOf(7, {}), onesOf(1, {})},
    {"the 1st on a Saturday marks the Friday before", 5, 1, 1, 10, 2,
     {{UserDefMethod, "1st of each Month"}, {UserDefName, "FIRST"}, {UserDefType, "1"}, {DateOfFirstObservation, "12/27/2021"}},
     "G_FIRST", onesOf(10, {4}), onesOf(2, {})},
    {"the 15th of seven-day data", 7, 1, 1, 40, 10,
     {{UserDefMethod, "15th of each Month"}, {UserDefName, "MID"}, {UserDefType, "1"}, {DateOfFirstObservation, "1/1/2001"}},
     "G_MID", onesOf(40, {14}), onesOf(10, {5})},
    {"the 1st and 15th of seven-day data", 7, 1, 1, 40, 10,
     {{UserDefMethod, "1st and 15th of each Month"}, {UserDefName, "PAY"}, {UserDefType, "3"}, {DateOfFirstObservation, "1/1/2001"}},
     "G_PAY", onesOf(40, {0, 14, 31}), onesOf(10, {5})},
    {"March of monthly data from November", 12, 1998, 11, 20, 12,
     {{UserDefMethod, "Month"}, {UserDefName, "MARCH"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}, {SelectedMonth, "3"}},
     "G_MARCH", onesOf(20, {4, 16}), onesOf(12, {8})},
    {"4-4-5 of monthly data", 12, 2003, 2, 5, 3,
     {{UserDefMethod, "4-4-5"}, {UserDefName, "4-4-5"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}},
     "G_4-4-5", {4, 5, 4, 4, 5}, {4, 4, 5}},
    {"4-4-5 of five-day data", 5, 1, 1, 4, 2,
     {{UserDefMethod, "4-4-5"}, {UserDefName, "445"}, {UserDefType, "1"}, {DateOfFirstObservation, "02/26/2004"}},
     "G_445", {4, 4, 5, 5}, {5, 5}},
    {"4-4-5 of seven-day data", 7, 1, 1, 2, 1,
     {{UserDefMethod, "4-4-5"}, {UserDefName, "445"}, {UserDefType, "1"}, {DateOfFirstObservation, "03/31/2004"}},
     "G_445", {5, 4}, {4}},
    {"4-4-5 of quarterly data is zeros", 4, 2000, 1, 3, 2,
     {{UserDefMethod, "4-4-5"}, {UserDefName, "445"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}},
     "G_445", {0, 0, 0}, {0, 0}},
    {"the first quarter from the third", 4, 2000, 3, 6, 4,
     {{UserDefMethod, "Quarter"}, {UserDefName, "Q1"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}, {SelectedQuarter, "1"}},
     "G_Q1", {0, 0, 1, 0, 0, 0}, {1, 0, 0, 0}},
    {"business days of monthly data", 12, 2009, 10, 3, 3,
     {{UserDefMethod, "Business Days"}, {UserDefName, "BUSDAYS"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}},
     "G_BUSDAYS", {21, 19, 22}, {19, 18, 22}},
    {"business days of five-day data from a Saturday", 5, 1, 1, 8, 2,
     {{UserDefMethod, "Business Days"}, {UserDefName, "BD"}, {UserDefType, "1"}, {DateOfFirstObservation, "06/26/2021"}},
     // Saturday, Sunday, then Monday 28 June to Friday 2 July (the Friday before the 4th), Monday 5 July
     "G_BD", {0, 0, 1, 1, 1, 1, 0, 1}, {1, 1}},
    {"business days of seven-day data", 7, 1, 1, 4, 1,
     {{UserDefMethod, "Business Days"}, {UserDefName, "BD"}, {UserDefType, "1"}, {DateOfFirstObservation, "12/24/2022"}},
     "G_BD", {1, 0, 1, 1}, {1}},
    {"business days of weekly data dated on Mondays", 52, 2021, 1, 3, 1,
     {{UserDefMethod, "Business Days"}, {UserDefName, "BD"}, {UserDefType, "1"}, {DateOfFirstObservation, "01/04/2021"}},
     // the third week holds Martin Luther King Day, 18 January
     "G_BD", {6, 6, 5}, {6}},
};

TEST_F(GeneratorTest, EachUserDefinedMethodIsWrittenValueByValue) {
    for (const UserCase& c : kCases) {
        // The row's description goes into each failure message, which otherwise would not tell
        // which of the rows failed.
        SCOPED_TRACE(c.what);
        AscFile file;
        file.seasonality = c.seasonality;
        file.beginYear = c.beginYear;
        file.beginPeriod = c.beginPeriod;
        file.forecasts = c.forecasts;
        // The output series gives the set its number of observations and shows where a new series
        // goes: in front of it.
        file.series = {outputSeries("__KEEP", c.observations)};
        // A copy, because the table is const and three more fields are added to the map.
        auto fields = c.fields;
        fields[BPSeaonality] = std::to_string(c.seasonality);
        fields[MajorPeriod] = std::to_string(c.beginYear);
        fields[MinorPeriod] = std::to_string(c.beginPeriod);
        const auto result = generate(file, selectionsText(fields));
        ASSERT_TRUE(result.written);
        // The last log line explains a failure; the check for an empty list comes first because
        // back() needs at least one element.
        EXPECT_TRUE(result.success) << (result.lines.isEmpty() ? "" : result.lines.back().toStdString());
        const auto set = readBack();
        // An ASSERT, so that no series is looked up by a name that is not there. It leaves the
        // whole test, so the rows after a failing one do not run.
        ASSERT_EQ(set.names, (QStringList{c.series, "__KEEP"}));
        const ReadSeries s = seriesNamed(set, c.series);
        // Exact comparison of doubles works here because the expected values are small whole
        // numbers.
        EXPECT_EQ(s.history, c.history);
        EXPECT_EQ(s.future, c.future);
    }
}

// All three methods are run on seven-day data, with valid month and quarter selections present, so
// a missing selection cannot be the reason that no series appears. The manual case passes no
// ManualEntry.
TEST_F(GeneratorTest, KindsWithoutSeriesForTheSeasonalityAddNothing) {
    for (const char* method : {"Month", "Quarter", "manual"}) {
        SCOPED_TRACE(method);
        AscFile file = {};
        file.seasonality = 7;
        file.beginYear = 1;
        file.forecasts = 3;
        // The name is longer than six characters on purpose of the check below: 3/5/2001 becomes
        // 030501, and "__" + "030501" + "SALESD" keeps just the first six letters of SALESDAILY.
        file.series = {outputSeries("SALESDAILY", 5)};
        const auto result = generate(file, selectionsText({{BPSeaonality, "7"}, {MajorPeriod, "1"}, {MinorPeriod, "1"},
                                                           {UserDefMethod, method}, {UserDefName, "X"}, {UserDefType, "1"},
                                                           {DateOfFirstObservation, "3/5/2001"}, {SelectedMonth, "3"}, {SelectedQuarter, "1"}}));
        ASSERT_TRUE(result.written);
        // The closing step still names the daily output after its first day.
        EXPECT_EQ(readBack().names, QStringList{"__030501SALESD"});
    }
}

// Covers the values handed over in a ManualEntry instead of being computed from the calendar. The
// blanks around " Manual " and " Promo " must not count: the method is still recognised and the
// series is called G_Promo.
TEST_F(GeneratorTest, ManualSeriesTakeTheTypedValues) {
    AscFile file;
    file.forecasts = 3;
    file.series = {outputSeries("SALES", 4)};
    // Only the data type differs between the two runs, so it is the lambda's one parameter.
    auto selections = [](const char* type) {
        return selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"}, {UserDefMethod, " Manual "},
                               {UserDefName, " Promo "}, {UserDefType, type}, {DateOfFirstObservation, "00/00/01"}});
    };
    // The first list holds one text per observation and the second one per forecast. The texts are
    // read as numbers, with sign and exponent allowed, so "4e2" arrives as 400.
    auto result = generate(file, selections("2"), ManualEntry{{"1.5", "2", "-3", "4e2"}, {"7", "8", "9"}});
    ASSERT_TRUE(result.written);
    auto set = readBack();
    EXPECT_EQ(seriesNamed(set, "G_Promo").type, 2);
    EXPECT_EQ(seriesNamed(set, "G_Promo").history, (std::vector<double>{1.5, 2, -3, 400}));
    EXPECT_EQ(seriesNamed(set, "G_Promo").future, (std::vector<double>{7, 8, 9}));
    // The set's count of future values must follow the three forecasts, as a type 2 series brings
    // values for them.
    EXPECT_EQ(set.dataProp(problemset::DP_FUTURE), 3);

    // Data type 0: no future values, and a file without any keeps none.
    result = generate(file, selections("0"), ManualEntry{{"1", "2", "3", "4"}, {}});
    ASSERT_TRUE(result.written);
    set = readBack();
    EXPECT_EQ(seriesNamed(set, "G_Promo").history, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(set.dataProp(problemset::DP_FUTURE), 0);
}

// With 24 months from March, the group starts at March and leaves out December, which gives eleven
// series for twelve months. They stand in the order in which the data meets them, not in calendar
// order.
TEST_F(GeneratorTest, MonthlyEffectsMeetTheMonthsInOrderAndLeaveDecemberOut) {
    AscFile file;
    file.beginPeriod = 3;
    file.series = {outputSeries("SALES", 24)};
    const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "3"},
                                                       {UserDefMethod, "MonthlyEffect"}, {UserDefName, "MONTHLYEFFECT"},
                                                       {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"}}));
    ASSERT_TRUE(result.written);
    const auto set = readBack();
    QStringList expected;
    // The number in a name is the calendar month, so 1 and 2 come after 11 here.
    for (int m : {3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}) expected << QStringLiteral("G_MONTHLYEFFECT%1").arg(m);
    expected << "SALES";
    EXPECT_EQ(set.names, expected);
    // Counting March as 0, January is at 10 and 22. The next one is at 34, which is future
    // position 34 - 24 = 10.
    EXPECT_EQ(onesAt(seriesNamed(set, "G_MONTHLYEFFECT1").history), (std::vector<int>{10, 22}));
    EXPECT_EQ(onesAt(seriesNamed(set, "G_MONTHLYEFFECT1").future), std::vector<int>{10});
    EXPECT_EQ(onesAt(seriesNamed(set, "G_MONTHLYEFFECT3").history), (std::vector<int>{0, 12}));
    // The history ends with a February, so the first future month is a March again.
    EXPECT_EQ(onesAt(seriesNamed(set, "G_MONTHLYEFFECT3").future), std::vector<int>{0});
}

// One row of the table of effect groups; just the names and their order are compared, not the
// values.
struct EffectCase {
    const char* what;
    int seasonality, beginPeriod, observations, forecasts;
    const char* method;
    const char* date;
    // The month or quarter numbers that end the names, in order of first appearance. The period
    // left out of the group is simply absent.
    std::vector<int> numbers;  // the group's series, in order
};

// The period left out depends on the start: from December the list ends at 10 and November is
// missing, and from the second quarter it is the first that is missing. Length matters too. Six
// observations and six forecasts from March reach February, yet the list stops at January; three
// quarters from the first give 1 and 2 only. Monthly data from May starts in quarter 2, and weekly
// data takes its months from the date, here 4 January 2004.
const EffectCase kEffectCases[] = {
    {"monthly from December", 12, 12, 24, 12, "MonthlyEffect", "00/00/01", {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"a short monthly set meets fewer months", 12, 3, 6, 6, "MonthlyEffect", "00/00/01", {3, 4, 5, 6, 7, 8, 9, 10, 11, 1}},
    {"quarterly from the second quarter", 4, 2, 6, 4, "QuarterlyEffect", "00/00/01", {2, 3, 4}},
    {"three quarters scan two", 4, 1, 3, 4, "QuarterlyEffect", "00/00/01", {1, 2}},
    {"quarters of monthly data from May", 12, 5, 14, 12, "QuarterlyEffect", "00/00/01", {2, 3, 4}},
    {"months of weekly data by date", 52, 1, 60, 4, "MonthlyEffect", "01/04/2004", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
};

TEST_F(GeneratorTest, EffectGroupsOfEachLayout) {
    for (const EffectCase& c : kEffectCases) {
        SCOPED_TRACE(c.what);
        AscFile file;
        file.seasonality = c.seasonality;
        file.beginPeriod = c.beginPeriod;
        file.forecasts = c.forecasts;
        file.series = {outputSeries("SALES", c.observations)};
        // The period in the selections is made from the same number as the file's, as the expected
        // order hangs on it.
        const auto result = generate(file, selectionsText({{BPSeaonality, std::to_string(c.seasonality)}, {MajorPeriod, "2003"},
                                                           {MinorPeriod, std::to_string(c.beginPeriod)}, {UserDefMethod, c.method},
                                                           {UserDefName, "E"}, {UserDefType, "1"}, {DateOfFirstObservation, c.date}}));
        ASSERT_TRUE(result.written);
        const auto set = readBack();
        QStringList expected;
        // The names are built from the method in capitals, so the user's own name "E" must not
        // show up in them.
        const QString prefix = QString::fromLatin1(c.method).toUpper();
        for (int n : c.numbers) expected << QStringLiteral("G_%1%2").arg(prefix).arg(n);
        expected << "SALES";
        EXPECT_EQ(set.names, expected);
    }
}

// Counts across the border between history and future: from the second quarter, quarter 2 returns
// at 0, 4 and 8, and with six observations 8 becomes future position 2.
TEST_F(GeneratorTest, QuarterlyEffectValuesRunOnIntoTheFuture) {
    AscFile file;
    file.seasonality = 4;
    file.beginPeriod = 2;
    file.forecasts = 4;
    file.series = {outputSeries("SALES", 6)};
    ASSERT_TRUE(generate(file, selectionsText({{BPSeaonality, "4"}, {MajorPeriod, "2003"}, {MinorPeriod, "2"},
                                               {UserDefMethod, "QuarterlyEffect"}, {UserDefName, "Q"}, {UserDefType, "1"},
                                               {DateOfFirstObservation, "00/00/01"}}))
                    .written);
    const ReadSeries q2 = seriesNamed(readBack(), "G_QUARTERLYEFFECT2");
    EXPECT_EQ(q2.history, (std::vector<double>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(q2.future, (std::vector<double>{0, 0, 1, 0}));
}

// Starting at week 50, the ten observations are weeks 50, 51, 52 and 1 to 7, so week 8 is the
// first forecast. Week 52 gets no series, but it still takes up position 2, which is why week 1 is
// at 3.
TEST_F(GeneratorTest, WeeklyEffectsCountWeeksFromTheFirstAndLeaveWeek52Out) {
    AscFile file;
    file.seasonality = 52;
    file.beginPeriod = 50;
    file.forecasts = 2;
    file.series = {outputSeries("SALES", 10)};
    ASSERT_TRUE(generate(file, selectionsText({{BPSeaonality, "52"}, {MajorPeriod, "2003"}, {MinorPeriod, "50"},
                                               {UserDefMethod, "WeeklyEffect"}, {UserDefName, "W"}, {UserDefType, "1"},
                                               {DateOfFirstObservation, "12/07/2003"}}))
                    .written);
    const auto set = readBack();
    QStringList expected;
    for (int n : {50, 51, 1, 2, 3, 4, 5, 6, 7, 8}) expected << QStringLiteral("G_WEEKLYEFFECT%1").arg(n);
    // The ten effect series come before the output series, so they are the first ten names.
    EXPECT_EQ(set.names.mid(0, 10), expected);
    EXPECT_EQ(onesAt(seriesNamed(set, "G_WEEKLYEFFECT1").history), std::vector<int>{3});
    EXPECT_EQ(onesAt(seriesNamed(set, "G_WEEKLYEFFECT8").future), std::vector<int>{0});
    EXPECT_EQ(onesAt(seriesNamed(set, "G_WEEKLYEFFECT50").history), std::vector<int>{0});
}

// Replacement goes by the beginning of the name. G_QUARTERLYEFFECT1 goes, G_MONTHLYSALES stays
// although it starts with G_MONTHLY, and X_G_QUARTERLYEFFECT2 stays because the effect's name is
// not at its start.
TEST_F(GeneratorTest, AMonthlyEffectReplacesQuarterlyEffectsButNoOtherSeries) {
    AscFile file;
    file.forecasts = 12;
    file.futureValues = 12;
    const std::vector<double> f(12, 1.0);
    // Each input has its own constant, 1, 4 or 5, in the future, so values that slipped to a
    // neighbour when the first series is taken out would show.
    file.series = {{"G_QUARTERLYEFFECT1", 1, onesOf(24, {0, 1, 2}), f},
                   {"G_MONTHLYSALES", 1, std::vector<double>(24, 4.0), std::vector<double>(12, 4.0)},
                   {"X_G_QUARTERLYEFFECT2", 1, std::vector<double>(24, 5.0), std::vector<double>(12, 5.0)},
                   outputSeries("SALES", 24)};
    const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"},
                                                       {UserDefMethod, "MonthlyEffect"}, {UserDefName, "M"}, {UserDefType, "1"},
                                                       {DateOfFirstObservation, "00/00/01"}}));
    ASSERT_TRUE(result.written);
    const auto set = readBack();
    // Two inputs kept, eleven monthly effects and the output series.
    ASSERT_EQ(set.names.size(), 2 + 11 + 1);
    EXPECT_EQ(set.names.mid(0, 3), (QStringList{"G_MONTHLYSALES", "X_G_QUARTERLYEFFECT2", "G_MONTHLYEFFECT1"}));
    // History and future stay together with their series.
    EXPECT_EQ(seriesNamed(set, "G_MONTHLYSALES").future, std::vector<double>(12, 4.0));
    EXPECT_EQ(seriesNamed(set, "X_G_QUARTERLYEFFECT2").future, std::vector<double>(12, 5.0));
}

// One existing monthly effect is enough to refuse the whole group. The quarterly effect must
// survive as well, so nothing may be removed before it is settled that the new group goes in.
TEST_F(GeneratorTest, ASkippedEffectKeepsTheSeriesItWouldReplace) {
    AscFile file;
    file.series = {{"G_QUARTERLYEFFECT1", 0, onesOf(12, {0, 1, 2}), {}}, {"G_MONTHLYEFFECT1", 0, onesOf(12, {0}), {}},
                   outputSeries("SALES", 12)};
    const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"},
                                                       {UserDefMethod, "MonthlyEffect"}, {UserDefName, "M"}, {UserDefType, "1"},
                                                       {DateOfFirstObservation, "00/00/01"}}));
    ASSERT_TRUE(result.written);
    // A refused group makes the run unsuccessful, yet the set is still written, with its series
    // unchanged.
    EXPECT_FALSE(result.success);
    EXPECT_EQ(readBack().names, (QStringList{"G_QUARTERLYEFFECT1", "G_MONTHLYEFFECT1", "SALES"}));
    EXPECT_EQ(messageLines().back(), "Monthly Effect variables already exist. Therefore, no monthly series may be added.");
}

// Tests both sides of the limit of 150 series. 138 inputs, the output and eleven effects make
// exactly 150 and pass; with 139 inputs it would be 151, and then not even a part of the group is
// added.
TEST_F(GeneratorTest, AnEffectGroupMustFitWhole) {
    for (const int inputs : {138, 139}) {
        SCOPED_TRACE(inputs);
        AscFile file;
        // The running number keeps the names distinct, and none of them looks like an effect
        // series.
        for (int i = 0; i < inputs; ++i) file.series.push_back({"X" + std::to_string(i), 0, std::vector<double>(24, 1.0), {}});
        file.series.push_back(outputSeries("SALES", 24));
        const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"},
                                                           {UserDefMethod, "MonthlyEffect"}, {UserDefName, "M"}, {UserDefType, "1"},
                                                           {DateOfFirstObservation, "00/00/01"}}));
        ASSERT_TRUE(result.written);
        const int series = static_cast<int>(readBack().names.size());
        if (inputs == 138) {
            EXPECT_TRUE(result.success);
            EXPECT_EQ(series, 150);
        } else {
            EXPECT_FALSE(result.success);
            // The 139 inputs and the output series, as they were before.
            EXPECT_EQ(series, 140);
            EXPECT_EQ(messageLines().back(), "Adding the \"MonthlyEffect\" series would exceed the maximum Number of Series "
                                             "allowed.  Therefore, none of the \"Monthly\" series may be added.");
        }
    }
}

}  // namespace
}  // namespace vxtest
