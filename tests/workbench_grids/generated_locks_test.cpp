// The columns the program computes are locked again after the rows of a
// grid changed; the user's own series stay open.
#include <gtest/gtest.h>

#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "workbench/grids/generated_locks.h"

namespace {

TEST(GeneratedLocks, ComputedColumnsAndTheDateColumnAreLocked) {
    vxtest::qtApp();
    const struct {
        const char* header;
        bool locked;
    } columns[] = {
        {"SALES", false},        {"PRICE", false},       {"M_CHRISTMAS", true}, {" M_LABORDAY ", true},
        {"m_christmas", false},  {"G_WEEKDAY", true},    {"IIP12", true},       {"IILEVEL", true},
        {"IIS3", true},          {"IIT7", true},         {"M_MARDIGRAS", true}, {"DATE", true},
    };
    SpreadGrid grid;
    grid.setMaxCols(static_cast<int>(std::size(columns)));
    grid.setMaxRows(3);
    for (int c = 1; c <= grid.MaxCols(); ++c) grid.setCellText(c, 0, QString::fromLatin1(columns[c - 1].header));
    // Rows added after the first lock are locked by the next one.
    lockGeneratedSeries(grid);
    grid.setMaxRows(5);
    lockGeneratedSeries(grid);
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(grid.cellFormat(c, r).locked(), columns[c - 1].locked) << columns[c - 1].header << " row " << r;
        EXPECT_FALSE(grid.cellFormat(c, 0).locked()) << "headers stay open";
    }
    const int date = grid.MaxCols();
    EXPECT_EQ(grid.colWidth(date), 10);
    EXPECT_EQ(grid.cellFormat(date, 4).alignment, ALIGN_CENTRE);
    EXPECT_TRUE(grid.redraw());
}

TEST(GeneratedLocks, AGridWithoutColumnsIsLeftAsItWas) {
    vxtest::qtApp();
    SpreadGrid grid;
    lockGeneratedSeries(grid);
    EXPECT_EQ(grid.MaxCols(), 0);
    EXPECT_TRUE(grid.redraw());
}

}  // namespace
