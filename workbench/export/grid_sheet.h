// A grid as a worksheet: the header row first, then every row with its
// label, the cells as the grid shows their text.
#pragma once

#include "platform/data/workbook.h"

class SpreadGrid;

data::Sheet sheetOfGrid(const SpreadGrid& grid);
