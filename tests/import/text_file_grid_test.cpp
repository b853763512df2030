// A comma-delimited text file of numbers read into the historical grid.
#include <QAction>

#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using TextFileGrid = vxtest::WorkbenchTest;

// Each case pairs a file's text with the state it must leave behind. A result of -1 goes with a
// loaded file and 0 with a refused one.
struct TextCase {
    const char* what;
    std::string text;
    int16_t result;
    int rows;         // the grid keeps; -1 as it was
    QString message;  // the box shown, empty for none
};

const QString kTooMany =
    "The file holds more than the 10000 observations a problem set may hold; the file will not be loaded.";

// One number per CRLF line, so count is also the number of records. The values run from 1 and wrap
// at 97: record 97 holds 0 and record 98 holds 1.
std::string records(int count) {
    std::string text;
    for (int r = 1; r <= count; ++r) text += std::to_string(r % 97) + "\r\n";
    return text;
}

TEST_F(TextFileGrid, NumbersFillTheGridAndABlankOrATextStopsIt) {
    const TextCase cases[] = {
        {"three per line", "1,2,3\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n", -1, 4, {}},
        {"blank in record 5", "1\r\n2\r\n3\r\n4\r\n\r\n6\r\n", 0, 5,
         "A blank has been detected in the data, the file will not be loaded."},
        {"text in record 2", "1,2\r\n3,x\r\n", 0, 2, "Input file is not in the correct format"},
        // Past a 16-bit count: refused whole, not loaded as -4,464 or 4,464 rows.
        {"70,000 records", records(70000), 0, -1,
         kTooMany},
        {"one record past the limit", records(10001), 0, -1,
         kTooMany},
    };
    // A refusal in mid-file keeps the rows reached so far, the bad one included: a blank in record
    // 5 leaves 5 rows. A file over the limit leaves the row count untouched.
    for (const TextCase& c : cases) {
        const QString path = appPath("numbers.txt");
        vxtest::writeFile(path.toStdString(), c.text);
        forms::ScriptedReplies replies;
        frmtamberly w;
        w.Form_Load();
        wbData().iBeginYear = 1990;
        wbData().iBeginPeriod = 1;
        wbData().iSeasonality = 12;
        wbData().sDataName = "SALES";
        clFileInfo file;
        file.parsepath(path);
        // Read before the load, because the over-limit cases compare against it.
        const int before = w.fpSpread1->MaxRows();
        EXPECT_EQ(w.LoadTextFileintoGrid(file), c.result) << c.what;
        EXPECT_EQ(w.fpSpread1->MaxRows(), c.rows < 0 ? before : c.rows) << c.what;
        const auto boxes = replies.shown(forms::DialogKind::Message);
        // Only the first case has no message, so the figures below belong to its four records of
        // three numbers.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.empty()) << c.what;
            // Three grid columns, yet the set counts one series.
            EXPECT_EQ(w.fpSpread1->MaxCols(), 3);
            EXPECT_EQ(vxmain().objSeriesProperties().NumberOfSeries(), 1);
            EXPECT_EQ(vxmain().objSeriesProperties().NumberOfForecasts, 36);
            // Column comes first, then row: column 3 of row 4 is the 12 that ends the last record.
            // Row 2 is labelled 1990/2 because the set begins at 1990/1.
            EXPECT_EQ(w.fpSpread1->cellValue(3, 4), 12);
            EXPECT_EQ(w.fpSpread1->cellText(0, 2), "1990/2");
            EXPECT_EQ(w.fpSpread1->cellText(1, 0), "SALES");
            EXPECT_TRUE(w.bDataLoaded);
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].title, "Veltrix Load Text file");
            EXPECT_FALSE(w.bDataLoaded);
        }
        w.close();
    }
}

}  // namespace
