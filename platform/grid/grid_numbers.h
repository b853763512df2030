// The numbers by which the programs set and read the settings of a
// spreadsheet grid (SpreadGrid::setDispatch / dispatch). Row 0 of a grid
// holds the column headers, column 0 the row labels.
#pragma once

enum GridProperty : int {
    GP_ACTION = 1,              // write only: runs a GridAction
    GP_CURRENT_COL = 2,         // read only: column of the cell the person is on
    GP_FLAG_6 = 6,              // a switch the data grid is given; kept
    GP_BLOCK_MODE = 12,         // while true, cell settings apply to the whole block
    GP_ALIGNMENT = 18,          // GridAlignment of the cells
    GP_COL = 22,                // active column
    GP_COL2 = 23,               // last column of the block that starts at the active cell
    GP_COL_HIDDEN = 25,         // hidden flag of the active column
    GP_FLAG_47 = 47,            // switches the result grids are given; kept
    GP_FLAG_48 = 48,
    GP_LOCK = 64,               // lock flag of the cells
    GP_LOCK_BACK_COLOR = 65,    // back colour of locked cells (whole grid)
    GP_LOCK_FORE_COLOR = 66,    // text colour of locked cells (whole grid)
    GP_MAX_COLS = 67,           // number of columns
    GP_MAX_ROWS = 68,           // number of rows
    GP_POSITION = 77,           // where the active-cell action scrolls the cell to (0: top left)
    GP_PROTECT = 97,            // protection flag of the cells
    GP_REDRAW = 98,             // false while a batch of changes is made
    GP_ROW = 102,               // active row
    GP_ROW2 = 103,              // last row of the block
    GP_DECIMALS = 162,          // decimal places of numeric cells
    GP_MAXIMUM = 163,           // largest value of numeric cells
    GP_CELL_TYPE = 168,         // GridCellType of the cells
    GP_FORMATTED = 215,         // mark of a formatted block; kept
    GP_COL_WIDTH = 217,         // width of a column in characters, indexed by column
    GP_TEXT_WIDTH = 218,        // read only: width the texts of a column need, indexed by column
    GP_BACK_COLOR = -501,       // back colour of the cells
    GP_TEXT = -517,             // text of the active cell
};

// Values of GP_ACTION.
enum GridAction : int {
    GA_ACTIVE_CELL = 0,  // makes the active cell the current cell of the control
    GA_CLEAR_COL = 3,    // clears the active column
    GA_INSERT_COL = 6,   // inserts an empty column at the active column; the count stays
};
