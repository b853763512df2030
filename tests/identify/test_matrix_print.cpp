// The print of the working data matrix into the run log.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/matrix_print.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// Two observations and one forecast row of a dummy, a price and the output.
class MatrixPrint : public ::testing::Test {
protected:
    // The series table and the run settings are globals that outlive a test, so the five values
    // changed here are saved first. TearDown reads them back by index, so the order of this list
    // and of its assignments must stay the same.
    void SetUp() override {
        saved_ = {SER.NSERIE, SER.NOB, ENT.NF, ENT.NPASS, TRC.LUTRC};
        TRC.LUTRC = 0;  // the run log then holds the print alone, without trace lines
        ENT.NF = 1;
        ENT.NPASS = 0;
        setSeries({"FIXED_EFF_N1", "PRICE", "SALES"}, {TYPE_SUPPLIED, TYPE_SUPPLIED, TYPE_PROJECTED});
        SER.NOB = 2;
        // The 777 stands in the output's forecast row and must not appear in the print: the
        // expected row 3 has a blank slot there.
        const double rows[3][3] = {{1, 2.5, 100}, {0, 3.25, 120}, {1, 4.0, 777}};
        for (std::size_t i = 1; i <= 3; ++i)
            for (std::size_t k = 1; k <= 3; ++k) SER.XVAL(i, k) = rows[i - 1][k - 1];
        SER.XVAL(1, 151) = 0.25;
        // The negative value shows how the fourth printed number is formed: 120 + (-1.25) =
        // 118.75, printed as 119. Row 1 alone could not tell a sum from a difference, since 100.25
        // and 99.75 both print as 100.
        SER.XVAL(2, 151) = -1.25;
        SER.XVAL(3, 151) = 555;  // not printed on a forecast row
        SER.XVAL(3, 152) = 130;
    }
    void TearDown() override {
        SER.NSERIE = saved_[0];
        SER.NOB = saved_[1];
        ENT.NF = saved_[2];
        ENT.NPASS = saved_[3];
        TRC.LUTRC = saved_[4];
    }
    void setSeries(const std::vector<std::string>& names, const std::vector<int>& types) {
        SER.NSERIE = static_cast<int>(names.size());
        for (std::size_t k = 1; k <= names.size(); ++k) {
            SER.SERNAM(k) = text::fixed(names[k - 1], NAME_LENGTH);
            SER.ITYP(k) = types[k - 1];
        }
    }
    std::vector<std::string> printed(int tag) {
        // Several calls in one test share the file name, so the old file goes first and the lines
        // returned come from this call alone.
        std::filesystem::remove(folder_.file("VELTRIX.TXT"));
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        MATRIX("RULE", tag);
        io::close(LU_RUNLOG);
        return vxtest::readLines(folder_.file("VELTRIX.TXT"));
    }

private:
    std::array<int, 5> saved_{};
    vxtest::RunFolder folder_;
};

// A printed number takes 10 columns and this gap fills it to 15, the width of the empty slot
// below.
const std::string kGap(5, ' ');
const std::string kEmptySlot(15, ' ');

}  // namespace

TEST_F(MatrixPrint, HeadingNamesAndRows) {
    const std::vector<std::string> expected = {
        "",
        "RULE     SALES                 ",
        "",
        "FIXED_EFF_N1          ",
        "PRICE                 ",
        "SALES                 ",
        "",
        "   1      1.  2.50    " + kGap + "  100.    " + kGap + " 0.250    " + kGap + "  100.    " + kGap,
        "   2      0.  3.25    " + kGap + "  120.    " + kGap + " -1.25    " + kGap + "  119.    " + kGap,
        "*  3      1.  4.00    " + kGap + kEmptySlot + kEmptySlot + "  130.    " + kGap,
    };
    EXPECT_EQ(printed(888), expected);
}

TEST_F(MatrixPrint, OtherTagsAndLaterPassesPrintNothing) {
    EXPECT_TRUE(printed(10).empty());
    ENT.NPASS = 1;
    EXPECT_FALSE(printed(888).empty());
    ENT.NPASS = 2;
    EXPECT_TRUE(printed(888).empty());
}

// 37 wide series and the two slots end in column 590; with 38 the rows would
// end in column 605 and are left out, the heading and the names still printed.
TEST_F(MatrixPrint, RowsLongerThanSixHundredColumnsAreLeftOut) {
    // Each series here takes a full slot: 5 + (37 + 2) x 15 = 590, and 5 + (38 + 2) x 15 = 605.
    for (auto [series, rowsPrinted, length] : {std::tuple{37, true, 590u}, std::tuple{38, false, 0u}}) {
        std::vector<std::string> names;
        for (int k = 1; k <= series; ++k) names.push_back("X" + std::to_string(k));
        setSeries(names, std::vector<int>(static_cast<std::size_t>(series), TYPE_SUPPLIED));
        const std::vector<std::string> lines = printed(888);
        // Blank, title and blank lines, one line per name, then a blank; this is also the index of
        // the first data row.
        const std::size_t heading = 3 + static_cast<std::size_t>(series) + 1;
        ASSERT_EQ(lines.size(), heading + (rowsPrinted ? 3u : 0u)) << series << " series";
        if (rowsPrinted) {
            EXPECT_EQ(lines[heading].size(), length);
        }
    }
}
