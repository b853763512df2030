// Characters a person may type into a grid, judged by the column of the
// cell being edited: a refused character beeps and is dropped. It watches
// the grid's view and every cell editor the grid opens.
#pragma once

#include <QObject>
#include <functional>

class SpreadGrid;

class ColumnKeys : public QObject {
public:
    using Accepts = std::function<bool(int col, QChar c)>;
    ColumnKeys(SpreadGrid& grid, Accepts accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpreadGrid& grid_;
    Accepts accepts_;
};
