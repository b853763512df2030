// How one cell of a spreadsheet grid shows and accepts its text.
#pragma once

#include <QMetaType>
#include <cstdint>

// Kinds of cell.
enum GridCellType : int8_t {
    CELL_LABEL = 0,   // a row label: shown as written, not editable
    CELL_NUMBER = 1,  // a numeric value: shown with its decimal places, accepts numbers only
    CELL_TEXT = 2,    // free text (header cells, dates)
};

// Horizontal placement of a cell's text.
enum GridAlignment : int8_t { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// The largest value a numeric cell accepts until a caller sets its own.
constexpr double kDefaultCellMaximum = 99999999999.0;

struct CellFormat {
    int8_t type = CELL_TEXT;                 // GridCellType
    int8_t alignment = ALIGN_LEFT;           // GridAlignment
    int16_t decimals = 2;                    // decimal places of a numeric cell
    double maximum = kDefaultCellMaximum;    // largest magnitude a person may enter in a numeric cell
    int32_t backColor = -1;                  // colour value (red + 256 green + 65536 blue); -1 the grid's own
    int32_t formatted = 0;                   // marks a formatted block; kept for the callers that read it
    bool lock = false;                       // lock flag
    bool protect = false;                    // protection flag; a cell with both flags is locked
    bool locked() const { return lock && protect; }
};

Q_DECLARE_METATYPE(CellFormat)
