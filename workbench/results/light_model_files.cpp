/*
 * Reads a text file through one helper that enforces the line limit and the 60-character cut,
 * while its callers decide what to keep. Errors leave by exception, so no partial list is
 * returned.
 */
#include "workbench/results/light_model_files.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

#include "platform/forms/runtime_error.h"

namespace {

template <typename Take>
void eachLine(const QString& path, int limit, Take take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    QTextStream in(&file);
    int count = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().left(60);
        // Counted before the line is handed on: with a limit of 3, a fourth line raises the error
        // untaken.
        if (++count > limit) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        take(line);
    }
}

}  // namespace

QStringList readLightModelLines(const QString& path, int limit) {
    QStringList lines;
    eachLine(path, limit, [&](const QString& line) { lines << line; });
    return lines;
}

std::vector<double> readLightModelFuture(const QString& path, int limit) {
    std::vector<double> values;
    eachLine(path, limit, [&](const QString& line) {
        bool ok = false;
        const double v = line.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
        values.push_back(v);
    });
    return values;
}

int lightModelScenarioCount(const QString& firstLine) { return firstLine.mid(36, 4).trimmed().toInt(); }
