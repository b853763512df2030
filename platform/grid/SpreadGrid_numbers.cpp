// The grid's settings by number, each handed to the member that serves it.
#include <QVariant>

#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/grid_numbers.h"

namespace {

constexpr int ERR_READ_ONLY = 383;
constexpr int ERR_NO_SUCH_PROPERTY = 438;

// Marked noreturn, so the switches below can end a case with it and neither fall through nor
// return a value.
[[noreturn]] void raiseUnknown(int id) {
    throw forms::RuntimeError(ERR_NO_SUCH_PROPERTY,
                              QStringLiteral("Object doesn't support this property or method (%1)").arg(id));
}

[[noreturn]] void raiseReadOnly(int id) {
    throw forms::RuntimeError(ERR_READ_ONLY, QStringLiteral("Property is read-only (%1)").arg(id));
}

// Settings the grid keeps and gives back without acting on them.
bool isKept(int id) { return id == GP_FLAG_6 || id == GP_FLAG_47 || id == GP_FLAG_48; }

}  // namespace

// Many settings act on state left by earlier calls, so the order of calls matters: GP_COL 2,
// GP_ROW 3, then GP_TEXT writes into cell (2, 3). For a block, GP_COL2, GP_ROW2 and GP_BLOCK_MODE
// also come before the cell settings. A value that does not convert arrives as QVariant's
// fallback, 0, false or an empty text, and raises no error here. Only GP_COL_WIDTH uses index.
void SpreadGrid::setDispatch(int id, const QVariant& value, int index) {
    switch (id) {
    case GP_ACTION: doAction(value.toInt()); return;
    case GP_BLOCK_MODE: setBlockMode(value.toBool()); return;
    case GP_ALIGNMENT: setAlignment(value.toInt()); return;
    case GP_COL: setCol(value.toInt()); return;
    case GP_COL2: setCol2(value.toInt()); return;
    case GP_COL_HIDDEN: setColumnHidden(value.toBool()); return;
    case GP_LOCK: setLock(value.toBool()); return;
    case GP_LOCK_BACK_COLOR: setLockBackColor(value.toInt()); return;
    case GP_LOCK_FORE_COLOR: setLockForeColor(value.toInt()); return;
    case GP_MAX_COLS: setMaxCols(value.toInt()); return;
    case GP_MAX_ROWS: setMaxRows(value.toInt()); return;
    case GP_POSITION: setPosition(value.toInt()); return;
    case GP_PROTECT: setProtect(value.toBool()); return;
    case GP_REDRAW: setRedraw(value.toBool()); return;
    case GP_ROW: setRow(value.toInt()); return;
    case GP_ROW2: setRow2(value.toInt()); return;
    case GP_DECIMALS: setDecimals(value.toInt()); return;
    case GP_MAXIMUM: setMaximum(value.toDouble()); return;
    case GP_CELL_TYPE: setCellType(value.toInt()); return;
    case GP_FORMATTED: setFormatted(value.toInt()); return;
    case GP_COL_WIDTH: setColWidth(index, value.toDouble()); return;
    case GP_BACK_COLOR: setBackColor(value.toInt()); return;
    case GP_TEXT: setText(value.toString()); return;
    case GP_CURRENT_COL:
    case GP_TEXT_WIDTH: raiseReadOnly(id);
    default:
        if (!isKept(id)) raiseUnknown(id);
        // Stored unconverted, so it reads back with the type it was written with.
        kept_[id] = value;
    }
}

// Cell settings are read from the active cell even in block mode, where a write reaches the whole
// block. GP_ACTION has no case here, as an action leaves no value to read.
QVariant SpreadGrid::dispatch(int id, int index) const {
    switch (id) {
    case GP_CURRENT_COL: return currentCol();
    case GP_BLOCK_MODE: return blockMode();
    // The format stores this in a narrow integer type; callers get a plain int, as for the
    // decimals and the cell type.
    case GP_ALIGNMENT: return static_cast<int>(format().alignment);
    case GP_COL: return Col();
    case GP_COL2: return Col2();
    case GP_COL_HIDDEN: return columnHidden();
    case GP_LOCK: return format().lock;
    case GP_LOCK_BACK_COLOR: return lockBackColor();
    case GP_LOCK_FORE_COLOR: return lockForeColor();
    case GP_MAX_COLS: return MaxCols();
    case GP_MAX_ROWS: return MaxRows();
    case GP_POSITION: return position();
    case GP_PROTECT: return format().protect;
    case GP_REDRAW: return redraw();
    case GP_ROW: return Row();
    case GP_ROW2: return Row2();
    case GP_DECIMALS: return static_cast<int>(format().decimals);
    case GP_MAXIMUM: return format().maximum;
    case GP_CELL_TYPE: return static_cast<int>(format().type);
    case GP_FORMATTED: return format().formatted;
    case GP_COL_WIDTH: return colWidth(index);
    case GP_TEXT_WIDTH: return textWidth(index);
    case GP_BACK_COLOR: return format().backColor;
    case GP_TEXT: return Text();
    default: {
        if (!isKept(id)) raiseUnknown(id);
        const auto kept = kept_.find(id);
        // A kept setting that was never written reads as false. The lookup uses find because
        // operator[] would insert an entry, which a const member cannot do.
        return kept == kept_.end() ? QVariant(false) : kept->second;
    }
    }
}

// Each action works on the active cell, so GP_COL, and GP_ROW for GA_ACTIVE_CELL, have to be set
// first. An action number without a case raises an error and changes nothing.
void SpreadGrid::doAction(int action) {
    switch (action) {
    case GA_ACTIVE_CELL: activateCell(); return;
    case GA_CLEAR_COL: clearColumn(); return;
    case GA_INSERT_COL: insertColumn(); return;
    default:
        throw forms::RuntimeError(forms::ERR_INVALID_CALL,
                                  QStringLiteral("Invalid procedure call or argument (action %1)").arg(action));
    }
}
