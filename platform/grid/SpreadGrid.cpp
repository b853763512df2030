/*
 * Wraps a QTableWidget in a grid counted from 0, where row 0 and column 0 are the table's headers,
 * so value cell (c, r) is table item (r - 1, c - 1). A cell without an item counts as empty with
 * default settings, and itemForWrite makes the item on the first write. The item carries the text
 * and the CellFormat, which changeFormats edits and the delegate reads to paint and to check
 * entries. The cell settings work on the active cell or block, so the position has to be set
 * before them.
 */
#include "platform/grid/SpreadGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/grid/cell_text.h"
#include "platform/grid/color_value.h"
#include "platform/grid/grid_delegate.h"

namespace {

// Room beside a column's text, in pixels.
constexpr int kCellPadding = 8;
// Width of a column no caller has sized, in characters.
constexpr double kDefaultColWidth = 9;

// Only lock and protect together bar editing; either flag alone leaves a number or text cell
// editable.
Qt::ItemFlags flagsFor(const CellFormat& format) {
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!format.locked() && format.type != CELL_LABEL) flags |= Qt::ItemIsEditable;
    return flags;
}

QTableWidgetItem* newItem() {
    auto* item = new QTableWidgetItem;
    item->setData(kCellFormatRole, QVariant::fromValue(CellFormat{}));
    item->setFlags(flagsFor(CellFormat{}));
    return item;
}

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)), corner_(newItem()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setFocusProxy(table_);

    table_->setItemDelegate(new SpreadGridDelegate(*this));
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setColumnCount(0);
    table_->setRowCount(0);
    // The row labels line up by their blanks: a fixed-pitch font.
    QHeaderView* labels = table_->verticalHeader();
    labels->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    labels->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labels->setSectionResizeMode(QHeaderView::Fixed);
    labels->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);

    // The corner button is a child the table makes for itself, so it has to be searched for. It
    // may be null, which refreshCorner allows for.
    cornerButton_ = table_->findChild<QAbstractButton*>();
    if (cornerButton_) cornerButton_->installEventFilter(this);

    // Table indexes start at 0 without the headers, hence the + 1: the first value cell arrives as
    // (1, 1), its header as (1, 0).
    connect(table_, &QTableWidget::cellClicked, this, [this](int r, int c) { emit clicked(c + 1, r + 1); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { emit clicked(c + 1, 0); });
    connect(labels, &QHeaderView::sectionClicked, this, [this](int r) { emit clicked(0, r + 1); });
    widths_.assign(1, -1);
}

// The corner item is never handed to the table, which owns the other items, so it is deleted here.
SpreadGrid::~SpreadGrid() { delete corner_; }

// ---- size

int SpreadGrid::MaxCols() const { return table_->columnCount(); }

void SpreadGrid::setMaxCols(int count) {
    count = std::max(count, 0);
    const int before = MaxCols();
    // The table and widths_ both need their new size before applyColWidth, which checks the column
    // against MaxCols and reads its width. Going from 2 to 4 columns grows widths_ from 3 to 5
    // entries, entry 0 being the label column, and sizes columns 3 and 4. Lowering the count drops
    // widths, so columns added again later start at the default.
    table_->setColumnCount(count);
    widths_.resize(static_cast<size_t>(count) + 1, -1);
    for (int c = before + 1; c <= count; ++c) applyColWidth(c);
}

int SpreadGrid::MaxRows() const { return table_->rowCount(); }

void SpreadGrid::setMaxRows(int count) { table_->setRowCount(std::max(count, 0)); }

void SpreadGrid::setBlock(int col, int row, int col2, int row2) {
    col_ = col;
    row_ = row;
    col2_ = col2;
    row2_ = row2;
}

// ---- cells

bool SpreadGrid::contains(int col, int row) const {
    return col >= 0 && row >= 0 && col <= MaxCols() && row <= MaxRows();
}

