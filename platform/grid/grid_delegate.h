// Shows the cells of a SpreadGrid by their formats and checks what a person
// types into them.
#pragma once

#include <QStyledItemDelegate>

class SpreadGrid;

// Role of the CellFormat that each cell item carries.
constexpr int kCellFormatRole = Qt::UserRole + 1;

class SpreadGridDelegate : public QStyledItemDelegate {
public:
    explicit SpreadGridDelegate(SpreadGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A numeric cell takes a number within its maximum, or nothing; any
    // other entry is refused and the cell keeps its text.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    SpreadGrid& grid_;
};
