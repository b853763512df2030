/*
 * Keeps the model's blocks in fixed slots and converts them to and from the lines of a file. A
 * block ends at its first empty row, so a row stored after a gap is not written out.
 */
#include "common/startmodel/model_lines.h"

#include "common/startmodel/field_text.h"

namespace startmodel {

QStringList ModelLines::block(int slot) const {
    QStringList lines;
    for (int r = 0; r < kRows && !at(slot, r).isEmpty(); ++r) lines << at(slot, r);
    return lines;
}

void ModelLines::setBlock(int slot, const QStringList& lines) {
    // Clearing first keeps the rows of a longer earlier block from following the new ones.
    clear(slot);
    for (int r = 0; r < kRows && r < lines.size(); ++r) at(slot, r) = lines[r];
}

void ModelLines::clear(int first, int last) {
    for (int s = std::max(first, 0); s <= last && s < kSlots; ++s) clear(s);
}

QStringList ModelLines::fileLines(int n) const {
    QStringList lines;
    for (int s = 0; s < n && s < kSlots; ++s) lines += block(s);
    return lines;
}

QString ModelLines::readFile(const QStringList& lines) {
    const QString countColumns = lines.value(0).mid(37, 4);
    const int n = static_cast<int>(number(countColumns));
    clear(0, n - 1);
    int slot = 0, row = 0;
    for (qsizetype i = 0; i < lines.size() && slot < std::min(n, kSlots); ++i) {
        const QString& line = lines[i];
        // An eleventh line opens the next slot even when it begins with a blank, which keeps row
        // within 0 to 9.
        const bool startsBlock = i > 0 && (!line.startsWith(QLatin1Char(' ')) || row == kRows);
        if (startsBlock) {
            ++slot;
            row = 0;
            if (slot >= std::min(n, kSlots)) break;
        }
        at(slot, row++) = line;
    }
    return countColumns;
}

}  // namespace startmodel