QTableWidgetItem* SpreadGrid::item(int col, int row) const {
    if (!contains(col, row)) return nullptr;
    // Tested before the headers, where column or row 0 would otherwise become index -1.
    if (col == 0 && row == 0) return corner_;
    if (row == 0) return table_->horizontalHeaderItem(col - 1);
    if (col == 0) return table_->verticalHeaderItem(row - 1);
    return table_->item(row - 1, col - 1);
}

// Null only for a cell outside the grid. The table takes ownership of an item made here.
QTableWidgetItem* SpreadGrid::itemForWrite(int col, int row) {
    if (!contains(col, row)) return nullptr;
    if (QTableWidgetItem* existing = item(col, row)) return existing;
    QTableWidgetItem* made = newItem();
    if (row == 0)
        table_->setHorizontalHeaderItem(col - 1, made);
    else if (col == 0)
        table_->setVerticalHeaderItem(row - 1, made);
    else
        table_->setItem(row - 1, col - 1, made);
    return made;
}

QString SpreadGrid::cellText(int col, int row) const {
    const QTableWidgetItem* cell = item(col, row);
    return cell ? cell->text() : QString();
}

void SpreadGrid::setCellText(int col, int row, const QString& text) {
    QTableWidgetItem* cell = itemForWrite(col, row);
    if (!cell) return;
    cell->setText(text);
    // A table item reports its change to the view by itself; the corner item belongs to no table,
    // so its button is repainted from here.
    if (cell == corner_) refreshCorner();
}

double SpreadGrid::cellValue(int col, int row) const {
    double value = 0;
    return readCellNumber(cellText(col, row), value) ? value : 0;
}

void SpreadGrid::setCellValue(int col, int row, double value) { setCellText(col, row, cellNumberText(value)); }

bool SpreadGrid::isColumnHidden(int col) const {
    if (col == 0) return table_->verticalHeader()->isHidden();
    return col >= 1 && col <= MaxCols() && table_->isColumnHidden(col - 1);
}

void SpreadGrid::setColumnHidden(int col, bool hidden) {
    if (col == 0)
        table_->verticalHeader()->setHidden(hidden);
    else if (col >= 1 && col <= MaxCols())
        table_->setColumnHidden(col - 1, hidden);
}

// ---- formats

CellFormat SpreadGrid::cellFormat(int col, int row) const {
    const QTableWidgetItem* cell = item(col, row);
    if (!cell) return {};
    const QVariant format = cell->data(kCellFormatRole);
    // An item the table makes itself, as when a person types into an empty cell, carries no format
    // and reads as the default.
    return format.isValid() ? format.value<CellFormat>() : CellFormat{};
}

// The header views paint their items without the delegate, so the colour has to sit on the item
// itself. The empty QVariant takes an earlier colour off again.
void SpreadGrid::applyHeaderLook(QTableWidgetItem& cell, const CellFormat& format) const {
    if (format.backColor >= 0)
        cell.setBackground(colorOfValue(format.backColor));
    else
        cell.setData(Qt::BackgroundRole, QVariant());
}

// Changes a copy of each addressed cell's format and stores it back, making items where there are
// none. The block's ends may come in either order, and what lies beyond the grid is cut off: with
// 4 columns, col_ 6 and col2_ 3 give columns 3 to 4. Without block mode, an active cell outside
// the grid leaves an empty range and nothing changes.
template <typename Change>
void SpreadGrid::changeFormats(Change change) {
    int c1 = col_, c2 = col_, r1 = row_, r2 = row_;
    if (blockMode_) {
        c1 = std::min(col_, col2_);
        c2 = std::max(col_, col2_);
        r1 = std::min(row_, row2_);
        r2 = std::max(row_, row2_);
    }
    c1 = std::max(c1, 0);
    r1 = std::max(r1, 0);
    c2 = std::min(c2, MaxCols());
    r2 = std::min(r2, MaxRows());
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            QTableWidgetItem* cell = itemForWrite(c, r);
            CellFormat format = cellFormat(c, r);
            change(format);
            cell->setData(kCellFormatRole, QVariant::fromValue(format));
            // For value cells the flags must follow the format, since the view goes by them when
            // it decides whether editing may start.
            if (c == 0 || r == 0)
                applyHeaderLook(*cell, format);
            else if (cell->flags() != flagsFor(format))
                cell->setFlags(flagsFor(format));
        }
    }
    if (c1 == 0 && r1 == 0) refreshCorner();
}

