// Holiday periods by seasonality, checked on the dates the rules single
// out and across 1900-2099 against independent computations; then the
// holiday series written into daily, weekly and monthly problem sets.
#include "batch/generator/holiday_rules.h"
#include "common/calendar/moving_feasts.h"
#include "common/calendar/us_holidays.h"
#include "tests/batch/generator_fixture.h"

namespace vxtest {
namespace {

using namespace vxgen;
using vxcal::CivilDate;

// One expected answer of isHoliday. The seasonality decides what the date stands for: the day
// itself for 7 and 5, the first of seven days for 52, and the month it lies in for 12.
struct HolidayCase {
    CivilDate date;
    const char* name;
    int seasonality;
    bool holiday;
};

// Some rows show rules that differ by seasonality. In 2023 the fourth Thursday of November is the
// 23rd and the last is the 30th, so daily data mark the 23rd while the week from the 26th is
// marked and the week from the 19th is not. Memorial Day is 30 May through 1970 and the last
// Monday from 1971, as the rows for both years show. The final three rows cover a name in the
// wrong case, a seasonality of 4 and an unknown name, which all give false.
const HolidayCase kHolidayCases[] = {
    {{2024, 3, 29}, "M_GOODFRIDAY", 7, true},
    {{2024, 3, 28}, "M_GOODFRIDAY", 7, false},
    {{2024, 3, 25}, "M_GOODFRIDAY", 52, true},
    {{2024, 2, 13}, "M_MARDIGRAS", 7, true},
    {{2018, 4, 1}, "M_GOODFRIDAY", 12, true},  // Easter Sunday 1 April: April, not March
    {{2018, 3, 1}, "M_GOODFRIDAY", 12, false},
    {{2021, 12, 31}, "M_NEWYEARS", 5, true},  // 1 January 2022 a Saturday
    {{2021, 7, 2}, "M_JULY4TH", 5, true},     // 4 July 2021 a Sunday
    {{2021, 7, 1}, "M_JULY4TH", 5, false},
    {{2024, 5, 10}, "M_MOTHERSDAY", 5, true},  // the Friday before 12 May
    {{2024, 11, 27}, "M_THANKSGIVING", 5, false},
    {{2024, 11, 28}, "M_THANKSGIVING", 5, true},
    {{2023, 11, 23}, "M_THANKSGIVING", 7, true},
    {{2023, 11, 26}, "M_THANKSGIVING", 52, true},  // weekly data: the last Thursday
    {{2023, 11, 19}, "M_THANKSGIVING", 52, false},
    {{2019, 4, 30}, "M_CINCODEMAYO", 52, false},
    {{2019, 5, 1}, "M_CINCODEMAYO", 52, true},
    {{2021, 6, 28}, "M_JULY4TH", 52, true},
    {{2021, 12, 29}, "M_NEWYEARS", 52, true},
    {{2004, 12, 28}, "M_NEWYEARS", 52, true},
    {{1986, 1, 20}, "M_MARTINLKING", 7, true},
    {{1985, 1, 21}, "M_MARTINLKING", 7, false},
    {{1971, 2, 15}, "M_PRESIDENTSDAY", 7, true},
    {{1970, 2, 16}, "M_PRESIDENTSDAY", 7, false},
    {{1970, 2, 15}, "M_PRESIDENTSDAY", 52, false},
    {{1971, 5, 31}, "M_MEMORIALDAY", 7, true},
    {{1970, 5, 30}, "M_MEMORIALDAY", 7, true},
    {{1970, 6, 30}, "M_MEMORIALDAY", 7, false},
    {{1970, 5, 28}, "M_MEMORIALDAY", 5, true},  // two days before 30 May
    {{1960, 5, 1}, "M_MEMORIALDAY", 12, true},
    {{2020, 10, 1}, "M_COLUMBUSDAY", 12, false},
    {{2020, 10, 11}, "M_COLUMBUSDAY", 52, false},
    {{2020, 10, 10}, "M_COLUMBUSDAY", 5, true},  // two days before Monday 12 October
    {{2020, 10, 9}, "M_COLUMBUSDAY", 5, false},  // the Friday is three days before
    {{2024, 2, 13}, "M_MARDIGRAS", 52, false},
    {{2024, 2, 1}, "M_MARDIGRAS", 12, false},
    {{2024, 1, 1}, "M_MARTINLKING", 12, false},
    {{2020, 1, 1}, "m_newyears", 7, false},
    {{2020, 1, 1}, "M_NEWYEARS", 4, false},
    {{2020, 1, 1}, "M_NOSUCHDAY", 7, false},
};

TEST(GeneratorHolidayRules, TheDatesTheRulesSingleOut) {
    for (const HolidayCase& c : kHolidayCases) {
        // The trace names the row, since a failed check would otherwise print only true and false.
        SCOPED_TRACE(testing::Message() << c.name << " " << c.date.year << "-" << c.date.month << "-" << c.date.day << " s"
                                        << c.seasonality);
        EXPECT_EQ(isHoliday(c.date, QString::fromLatin1(c.name), c.seasonality), c.holiday);
    }
}

// Easter by the Gregorian computus with the correction term, an algorithm
// apart from the calendar library's.
CivilDate computusEaster(int y) {
    // Every division here is an integer division and its truncation is part of the method. For
    // 2024: c = 20, g = 10, k = 0, h = 214 % 30 = 4, i = 4, j = 2521 % 7 = 1, l = 3, m = 3, and
    // the day is 3 + 28 = 31, so 31 March.
    const int c = y / 100, g = y % 19, k = (c - 17) / 25;
    const int h = (c - c / 4 - (c - k) / 3 + 19 * g + 15) % 30;
    // The correction acts only when h is 28 or 29, as h / 28 is 0 below that. An h of 29 becomes
    // 28; an h of 28 stays 28 for g up to 10 and becomes 27 above it. The year 2038 has h = 29 and
    // needs this step to reach 25 April.
    const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int j = (y + y / 4 + i + 2 - c + c / 4) % 7;
    const int l = i - j;
    const int m = 3 + (l + 40) / 44;
    // m / 4 is 1 for April and 0 for March, so the 31 days of March are taken off only for an
    // April date.
    return {y, m, l + 28 - 31 * (m / 4)};
}

// The three fixed years check the test's own algorithm before it is used to judge the rules: 22
// March and 25 April are the earliest and latest dates Easter can have.
TEST(GeneratorHolidayRules, GoodFridayFollowsTheComputusFrom1900To2099) {
    EXPECT_EQ(computusEaster(2024), (CivilDate{2024, 3, 31}));
    EXPECT_EQ(computusEaster(2285), (CivilDate{2285, 3, 22}));
    EXPECT_EQ(computusEaster(2038), (CivilDate{2038, 4, 25}));
    for (int y = 1900; y <= 2099; ++y) {
        const CivilDate easter = computusEaster(y);
        EXPECT_TRUE(isGoodFriday(vxcal::addDays(easter, -2), 7)) << y;
        // The Saturday before Easter must not count in five-day data either, though other holidays
        // there do mark days beside their own.
        EXPECT_FALSE(isGoodFriday(vxcal::addDays(easter, -1), 5)) << y;
        // Mardi Gras lies 47 days before Easter: 31 March 2024 less 47 days is 13 February.
        EXPECT_TRUE(isHoliday(vxcal::addDays(easter, -47), "M_MARDIGRAS", 7)) << y;
        // Monthly data mark the month of Easter Sunday, not that of the Friday. In 2018 Easter was
        // 1 April and the Friday 30 March, and April is the month marked.
        EXPECT_TRUE(isHoliday({y, easter.month, 1}, "M_GOODFRIDAY", 12)) << y;
        // 7 - month turns 3 into 4 and 4 into 3, so this asks about the other month Easter can
        // fall in, which must stay unmarked.
        EXPECT_FALSE(isHoliday({y, 7 - easter.month, 1}, "M_GOODFRIDAY", 12)) << y;
    }
}

// A week holds a holiday exactly when one of its seven days does, and a
// month when its day falls in it, for every year of 1900-2099.
TEST(GeneratorHolidayRules, WeeksAndMonthsAgreeWithTheDaysFrom1900To2099) {
    // Thanksgiving, Cinco de Mayo, Mardi Gras and Columbus Day are left out because their weekly
    // answers do not follow from the days, as the table above shows: the week from 30 April 2019
    // holds 5 May and is still false.
    const char* weekly[] = {"M_NEWYEARS", "M_MARTINLKING", "M_STVALENTINES", "M_PRESIDENTSDAY", "M_STPATRICKS",
                            "M_GOODFRIDAY", "M_MOTHERSDAY", "M_MEMORIALDAY", "M_FATHERSDAY", "M_JULY4TH",
                            "M_LABORDAY", "M_HALLOWEEN", "M_VETERANSDAY", "M_CHRISTMAS"};
    for (const char* name : weekly) {
        // 7 January 1900 was a Sunday, and steps of seven days keep each tested week starting on a
        // Sunday. The last week begins in 2099 but may reach into 2100.
        for (CivilDate week{1900, 1, 7}; week.year < 2100; week = vxcal::addDays(week, 7)) {
            bool anyDay = false;
            // The seven-day rule is asked for each day of the week and serves as the measure for
            // the weekly rule.
            for (int k = 0; k < 7; ++k) anyDay = anyDay || isHoliday(vxcal::addDays(week, k), name, 7);
            ASSERT_EQ(isHoliday(week, name, 52), anyDay) << name << " " << week.year << "-" << week.month << "-" << week.day;
        }
    }
    // Only holidays with the same month in every year are listed. Good Friday, whose month moves
    // with Easter, is checked against the computus instead.
    const struct {
        const char* name;
        int month;
    } monthly[] = {{"M_NEWYEARS", 1}, {"M_STVALENTINES", 2}, {"M_STPATRICKS", 3}, {"M_CINCODEMAYO", 5},
                   {"M_MOTHERSDAY", 5}, {"M_FATHERSDAY", 6}, {"M_JULY4TH", 7}, {"M_LABORDAY", 9},
                   {"M_HALLOWEEN", 10}, {"M_VETERANSDAY", 11}, {"M_THANKSGIVING", 11}, {"M_CHRISTMAS", 12}};
    for (const auto& h : monthly)
        for (int y = 1900; y <= 2099; ++y) {
            // Both results are dereferenced at once, so each name in the table must be known to
            // the calendar library and have a date in every year of the range.
            const CivilDate day = *vxcal::holidayDate(*vxcal::holidayByName(h.name), y);
            ASSERT_EQ(day.month, h.month) << h.name << " " << y;
            // Asking with the 15th shows that the day of the month plays no part in monthly data:
            // 15 December is true for Christmas.
            for (int m = 1; m <= 12; ++m) ASSERT_EQ(isHoliday({y, m, 15}, h.name, 12), m == h.month) << h.name << y << m;
        }
}

// Five-day data: a Friday carries a holiday of the weekend after it for the
// fixed dates, and every weekday holiday marks its own day.
TEST(GeneratorHolidayRules, FiveDayFridaysCarryTheWeekendFrom1900To2099) {
    const char* fixedDates[] = {"M_NEWYEARS", "M_STVALENTINES", "M_STPATRICKS", "M_CINCODEMAYO",
                                "M_JULY4TH", "M_HALLOWEEN", "M_VETERANSDAY", "M_CHRISTMAS"};
    for (const char* name : fixedDates)
        for (int y = 1900; y <= 2099; ++y) {
            const CivilDate day = *vxcal::holidayDate(*vxcal::holidayByName(name), y);
            const int w = vxcal::weekdayOf(day);
            // A Saturday holiday moves back one day and a Sunday holiday two, both to the Friday.
            // 1 January 2022, a Saturday, is marked on 31 December 2021, so the marked day can lie
            // in the year before.
            const CivilDate marked = w == vxcal::Saturday ? vxcal::addDays(day, -1)
                                   : w == vxcal::Sunday   ? vxcal::addDays(day, -2)
                                                          : day;
            ASSERT_TRUE(isHoliday(marked, name, 5)) << name << y;
            // The day before the marked one and the third day after the holiday must be clear, so
            // a rule that spreads the mark too far in either direction fails.
            ASSERT_FALSE(isHoliday(vxcal::addDays(marked, -1), name, 5)) << name << y;
            ASSERT_FALSE(isHoliday(vxcal::addDays(day, 3), name, 5)) << name << y;
        }
}

// ---- holiday series ----

AscFile dailyFile(int seasonality, int observations, int forecasts, const char* output = "SALES") {
    AscFile f;
    f.seasonality = seasonality;
    // Daily test files count from year 1, period 1. The calendar position comes from the date of
    // the first observation in the selections.
    f.beginYear = 1;
    f.beginPeriod = 1;
    f.forecasts = forecasts;
    f.series = {outputSeries(output, observations)};
    return f;
}

// The default year and period agree with dailyFile's beginning. A caller that changes the file's
// beginning must pass the same values here, or the holidays are skipped.
std::string holidaySelections(const std::string& seasonality, const std::string& date, const std::vector<std::string>& names,
                              const std::string& year = "1", const std::string& period = "1") {
    return selectionsText({{BPSeaonality, seasonality}, {MajorPeriod, year}, {MinorPeriod, period},
                           {Dateof1stHolidayObservation, date}},
                          names);
}

// The first observation is 1 December 2003, read month first, so 25 December has index 24 and 1
// January 2004 has index 31. The output's new name is two underscores, the date as 120103 and the
// first six letters of SALESDAILY.
TEST_F(GeneratorTest, DailyHolidaySeriesAndTheOutputsNewName) {
    const auto result = generate(dailyFile(7, 40, 10, "SALESDAILY"),
                                 holidaySelections("7", "12/01/2003", {"M_NEWYEARS", "M_CHRISTMAS"}));
    ASSERT_TRUE(result.written);
    // The rename is a note, not a refusal.
    EXPECT_TRUE(result.success);
    const auto set = readBack();
    // Christmas comes first although New Year was chosen first: the series are placed in the
    // reverse of the chosen order, ahead of the output.
    EXPECT_EQ(set.names, (QStringList{"M_CHRISTMAS", "M_NEWYEARS", "__120103SALESD"}));
    const ReadSeries christmas = seriesNamed(set, "M_CHRISTMAS");
    EXPECT_EQ(christmas.type, 3);
    EXPECT_EQ(onesAt(christmas.history), std::vector<int>{24});
    EXPECT_EQ(onesAt(seriesNamed(set, "M_NEWYEARS").history), std::vector<int>{31});
    // The rename must leave the values alone. The name "x" is of no account, as only the history
    // is compared.
    EXPECT_EQ(seriesNamed(set, "__120103SALESD").history, outputSeries("x", 40).history);
    EXPECT_EQ(messageLines(), (std::vector<std::string>{asc(), "The name of the output series has been changed to incorporate "
                                                               "the date of the first observation in your data: __120103SALESD"}));
}

// The expected ones are zero-based, historyOnes from the first observation and futureOnes from the
// first forecast period.
struct HolidaySeriesCase {
    const char* what;
    int seasonality, observations, forecasts;
    const char* date;
    const char* name;
    int beginYear, beginPeriod;
    int type;
    std::vector<int> historyOnes, futureOnes;
};

// In the first row 31 observations from 1 December end on 31 December, so New Year is future index
// 0. From Monday 28 June 2021, index 4 is Friday 2 July, which carries Sunday 4 July. The monthly
// row starts in November 2003: indices 0, 12 and 24 are in the history, and the next November, 36,
// lies 6 past the 30 observations. The daily and five-day rows expect type 3, the monthly and
// weekly ones type 1.
const HolidaySeriesCase kSeriesCases[] = {
    {"daily, the future continues the days", 7, 31, 10, "12/01/2003", "M_NEWYEARS", 1, 1, 3, {}, {0}},
    {"five-day from a Monday", 5, 10, 5, "06/28/2021", "M_JULY4TH", 1, 1, 3, {4}, {}},
    {"five-day from a Saturday", 5, 10, 5, "06/26/2021", "M_JULY4TH", 1, 1, 3, {6}, {}},
    {"five-day New Year on the Friday before", 5, 10, 5, "12/27/2021", "M_NEWYEARS", 1, 1, 3, {4}, {}},
    {"monthly, every November", 12, 30, 12, "00/00/01", "M_THANKSGIVING", 2003, 11, 1, {0, 12, 24}, {6}},
    {"weekly, the week holding 1 January", 52, 10, 4, "12/28/2004", "M_NEWYEARS", 2004, 53 - 1, 1, {0}, {}},
};

TEST_F(GeneratorTest, HolidaySeriesOfEachSeasonality) {
    for (const HolidaySeriesCase& c : kSeriesCases) {
        SCOPED_TRACE(c.what);
        AscFile file = dailyFile(c.seasonality, c.observations, c.forecasts);
        // The same beginning goes into the file and the selections, because holidays are added
        // only when the two agree.
        file.beginYear = c.beginYear;
        file.beginPeriod = c.beginPeriod;
        const auto result = generate(file, holidaySelections(std::to_string(c.seasonality), c.date, {c.name},
                                                             std::to_string(c.beginYear), std::to_string(c.beginPeriod)));
        ASSERT_TRUE(result.written);
        const auto set = readBack();
        const ReadSeries s = seriesNamed(set, c.name);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(onesAt(s.history), c.historyOnes);
        EXPECT_EQ(onesAt(s.future), c.futureOnes);
        // The file has no future values of its own, so the series' future must be as long as the
        // forecast horizon.
        ASSERT_EQ(s.future.size(), static_cast<std::size_t>(c.forecasts));
        // Only seven-day data rename the output series.
        EXPECT_EQ(set.names.back() == "SALES", c.seasonality != 7);
    }
}

TEST_F(GeneratorTest, HolidaysRunThroughTheFilesOwnFutureValues) {
    // A file with 20 future values of its own for a horizon of 20.
    AscFile file;
    file.beginYear = 2003;
    file.futureValues = 20;
    file.forecasts = 20;
    // PROMO's type of 1 calls for future values, and its 20 match the count in the header.
    file.series = {{"PROMO", 1, std::vector<double>(12, 0.0), std::vector<double>(20, 1.0)}, outputSeries("SALES", 12)};
    const auto result = generate(file, holidaySelections("12", "00/00/01", {"M_JULY4TH"}, "2003", "1"));
    ASSERT_TRUE(result.written) << result.lines.join("|").toStdString();
    const ReadSeries s = seriesNamed(readBack(), "M_JULY4TH");
    EXPECT_EQ(onesAt(s.history), std::vector<int>{6});
    // The history is the year 2003 and the 20 future months run from January 2004 to August 2005,
    // so the two Julys are at 6 and 18.
    EXPECT_EQ(onesAt(s.future), (std::vector<int>{6, 18}));
}

TEST_F(GeneratorTest, HolidaySeriesReplaceTheirNamesakesOnlyWhenTheyAreWritten) {
    AscFile file;
    file.beginYear = 2003;
    // The old series is spelt in lower case to show that a namesake is found whatever its case.
    // Its values of 9 make it easy to tell from a 0/1 holiday series.
    file.series = {{"m_christmas", 0, std::vector<double>(12, 9.0), {}}, {"OTHER", 0, std::vector<double>(12, 3.0), {}},
                   outputSeries("SALES", 12)};
    auto result = generate(file, holidaySelections("12", "00/00/01", {"M_CHRISTMAS"}, "2003", "1"));
    ASSERT_TRUE(result.written);
    // The new series does not take the old one's place at the front; it stands just ahead of the
    // output.
    EXPECT_EQ(readBack().names, (QStringList{"OTHER", "M_CHRISTMAS", "SALES"}));
    EXPECT_EQ(onesAt(seriesNamed(readBack(), "M_CHRISTMAS").history), std::vector<int>{11});

    // Saved for a data set that began elsewhere: the holidays are skipped and
    // the old series stays.
    result = generate(file, holidaySelections("12", "00/00/01", {"M_CHRISTMAS"}, "2002", "1"));
    ASSERT_TRUE(result.written);
    // The file is still written when only the holidays are skipped, so written and success answer
    // different questions: success is false because a requested series was left out.
    EXPECT_FALSE(result.success);
    EXPECT_EQ(readBack().names, (QStringList{"m_christmas", "OTHER", "SALES"}));
    EXPECT_EQ(seriesNamed(readBack(), "m_christmas").history, std::vector<double>(12, 9.0));
    EXPECT_EQ(messageLines().back(), "The range for your dataset does not agree with the selected range. Therefore, a "
                                     "Holiday series cannot be added to your dataset");
}

}  // namespace
}  // namespace vxtest
