// The run's result files as the graph tests read them, independently of
// the workbench's own readers.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace vxtest {

inline QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

// FITTED.CSV: the residual of every observation, in columns 96-120 of its
// line (quoted fields of fixed width); a start-up value of the differencing
// has none and counts as 0, the residual the run hands back for it.
inline std::vector<double> fittedResiduals(const QString& path) {
    std::vector<double> residuals;
    for (const QString& line : linesOf(path)) {
        bool data = false;
        line.mid(1, 6).trimmed().toInt(&data);
        if (data) residuals.push_back(line.mid(95, 25).trimmed().toDouble());
    }
    return residuals;
}

// Leading FITTED.CSV rows without a fit: the start-up values.
inline int startUpRows(const QString& path) {
    const QStringList lines = linesOf(path);
    int n = 0;
    while (n + 1 < lines.size() && lines[n + 1].mid(65, 25).trimmed().isEmpty()) ++n;
    return n;
}

// One block of an autocorrelation file, read by its blank-separated words:
// the header's lag count, level and multiplier, then lag, value, error.
struct Block {
    int lags = 0;
    QString level;
    double multiplier = 0;
    std::vector<double> value, error;
};

inline Block correlationBlock(const QString& path, int block) {
    const QStringList lines = linesOf(path);
    Block b;
    int at = 0;
    for (int k = 1; k <= block; ++k) {
        const QStringList head = lines.value(at).split(' ', Qt::SkipEmptyParts);
        b = Block{head.value(0).toInt(), head.value(1), head.value(2).toDouble(), {}, {}};
        for (int lag = 1; lag <= b.lags; ++lag) {
            const QStringList words = lines.value(at + lag).split(' ', Qt::SkipEmptyParts);
            b.value.push_back(words.value(1).toDouble());
            b.error.push_back(words.value(2).toDouble());
        }
        at += b.lags + 1;
    }
    return b;
}

}  // namespace vxtest