void SpreadGrid::setCellType(int type) {
    changeFormats([type](CellFormat& f) { f.type = static_cast<int8_t>(type); });
}

void SpreadGrid::setAlignment(int alignment) {
    changeFormats([alignment](CellFormat& f) { f.alignment = static_cast<int8_t>(alignment); });
}

void SpreadGrid::setDecimals(int decimals) {
    changeFormats([decimals](CellFormat& f) { f.decimals = static_cast<int16_t>(decimals); });
}

void SpreadGrid::setMaximum(double maximum) {
    changeFormats([maximum](CellFormat& f) { f.maximum = maximum; });
}

void SpreadGrid::setBackColor(int colorValue) {
    changeFormats([colorValue](CellFormat& f) { f.backColor = colorValue; });
}

void SpreadGrid::setFormatted(int mark) {
    changeFormats([mark](CellFormat& f) { f.formatted = mark; });
}

void SpreadGrid::setLock(bool on) {
    changeFormats([on](CellFormat& f) { f.lock = on; });
}

void SpreadGrid::setProtect(bool on) {
    changeFormats([on](CellFormat& f) { f.protect = on; });
}

// Borrows the active cell to reuse changeFormats, then puts it back. Block mode has to be off
// meanwhile, or the format would spread to (col2_, row2_).
void SpreadGrid::setCellFormat(int col, int row, const CellFormat& format) {
    const int keepCol = col_, keepRow = row_;
    const bool keepBlock = blockMode_;
    col_ = col;
    row_ = row;
    blockMode_ = false;
    changeFormats([&format](CellFormat& f) { f = format; });
    col_ = keepCol;
    row_ = keepRow;
    blockMode_ = keepBlock;
}

// The delegate looks this colour up while painting, so no item changes and the view has to be told
// to repaint.
void SpreadGrid::setLockBackColor(int colorValue) {
    lockBackColor_ = colorValue;
    table_->viewport()->update();
}

void SpreadGrid::setLockForeColor(int colorValue) {
    lockForeColor_ = colorValue;
    table_->viewport()->update();
}

// ---- widths

double SpreadGrid::charWidth() const { return std::max(1.0, QFontMetricsF(table_->font()).averageCharWidth()); }

double SpreadGrid::colWidth(int col) const {
    if (col < 0 || col > MaxCols()) return 0;
    const double chars = widths_[static_cast<size_t>(col)];
    return chars >= 0 ? chars : kDefaultColWidth;
}

void SpreadGrid::setColWidth(int col, double chars) {
    if (col < 0 || col > MaxCols()) return;
    // A negative entry would read as unset and bring back the default of 9 characters, so it is
    // stored as 0.
    widths_[static_cast<size_t>(col)] = std::max(chars, 0.0);
    applyColWidth(col);
}

void SpreadGrid::applyColWidth(int col) {
    // With characters 7 pixels wide on average, the default 9 give 63 + 8 = 71 pixels.
    const int pixels = static_cast<int>(std::lround(colWidth(col) * charWidth())) + kCellPadding;
    if (col == 0)
        table_->verticalHeader()->setFixedWidth(pixels);
    else
        table_->setColumnWidth(col - 1, pixels);
}

