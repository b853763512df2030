/*
 * Turns the values grid into the lines of a scenario file and into packed numbers, writes and
 * re-reads such files, and cuts the history slices out of the full series. readScenarioGrid makes
 * the lines that writeScenarioFile stores, and readScenarioItems splits them up again. packHistory
 * finds its counts by column position through lineField.
 */
#include "workbench/whatif/scenario_file.h"

#include <QFile>
#include <QTextStream>

#include "common/foundation/whole_file.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/correlation_file.h"

QString scenarioValueLine(double value) {
    const QString number = QString::number(value, 'g', 15);
    // A minus sign takes the place of the leading blank: 12.5 becomes " 12.5 " and -3 becomes "-3
    // ".
    return (value < 0 ? QString() : QStringLiteral(" ")) + number + QLatin1Char(' ');
}

ScenarioValues readScenarioGrid(const SpreadGrid& grid) {
    ScenarioValues out;
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        out.lines << grid.cellText(c, 0);
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            const QString text = grid.cellText(c, r);
            // Cells below the first empty one are not read, and the next column's values follow
            // without a gap.
            if (text.isEmpty()) break;
            const double v = leadingNumber(text);
            out.values.push_back(v);
            out.lines << scenarioValueLine(v);
        }
    }
    return out;
}

void writeScenarioFile(const QString& path, const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) text += line.toLocal8Bit() + "\r\n";
    // Whole or not at all: a scenario cut short on a full disk would be read back as stored.
    QString error;
    if (!writeWholeFile(path, text, Durability::Unforced, error)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

QStringList readScenarioItems(const QString& path) {
    QFile file(path);
    if (!file.exists()) throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    QStringList items;
    QTextStream in(&file);
    while (!in.atEnd())
        for (const QString& item : in.readLine().split(QLatin1Char(','))) items << item.trimmed();
    return items;
}

double lineField(const QString& line, int first, int width) { return leadingNumber(line.mid(first - 1, width)); }

std::vector<double> packHistory(const QStringList& lines, const HistorySource& source) {
    std::vector<double> packed;
    if (lines.isEmpty()) return packed;
    const int n = static_cast<int>(lineField(lines[0], 17, 4));
    const int k = static_cast<int>(lineField(lines[0], 37, 4));
    const int f = source.forecasts;
    for (int i = 2; i <= k + 2 && i <= lines.size(); ++i) {
        const QString& line = lines[i - 1];
        // Engine names are cut to the length of the line's first word before they are compared.
        const int p = line.indexOf(QLatin1Char(' ')) + 1;  // 0 when the line has no blank
        const int l = static_cast<int>(lineField(line, 25, 4));
        const QString name = line.left(22).trimmed().toUpper();
        for (std::size_t m = 1; m <= source.names.size(); ++m) {
            QString engineName = source.names[m - 1].trimmed().toUpper();
            if (p > 0) engineName = engineName.left(p - 1);
            if (engineName != name) continue;
            // Last observation of series m, counted from 1. With 100 observations, 12 forecasts
            // and m = 2 it is 224 - 12 = 212, so L = 24 takes 189 to 212.
            const long long last = static_cast<long long>(n + f) * static_cast<long long>(m) - f;
            for (long long j = last - l + 1; j <= last; ++j) {
                // A slice that leaves the data at either end raises the error instead of reading
                // out of bounds.
                if (j < 1 || j > static_cast<long long>(source.history.size()))
                    throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
                packed.push_back(source.history[static_cast<std::size_t>(j - 1)]);
            }
        }
    }
    return packed;
}
