/*
 * Paints value cells by their CellFormat and guards what a person types. The stored text is never
 * altered for display; only the style option gets the formatted one. Entries pass two checks: a
 * validator on the editor while typing, then setModelData, which stores the text or reports a
 * refusal through the grid's signals.
 */
#include "platform/grid/grid_delegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <cmath>

#include "platform/grid/SpreadGrid.h"
#include "platform/grid/cell_text.h"
#include "platform/grid/color_value.h"

namespace {

// A cell without a stored format yields a default CellFormat, matching SpreadGrid::cellFormat.
CellFormat formatOf(const QModelIndex& index) { return index.data(kCellFormatRole).value<CellFormat>(); }

Qt::Alignment alignmentOf(int alignment) {
    switch (alignment) {
    case ALIGN_CENTRE: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ALIGN_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

// The grid is also the parent, so it outlives the delegate's use of grid_.
SpreadGridDelegate::SpreadGridDelegate(SpreadGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void SpreadGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // Has to run first, as it fills in the text and colours that are replaced below.
    QStyledItemDelegate::initStyleOption(option, index);
    const CellFormat format = formatOf(index);
    option->text = shownCellText(option->text, format);
    option->displayAlignment = alignmentOf(format.alignment);
    // The grid's lock colour wins over the cell's own, but only on a locked cell and when it is
    // set.
    const int back = format.locked() && grid_.lockBackColor() >= 0 ? grid_.lockBackColor() : format.backColor;
    if (back >= 0) option->backgroundBrush = colorOfValue(back);
    if (format.locked() && grid_.lockForeColor() >= 0) {
        option->palette.setColor(QPalette::Text, colorOfValue(grid_.lockForeColor()));
        // Keeps the lock colour while the cell is selected.
        option->palette.setColor(QPalette::HighlightedText, colorOfValue(grid_.lockForeColor()));
    }
}

QWidget* SpreadGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && formatOf(index).type == CELL_NUMBER) {
        // Lets through what may still become a number while it is typed.
        static const QRegularExpression partialNumber(QStringLiteral(R"(\s*[-+]?\d*\.?\d*([eE][-+]?\d*)?\s*)"));
        line->setValidator(new QRegularExpressionValidator(partialNumber, line));
    }
    return editor;
}

void SpreadGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    const QString text = line->text();
    const CellFormat format = formatOf(index);
    if (format.type == CELL_NUMBER && !text.trimmed().isEmpty()) {
        double value = 0;
        // The validator lets "1e" or "-" through, so the whole text is read again here. The
        // maximum bounds the magnitude: with 100, -150 is refused too.
        if (!readCellNumber(text, value) || std::fabs(value) > format.maximum) {
            emit grid_.entryRefused(index.column() + 1, index.row() + 1, text);
            return;
        }
    }
    // Closing the editor without a change must not count as an edit.
    if (index.data(Qt::EditRole).toString() == text) return;
    model->setData(index, text, Qt::EditRole);
    emit grid_.edited(index.column() + 1, index.row() + 1);
}