double SpreadGrid::textWidth(int col) const {
    if (col < 0 || col > MaxCols()) return 0;
    const QFontMetricsF body(table_->font());
    const QFontMetricsF header(col == 0 ? table_->verticalHeader()->font() : table_->horizontalHeader()->font());
    double widest = 0;
    for (int r = 0; r <= MaxRows(); ++r) {
        const QTableWidgetItem* cell = item(col, r);
        if (!cell) continue;
        // Measured as painted, with the decimal places, not as stored.
        const QString shown = shownCellText(cell->text(), cellFormat(col, r));
        const QFontMetricsF& metrics = (r == 0 || col == 0) ? header : body;
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    // Rounded up so the text fits: 50 pixels at 7 a character are 7.14 and give 8. charWidth is at
    // least 1, so this never divides by zero.
    return std::ceil(widest / charWidth());
}

void SpreadGrid::fitColWidths(int first, int last) {
    for (int c = std::max(first, 0); c <= std::min(last, MaxCols()); ++c) setColWidth(c, textWidth(c));
}

// ---- actions

void SpreadGrid::insertColumn() {
    const int count = MaxCols();
    if (col_ < 1 || col_ > count) return;
    // The table is one column too wide until the former last one goes. With 4 columns and col_ 2,
    // the new column takes index 1 and the old fourth, now at index 4, is removed. widths_ makes
    // the same move, and its -1 gives the new column the default width.
    table_->insertColumn(col_ - 1);
    table_->removeColumn(count);
    widths_.insert(widths_.begin() + col_, -1.0);
    widths_.pop_back();
    applyColWidth(col_);
}

void SpreadGrid::deleteColumn() {
    if (col_ < 1 || col_ > MaxCols()) return;
    table_->removeColumn(col_ - 1);
    // Keeps the widths in step with the columns. col_ stays, so after the last column is deleted
    // the active cell lies outside the grid.
    widths_.erase(widths_.begin() + col_);
}

void SpreadGrid::clearColumn() {
    if (col_ < 0 || col_ > MaxCols()) return;
    for (int r = 0; r <= MaxRows(); ++r) {
        QTableWidgetItem* cell = item(col_, r);
        if (!cell) continue;
        cell->setText(QString());
        cell->setData(kCellFormatRole, QVariant::fromValue(CellFormat{}));
        if (col_ == 0 || r == 0)
            applyHeaderLook(*cell, CellFormat{});
        else
            cell->setFlags(flagsFor(CellFormat{}));
    }
    if (col_ == 0) refreshCorner();
}

// Headers and labels cannot be the current cell, so (0, 0) leads to column 1, row 1, while col_
// and row_ keep their values. The early return also keeps std::clamp from getting an upper bound
// below its lower one.
void SpreadGrid::activateCell() {
    if (MaxCols() < 1 || MaxRows() < 1) return;
    const int c = std::clamp(col_, 1, MaxCols());
    const int r = std::clamp(row_, 1, MaxRows());
    table_->setCurrentCell(r - 1, c - 1);
    table_->scrollTo(table_->model()->index(r - 1, c - 1),
                     position_ == 0 ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

int SpreadGrid::currentCol() const { return table_->currentColumn() + 1; }

// redraw_ records what the caller asked for; the table's own flag may come back on sooner, through
// the queued call below.
void SpreadGrid::setRedraw(bool on) {
    redraw_ = on;
    table_->setUpdatesEnabled(on);
    if (on) {
        table_->viewport()->update();
        return;
    }
    // Repainting waits only for the batch that runs now: once events run
    // again (a menu, a dialog, or a flow that never switched it back on) the
    // grid paints its cells instead of leaving its area blank.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Already on if the caller ended the batch before events ran. With this as its
            // context, the call is dropped by Qt if the grid is destroyed first.
            if (table_->updatesEnabled()) return;
            table_->setUpdatesEnabled(true);
            table_->viewport()->update();
        },
        Qt::QueuedConnection);
}

// ---- the corner cell, drawn on the table's corner button

void SpreadGrid::refreshCorner() {
    if (cornerButton_) cornerButton_->update();
}

// Takes over only the corner button's painting; returning true keeps the button from drawing
// itself over the text.
bool SpreadGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cornerButton_ || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
    QPainter painter(cornerButton_);
    QStyleOptionHeader option;
    option.initFrom(cornerButton_);
    option.rect = cornerButton_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = corner_->text();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const CellFormat format = cellFormat(0, 0);
    if (format.backColor >= 0) option.palette.setColor(QPalette::Button, colorOfValue(format.backColor));
    // The font of the row labels, so the corner text matches the labels below it.
    painter.setFont(table_->verticalHeader()->font());
    cornerButton_->style()->drawControl(QStyle::CE_Header, &option, &painter, cornerButton_);
    return true;
}
