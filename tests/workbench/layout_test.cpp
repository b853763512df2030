/*
 * Checks the layout arithmetic of the tab strip and the matching of command-line switches as plain
 * function calls, without creating a window. Each layout test passes sizes in and compares the
 * returned boxes with figures built from the same sizes, so an expected value such as 8000 - 400 -
 * 200 shows which parts it is made of. The switch test runs a table of argument lists through
 * hasSwitch.
 */
#include <gtest/gtest.h>

#include "workbench/startup/command_line.h"
#include "workbench/tabs/tab_layout.h"

namespace {

using layout::Strip;

// ---------------------------------------------------------------------------
// The tab strip in the window

TEST(TabLayout, TheStripFollowsTheToolbarAndTheStatusBar) {
    struct Case {
        // An empty optional means that the bar is absent. The toolbar changes the fixed margins as
        // well as the top: without it 1050 comes off the height and 375 off the width, with it 850
        // and 300.
        std::optional<double> toolbar, status;
        double top, height, width;
    };
    // The window is 12000 by 9000. In the second row a toolbar of 630 puts the strip at 630 + 100
    // = 730 and leaves a height of 7520; a status bar of 300 only shortens the strip.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 100, 9000 - 1050, 12000 - 375},
        {630, std::nullopt, 730, 9000 - 850 - 630, 12000 - 300},
        {std::nullopt, 300, 100, 9000 - 300 - 1050, 12000 - 375},
        {630, 299.6, 730, 9000 - 300 - 850 - 630, 12000 - 300},  // the status bar's height is rounded
    };
    for (const Case& c : cases) {
        const layout::StripFrame f = layout::stripFrame(12000, 9000, c.toolbar, c.status);
        EXPECT_DOUBLE_EQ(f.top, c.top);
        EXPECT_DOUBLE_EQ(f.height, c.height);
        EXPECT_DOUBLE_EQ(f.width, c.width);
    }
}

// ---------------------------------------------------------------------------
// Work areas: one row of captions gives the rules' own places; more rows
// move every area under them

TEST(TabLayout, AreasStandUnderTheRowsOfCaptions) {
    // The strip is 10000 wide and 8000 high, with one caption row of 400. Areas start at 400 + 100
    // = 500, and the data grid ends at 500 + 7500 = 8000, the strip's bottom edge.
    const Strip one{10000, 8000, 400, 1};
    const layout::Box page = layout::fullPage(one);
    EXPECT_DOUBLE_EQ(page.width, 9800);
    EXPECT_DOUBLE_EQ(page.height, 8000 - 400 - 200);
    EXPECT_DOUBLE_EQ(page.top, 500);
    const layout::Box grid = layout::dataGrid(one, 3600);
    EXPECT_DOUBLE_EQ(grid.top, 500);
    EXPECT_DOUBLE_EQ(grid.height, 7500);
    EXPECT_DOUBLE_EQ(grid.width, 9900 - 4000);

    // The second row pushes the top down by 400, from 500 to 900, and the page gives up the same
    // 400 in height.
    const Strip two{10000, 8000, 400, 2};
    EXPECT_DOUBLE_EQ(layout::fullPage(two).top, 900);
    EXPECT_DOUBLE_EQ(layout::fullPage(two).height, 8000 - 800 - 200);
    const layout::Box lower = layout::dataGrid(two, 3600);
    EXPECT_DOUBLE_EQ(lower.top, 900);
    EXPECT_DOUBLE_EQ(lower.top + lower.height, grid.top + grid.height);  // the bottom stays
    const layout::ModelArea model = layout::modelArea(two);
    EXPECT_DOUBLE_EQ(model.frame.top, 850);
    EXPECT_DOUBLE_EQ(model.browser.height, model.frame.height - 50);
    EXPECT_DOUBLE_EQ(model.browser.width, model.frame.width - 200);
}

