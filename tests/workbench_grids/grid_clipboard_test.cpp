// The clipboard text of the data grids and the checks a paste passes
// before it writes anything.
#include <gtest/gtest.h>

#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "workbench/grids/grid_clipboard.h"
#include "workbench/grids/grid_formats.h"

namespace {

constexpr double kMax = 99999999999.0;

// Four rows of three series; the third is locked, as a computed series is.
class GridClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::qtApp();
        grid = std::make_unique<SpreadGrid>();
        grid->setMaxCols(3);
        grid->setMaxRows(4);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 4; ++r) grid->setCellText(c, r, QString::number(10 * c + r));
        lockColumn(*grid, 3);
    }
    std::unique_ptr<SpreadGrid> grid;  // made once the application exists
};

TEST_F(GridClipboard, ClipboardTextSplitsIntoRowsOfCells) {
    const struct {
        QString text;
        std::vector<QStringList> rows;
    } cases[] = {
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},  // no line end after the last row
        {"5\r", {{"5"}}},
        {"", {}},
        {"1\t\t3\r\n", {{"1", "", "3"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(clipboardRows(c.text), c.rows) << c.text.toStdString();
}

TEST_F(GridClipboard, ACopiedBlockPastesBackAsItWas) {
    const QString text = blockText(*grid, 1, 2, 2, 3);
    EXPECT_EQ(text, "12\t22\r\n13\t23\r\n");
    const std::vector<QStringList> rows = clipboardRows(text);
    ASSERT_TRUE(pasteRefusal(*grid, rows, 1, 1, 2, kMax).isEmpty());
    pasteRows(*grid, rows, 1, 1);
    EXPECT_EQ(blockText(*grid, 1, 1, 2, 4), "12\t22\r\n13\t23\r\n13\t23\r\n14\t24\r\n");
}

TEST_F(GridClipboard, APasteThatDoesNotFitOrIsNoNumberIsRefused) {
    const struct {
        QString text;
        int col, row, lastCol;
        const char* says;  // empty: the paste goes ahead
    } cases[] = {
        {"1\t2\r\n3\t4\r\n", 1, 3, 2, ""},                 // the block ends on the last row and column
        {"1\t2\r\n3\t4\r\n", 1, 4, 2, "room for 1 rows and 2 columns"},
        {"1\t2\t3\r\n", 1, 1, 2, "of 1 rows and 3 columns"},
        {"1\t2\r\n", 2, 1, 3, "locked cells of"},          // reaches the locked third column
        {"1\tx\r\n", 1, 1, 2, "\"x\""},
        {"-99999999999\r\n", 1, 1, 2, ""},
        {"100000000000\r\n", 1, 1, 2, "is not a number from -99999999999 to 99999999999"},
        {"1,5\r\n", 1, 1, 2, "\"1,5\""},
        {"", 1, 1, 2, "holds no values"},
        {"1\r\n", 0, 1, 2, "room for 4 rows and 0 columns"},  // the label column takes no values
    };
    for (const auto& c : cases) {
        const QString why = pasteRefusal(*grid, clipboardRows(c.text), c.col, c.row, c.lastCol, kMax);
        if (*c.says == '\0')
            EXPECT_TRUE(why.isEmpty()) << c.text.toStdString() << ": " << why.toStdString();
        else
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.says))) << c.text.toStdString() << ": " << why.toStdString();
    }
    grid->setColumnHidden(2, true);
    EXPECT_TRUE(pasteRefusal(*grid, clipboardRows("1\t2"), 1, 1, 2, kMax).contains("hidden column"));
}

}  // namespace
