// The starting model in memory: one block of text lines per series slot,
// the output series' noise block in slot 0 and one transfer-function block
// per input series after it, in the layout of STARTMOD.123.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace startmodel {

constexpr int kSlots = 150;  // the output series and up to 149 inputs
constexpr int kRows = 10;    // the lines a block may hold

using Block = std::array<QString, kRows>;

class ModelLines {
public:
    QString& at(int slot, int row) { return slots_.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(row)); }
    const QString& at(int slot, int row) const {
        return slots_.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(row));
    }
    // The block's lines from row 0 up to its first empty row.
    QStringList block(int slot) const;
    // Rows 0 to 9 of the slot become `lines` (the rest empty).
    void setBlock(int slot, const QStringList& lines);
    void clear(int slot) { slots_.at(static_cast<std::size_t>(slot)) = Block{}; }
    void clear(int first, int last);
    // Row 0 of slot 0 holds a line.
    bool holdsModel() const { return !at(0, 0).isEmpty(); }

    // The lines of the file: the blocks of slots 0 to n-1 in turn.
    QStringList fileLines(int n) const;

    // Reads the lines of a stored model file into slots 0 to n-1, n from
    // columns 38-41 of its first line: a line that begins with anything but
    // a blank starts the next block, and a block takes at most ten lines.
    // Slots the file does not reach stay empty. Returns the four columns as
    // they stand.
    QString readFile(const QStringList& lines);

private:
    std::array<Block, kSlots> slots_{};
};

}  // namespace startmodel