TEST(TabLayout, PanelAndQuickGraphFollowTheGrid) {
    const layout::Box grid{100, 500, 6000, 7000};
    const layout::Box panel = layout::propertiesPanel(grid);
    EXPECT_DOUBLE_EQ(panel.left, 6300);
    EXPECT_DOUBLE_EQ(panel.top, 500);
    EXPECT_DOUBLE_EQ(panel.height, 0.494 * 7000);
    // The quick graph takes its left edge and width from the panel, so the panel is given a width
    // of 3600 first. Its height of 3458 puts the graph at 500 + 3976.7 = 4476.7, ending near 7243,
    // above the grid's bottom at 7500.
    const layout::Box sized{panel.left, panel.top, 3600, panel.height};
    const layout::Box frame = layout::actualsFrame(grid, sized);
    EXPECT_DOUBLE_EQ(frame.left, 6300);
    EXPECT_DOUBLE_EQ(frame.top, 500 + 1.15 * panel.height);
    EXPECT_DOUBLE_EQ(frame.height, 0.8 * panel.height);
    EXPECT_DOUBLE_EQ(frame.width, 3600);

    // A hidden grid takes the panel off the page with it.
    const layout::Box hidden{-20000, 500, 6000, 7000};
    // The panel's left edge is the grid's right edge plus 200, here -20000 + 6000 + 200 = -13800.
    EXPECT_LT(layout::propertiesPanel(hidden).left, 0);

    const layout::Box inFrame{0, 0, 3600, 2800};
    const layout::ActualsGraph single = layout::actualsGraph(inFrame, 1, 315);
    EXPECT_DOUBLE_EQ(single.graph.height, 2800);
    EXPECT_FALSE(single.chooser);
    // From two series on, a chooser 315 high stands under the graph with a gap of 20: 2465 + 20 +
    // 315 fills the 2800 exactly.
    const layout::ActualsGraph several = layout::actualsGraph(inFrame, 2, 315);
    EXPECT_DOUBLE_EQ(several.graph.height, 2800 - 335);
    ASSERT_TRUE(several.chooser);
    EXPECT_DOUBLE_EQ(several.chooser->top, several.graph.height + 20);
    EXPECT_DOUBLE_EQ(several.chooser->width, 3600);
}

TEST(TabLayout, ResultGridsAndTheGraphLeaveRoomForTheirChoosers) {
    const Strip s{10000, 8000, 400, 2};
    const layout::ResultGrid r = layout::resultGrid(s, 315);
    EXPECT_DOUBLE_EQ(r.chooserTop, 870);
    EXPECT_DOUBLE_EQ(r.grid.top, 315 + 800 + 100);
    EXPECT_DOUBLE_EQ(r.grid.width, 9800);

    const layout::GraphArea plain = layout::graphArea(s, 315, std::nullopt);
    EXPECT_DOUBLE_EQ(plain.graph.width, 9775);
    EXPECT_DOUBLE_EQ(plain.graph.top, 315 + 800 + 100);
    EXPECT_DOUBLE_EQ(plain.controlsTop, 870);
    EXPECT_FALSE(plain.toolbar);
    // A toolbar of 420 takes the place of the 315 in the graph's top, which moves from 1215 to
    // 1320, and stands at 870, where the controls are without it.
    const layout::GraphArea withBar = layout::graphArea(s, 315, 420);
    EXPECT_DOUBLE_EQ(withBar.graph.top, 420 + 800 + 100);
    ASSERT_TRUE(withBar.toolbar);
    EXPECT_DOUBLE_EQ(withBar.toolbar->left, 100);
    EXPECT_DOUBLE_EQ(withBar.toolbar->top, 870);
    EXPECT_DOUBLE_EQ(withBar.graph.height, plain.graph.height - 420 + 10);
}

// ---------------------------------------------------------------------------
// Command-line switches: whole arguments in any case, never a path

TEST(CommandLine, SwitchesAreWholeArgumentsInAnyCase) {
    // Switches may be joined in one argument, as in "/NS/L", but every part must then be a switch:
    // "/ns/dev/files" gives none because of its last part, and "/LOG" does not count as "/L".
    const struct {
        QStringList arguments;
        bool log, noSplash, dev;
    } cases[] = {
        {{"/l", "/ns"}, true, true, false},
        {{"/NS/L"}, true, true, false},
        {{"/Dev"}, false, false, true},
        {{"/DBGX"}, false, false, false},
        {{"/LOG"}, false, false, false},
        {{"/Library/data/sales.asc"}, false, false, false},
        {{"/ns/dev/files"}, false, false, false},
        {{"/home/L"}, false, false, false},
        {{}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(hasSwitch(c.arguments, "/L"), c.log);
        EXPECT_EQ(hasSwitch(c.arguments, "/NS"), c.noSplash);
        EXPECT_EQ(hasSwitch(c.arguments, "/DEV"), c.dev);
    }
}

}  // namespace
