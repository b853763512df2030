// The files of the bulk import: what each line holds, and the choices that
// refuse an import before any file is begun.
#include <gtest/gtest.h>

#include "common/import/bulk_import_files.h"
#include "common/import/series_names.h"
#include "common/problemset/asc_messages.h"
#include "platform/data/delimited_text.h"

namespace {

using namespace bulkimport;

// Every planning test starts from this request, which planImport accepts for kThree, and changes a
// member or two, so the change under test decides the result. The fields are texts, not numbers,
// which lets a case hold "3.5" or "-1". The number in each series matches its row in kThree,
// counted from 0.
ImportRequest threeInRows() {
    ImportRequest r;
    r.seriesInRows = true;
    r.namesInFirstLine = false;
    r.fields = {"12", "1980", "1", "4", "33"};
    r.series = {{"S-1", true, 0}, {"S-2", true, 1}, {"S-3", true, 2}};
    r.outputSeries = "S-2";
    r.outputName = "OUT";
    r.directory = "/tmp";
    return r;
}

// The second row holds -3 and 0.5 to pin down how numbers are written: the tests expect "-3 " with
// no leading space and " .5 " with no zero before the point.
const data::Sheet kThree = data::parseDelimitedText("1,2,3,4\n-3,0.5,6,7\n8,9,10,11\n", QLatin1Char(','));

TEST(BulkImportFiles, TheOutputSeriesComesLastUnderItsNameAndEachSeriesGetsAFile) {
    ImportPlan plan;
    ASSERT_EQ(planImport(kThree, threeInRows(), plan), "");
    EXPECT_EQ(plan.counted, 3);
    // The text is compared byte for byte. After the count of 3 and the fields come the names, one
    // 0 per series, and then the values in the order of the names: rows 1 and 3, and last row 2,
    // the output series S-2 under its name OUT.
    EXPECT_EQ(combinedFileText(plan, threeInRows().fields),
              " 0 \r\n 0 \r\n 0 \r\n3\r\n12\r\n1980\r\n1\r\n4\r\n 0 \r\n 0 \r\n33\r\n"
              "S-1\r\nS-3\r\nOUT\r\n0\r\n0\r\n0\r\n"
              " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 8 \r\n 9 \r\n 10 \r\n 11 \r\n-3 \r\n .5 \r\n 6 \r\n 7 \r\n");
    ASSERT_EQ(plan.single.size(), 3u);
    // The single series stay in source order under their source names: S-2 is still second here
    // and is not called OUT, though it comes last in the combined file.
    EXPECT_EQ(plan.single[1].name, "S-2");
    // A single file differs from the combined one in more than its count of 1: the two zeros
    // before the forecasts are written without spaces around them.
    EXPECT_EQ(seriesFileText(plan.single[1], threeInRows().fields),
              " 0 \r\n 0 \r\n 0 \r\n1\r\n12\r\n1980\r\n1\r\n4\r\n0\r\n0\r\n33\r\nS-2\r\n0\r\n-3 \r\n .5 \r\n 6 \r\n 7 \r\n");
}

TEST(BulkImportFiles, ColumnsWithNamesAnUntickedSeriesAndAnEmptyCell) {
    const data::Sheet sheet = data::parseDelimitedText("A,B,C\n1,5,9\n2,,10\n3,7,11\n", QLatin1Char(','));
    ImportRequest r = threeInRows();
    r.seriesInRows = false;
    r.namesInFirstLine = true;
    // The names line leaves three rows of data, so the 4 observations of the base request would be
    // more than each column holds.
    r.fields.observations = "3";
    r.series = {{"A", true, 0}, {"B", true, 1}, {"C", false, 2}};
    r.outputSeries = "A";
    // The output series may keep its own name. Only the name of an input series is refused, as the
    // case OutputNameOfAnInput shows.
    r.outputName = "A";
    ImportPlan plan;
    ASSERT_EQ(planImport(sheet, r, plan), "");
    EXPECT_EQ(plan.counted, 2);
    // B alone is an input: A is the output series and C is not ticked.
    ASSERT_EQ(plan.inputs.size(), 1u);
    // A cell that holds nothing is the missing marker, never 0.
    EXPECT_EQ(plan.inputs[0].values, (std::vector<double>{5, kMissingValue, 7}));
    EXPECT_EQ(plan.output->values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(plan.single.size(), 2u);
}

// The files of single series alone: a cell gives 0 for nothing, for a text
// that is no number and past the end of a short row, and the import goes on.
TEST(BulkImportFiles, WithoutACombinedFileCellsWithoutANumberGiveZero) {
    // Each row takes the place of the middle line of the sheet. The last case also shows that
    // spaces around a number are ignored, that 1e2 reads as 100, and that x1 gives 0 rather than
    // 1.
    const struct {
        const char* row;
        std::vector<double> values;
    } cases[] = {{"5,6,7,8", {5, 6, 7, 8}}, {"5,,7,8", {5, 0, 7, 8}}, {"5,6,n/a,8", {5, 6, 0, 8}}, {"5,6,7", {5, 6, 7, 0}},
                 {" 5 ,1e2,-0.5,x1", {5, 100, -0.5, 0}}};
    ImportRequest r = threeInRows();
    // With a combined file the same sort of rows are refused: see the cases RaggedRow and TextCell
    // below.
    r.combinedFile = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const data::Sheet sheet = data::parseDelimitedText(QStringLiteral("1,2,3,4\n%1\n8,9,10,11\n").arg(c.row), QLatin1Char(','));
        ImportPlan plan;
        ASSERT_EQ(planImport(sheet, r, plan), "");
        ASSERT_EQ(plan.single.size(), 3u);
        EXPECT_EQ(plan.single[1].values, c.values);
    }
}

// Without a combined file two series of one name are two files of that
// name: the later replaces the earlier, and both are counted.
TEST(BulkImportFiles, SeriesOfOneNameReplaceEachOtherWithoutACombinedFile) {
    ImportRequest r = threeInRows();
    r.combinedFile = false;
    // "s-1" differs from "S-1" only in case, yet counts as the same name: with a combined file
    // this very change is refused in the case DuplicateNames.
    r.series[2].name = "s-1";
    ImportPlan plan;
    ASSERT_EQ(planImport(kThree, r, plan), "");
    EXPECT_EQ(plan.counted, 3);
    // The plan itself drops neither series; both stand in it in source order, each with its own
    // values.
    ASSERT_EQ(plan.single.size(), 3u);
    EXPECT_EQ(plan.single[2].name, "s-1");
    EXPECT_EQ(plan.single[2].values, (std::vector<double>{8, 9, 10, 11}));
}

// Each choice that would give a wrong or unreadable file is refused with its message.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* what;
    // Applied to a fresh request for each case, so no case sees another's change. It does nothing
    // where the source alone is at fault.
    std::function<void(ImportRequest&)> change;
    const char* csv;  // the source, or nullptr for the three series above
    QString message;
};

class BulkImportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(BulkImportRefusal, GivesItsMessageAndNoPlan) {
    const Refusal& c = GetParam();
    ImportRequest r = threeInRows();
    c.change(r);
    const data::Sheet sheet = c.csv ? data::parseDelimitedText(c.csv, QLatin1Char(',')) : kThree;
    ImportPlan plan;
    // planImport reports through its return value: an empty text means the plan was made, any
    // other is the message for the person. The whole message is compared, so a change of wording
    // has to be made here too.
    EXPECT_EQ(planImport(sheet, r, plan), c.message);
}

// Several cases sit just past a limit: 10001 and 0 observations for a range of 1 to 10000, a name
// of 15 letters where 14 are allowed, and 151 series. The limit of the minor period is not fixed
// but follows the seasonality, so 13 is refused because the base request has 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulkImportRefusal,
    ::testing::Values(
        Refusal{"RaggedRow", [](ImportRequest&) {}, "1,2,3,4\n5,6,7\n8,9,10,11\n",
                "The series S-2 has 3 values, fewer than the 4 observations: the rows of the file are not all of "
                "one length."},
        Refusal{"TextCell", [](ImportRequest&) {}, "1,2,3,4\n5,6,n/a,8\n8,9,10,11\n",
                "The value \"n/a\" of the series S-2, observation 3, is not a number."},
        Refusal{"TooManyObservations", [](ImportRequest& r) { r.fields.observations = "10001"; }, nullptr,
                "The number of observations must be a whole number from 1 to 10000."},
        Refusal{"NoObservations", [](ImportRequest& r) { r.fields.observations = "0"; }, nullptr,
                "The number of observations must be a whole number from 1 to 10000."},
        Refusal{"ObservationsNotWhole", [](ImportRequest& r) { r.fields.observations = "3.5"; }, nullptr,
                "The number of observations must be a whole number from 1 to 10000."},
        Refusal{"SeasonalityTooLarge", [](ImportRequest& r) { r.fields.seasonality = "300"; }, nullptr,
                "The seasonality must be a whole number from 1 to 200."},
        Refusal{"MinorAboveSeasonality", [](ImportRequest& r) { r.fields.minorPeriod = "13"; }, nullptr,
                "The minor period must be a whole number from 1 to 12."},
        Refusal{"ForecastsNegative", [](ImportRequest& r) { r.fields.forecasts = "-1"; }, nullptr,
                "The number of forecasts must be a whole number from 0 to 600."},
        Refusal{"DuplicateNames", [](ImportRequest& r) { r.series[2].name = "s-1"; }, nullptr,
                "The series name s-1 is given to more than one series. Each series needs a name of its own."},
        Refusal{"OutputNameOfAnInput", [](ImportRequest& r) { r.outputName = "S-3"; }, nullptr,
                "The output series name S-3 is the name of an input series. Each series needs a name of its own."},
        Refusal{"EditedNameWithAPath", [](ImportRequest& r) { r.series[0].name = "../x"; }, nullptr,
                "The series name ../x may hold only letters, digits, \"(\", \")\", \"+\", \"-\" and \"_\"."},
        Refusal{"OutputNameTooLong", [](ImportRequest& r) { r.outputName = "ABCDEFGHIJKLMNO"; }, nullptr,
                "The series name ABCDEFGHIJKLMNO is longer than 14 characters."},
        Refusal{"NoSeries", [](ImportRequest& r) { for (auto& s : r.series) s.ticked = false; }, nullptr,
                problemset::seriesRangeMessage(0)},
        Refusal{"MoreThanTheMainWindowOpens",
                [](ImportRequest& r) {
                    r.series.clear();
                    // The names S0 to S150 are all different, so the duplicate check has nothing
                    // to refuse. All the series point at row 0, which keeps them within the three
                    // rows of kThree.
                    for (int d = 0; d < 151; ++d) r.series.push_back({QStringLiteral("S%1").arg(d), true, 0});
                    // S-2 went with the clear, so the output series has to be chosen from the new
                    // names.
                    r.outputSeries = "S0";
                },
                nullptr, problemset::seriesRangeMessage(151)},
        Refusal{"EmptyFolder", [](ImportRequest& r) { r.directory = "  "; }, nullptr,
                "Please choose the folder for the files of the single series."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST(SeriesNames, LongAndIllegalNamesAreMadeLegalAndFlagged) {
    struct Case {
        QString in, out;
        bool tooLong, illegal;
    };
    // Each illegal character becomes one underscore, so "]*" gives two and the length stays the
    // same. A long name is cut to its first 14 characters, and one of exactly 14 passes unchanged
    // with neither flag set.
    for (const Case& c : {Case{"Sales 2001.A", "Sales_2001_A", false, true},
                          Case{"AVeryLongSeriesName", "AVeryLongSerie", true, false},
                          Case{"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN", false, false},
                          Case{"a[b]*c?", "a_b__c_", false, true}}) {
        // CheckSeriesName rewrites the name in place, so it works on a copy and the original is
        // left for the failure messages.
        QString name = c.in;
        bool tooLong = false, illegal = false;
        CheckSeriesName(name, tooLong, illegal);
        EXPECT_EQ(name, c.out);
        EXPECT_EQ(tooLong, c.tooLong) << c.in.toStdString();
        EXPECT_EQ(illegal, c.illegal) << c.in.toStdString();
    }
}

}  // namespace
