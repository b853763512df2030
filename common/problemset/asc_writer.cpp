/*
 * Turns a problem set into the text of its file and saves it. problemSetText appends line after
 * line through addLine, which converts each to ANSI bytes and ends it; the numbers take their
 * shape from numberLine or countLine. A file line has no label, so its position alone tells what
 * it holds and the order of the appends is the format. writeProblemSet builds the whole text in
 * memory and hands it to a QSaveFile.
 */
#include "common/problemset/asc_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

#include "common/problemset/ansi_text.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace problemset {

namespace {

constexpr int kSignificantDigits = 15;

void addLine(QByteArray& text, const QString& line) {
    text += toAnsi(line);
    text += "\r\n";
}

}  // namespace

QString generalDecimal(double value) {
    // Minus zero equals 0 and so loses its sign here; infinities and NaN also become "0", so the
    // file holds digits on every number line.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    // The 15 significant digits and the decimal exponent, rounded once.
    char buffer[40];
    // Rounding comes before the choice of form: 999999999999999.9 becomes 1.00000000000000e+15
    // here and so takes the exponent form below.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();

    if (exponent >= kSignificantDigits || exponent < -4) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) mantissa += QLatin1Char('.') + digits.mid(1);
        const QString power = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return sign + mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + power;
    }
    // The exponent gives the zeros after the point: 0.05 has digits "5" and exponent -2, so one
    // zero and ".05".
    if (exponent < 0) return sign + QLatin1Char('.') + QString(-exponent - 1, QLatin1Char('0')) + digits;
    const int whole = exponent + 1;
    // Puts back the zeros stripped above: 1200 has digits "12" and exponent 3, so four whole
    // places and two zeros.
    if (digits.size() <= whole) return sign + digits + QString(whole - digits.size(), QLatin1Char('0'));
    return sign + digits.left(whole) + QLatin1Char('.') + digits.mid(whole);
}

QString numberLine(double value) {
    const QString text = generalDecimal(value);
    return (text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text) + QLatin1Char(' ');
}

QString countLine(long long value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QByteArray problemSetText(const ProblemSet& set, const WriteForm& form) {
    QByteArray text;
    const auto& dp = set.dataProp;
    for (int i = 1; i <= kObjectives; ++i) addLine(text, numberLine(set.objectives(i)));
    addLine(text, countLine(set.names.size()));
    addLine(text, countLine(dp(DP_SEASONALITY)));
    const bool yearOne = form.dayYearAsOne && isDaySeasonality(dp(DP_SEASONALITY));
    addLine(text, QString::number(yearOne ? 1 : dp(DP_BEGIN_YEAR)));
    addLine(text, form.periodAsCount ? countLine(dp(DP_BEGIN_PERIOD)) : QString::number(dp(DP_BEGIN_PERIOD)));
    // Relies on the property indexes from DP_OBSERVATIONS to DP_FORECASTS being consecutive and in
    // line order.
    for (int i = DP_OBSERVATIONS; i <= DP_FORECASTS; ++i) addLine(text, countLine(dp(i)));
    for (const QString& name : set.names) addLine(text, name);
    for (const int16_t type : set.types) addLine(text, numberLine(type));
    for (const auto& series : set.history)
        for (const double v : series) addLine(text, numberLine(v));
    // The count decides, not the container: values left in set.future while the count is 0 stay
    // out of the file, which keeps it in step with its header.
    if (dp(DP_FUTURE) > 0)
        for (const auto& series : set.future)
            for (const double v : series) addLine(text, numberLine(v));
    if (dp(DP_RETAINED) > 0)
        for (const auto& series : set.retained)
            for (const double v : series) addLine(text, numberLine(v));
    return text;
}

void writeProblemSet(const QString& path, const ProblemSet& set, const WriteForm& form) {
    const QString target = sys::resolvePath(path);
    const QFileInfo info(target);
    if (info.isDir() || (info.exists() && !info.isWritable())) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    const QByteArray text = problemSetText(set, form);
    // A short write skips the commit; the QSaveFile then drops its temporary file when it goes out
    // of scope.
    if (file.write(text) != text.size() || !file.commit())
        throw forms::RuntimeError(ERR_DEVICE_IO, QStringLiteral("Device I/O error"));
}

}  // namespace problemset
