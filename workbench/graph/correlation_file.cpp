/*
 * Parses one block of a correlation file front to back. The lag count in a header drives the
 * reading: it tells how many lines to pass over to reach block 2 and how many to collect. Header
 * counts, correlations and standard errors go through the lenient leadingNumber, but the
 * multiplier must parse whole.
 */
#include "workbench/graph/correlation_file.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

#include "platform/forms/runtime_error.h"

double leadingNumber(const QString& text) {
    // Trailing text is ignored: "12abc" gives 12.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(1)) : 0.0;
}

namespace {

// Word `k` (from 0) of a line: the engine writes the .ACF numbers right-
// aligned in fixed columns and the .AC1 numbers list-directed, both
// separated by blanks.
QString word(const QString& line, int k) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(k); }

QString nextLine(QTextStream& in) {
    if (in.atEnd()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
    return in.readLine();
}

int lagCount(const QString& header) { return static_cast<int>(std::nearbyint(leadingNumber(word(header, 0)))); }

}  // namespace

CorrelationBlock readCorrelationBlock(const QString& path, int block) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND);
    QTextStream in(&file);
    QString header = nextLine(in);
    if (block == 2) {
        const int skipped = lagCount(header);
        // Reads one line more than the lag count: for 24 lags, 24 lag lines and then the header of
        // block 2.
        for (int k = 0; k <= skipped; ++k) header = nextLine(in);
    }
    CorrelationBlock result;
    result.lags = std::max(0, lagCount(header));
    result.level = word(header, 1);
    // Returns before the multiplier is parsed, so an empty block needs none in its header.
    if (result.lags == 0) return result;
    bool whole = false;
    result.multiplier = QLocale::c().toDouble(word(header, 2), &whole);
    if (!whole) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    for (int k = 1; k <= result.lags; ++k) {
        const QString line = nextLine(in);
        // Word 0, the lag number, is not read; line order alone sets the index.
        result.correlation.push_back(leadingNumber(word(line, 1)));
        result.standardError.push_back(leadingNumber(word(line, 2)));
    }
    return result;
}
