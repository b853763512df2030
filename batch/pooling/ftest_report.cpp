/*
 * Turns the sums of squares gathered per pooling position into a text report with one value
 * column. fTestLines does the arithmetic and sends its figures through generalNumber, and
 * writeFTestReport adds the line ends and stores the result. The input's names and sums share one
 * index: 0 to members - 1 are the members, and the index `members` is the total.
 */
#include "batch/pooling/ftest_report.h"

#include <QFile>
#include <cmath>

namespace pooling {

namespace {

constexpr int VALUE_COLUMN = 60;

// Padding does not cut: a label longer than the column pushes its value to the right.
QString labelled(const QString& label, const QString& value) {
    return label.leftJustified(VALUE_COLUMN, QLatin1Char(' ')) + value;
}

// The value as the report prints it, read back: the difference is taken of the printed sums.
double printed(double v) { return generalNumber(v).toDouble(); }

}  // namespace

QString generalNumber(double v) {
    // Zero has to leave first, since it lies below 1e-4 and would come out as "0E+00".
    if (v == 0.0) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a >= 1e15 || a < 1e-4) {
        QString text = QString::number(v, 'E', 14);
        // Mantissa without trailing zeros.
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        // Fourteen decimals leave padding to strip: 2e15 arrives as "2.00000000000000E+15", loses
        // its zeros and then the point, and ends as "2E+15".
        QString mantissa = text.left(e);
        while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
        return mantissa + text.mid(e);
    }
    // The upper case matters when rounding to 15 digits reaches 1e15, because the 'g' format then
    // writes an exponent itself.
    return QString::number(v, 'g', 15).toUpper();
}

QStringList fTestLines(const FTestInput& in) {
    const int k = in.members;
    const auto name = [&](int p) { return in.sFTestNames.value(p); };
    const auto sos = [&](int p) { return p < static_cast<int>(in.dFTestSOS.size()) ? in.dFTestSOS[static_cast<std::size_t>(p)] : 0.0; };
    QStringList out{QStringLiteral("Calculation of f-Test"), {}, {}, QStringLiteral("Error/Residual Sum of Squares"), {}};
    double sosa = 0.0;
    for (int p = 0; p < k; ++p) {
        // Five blanks and a name padded to 55 put the value at the same column as labelled() does.
        out << QStringLiteral("     ") + name(p).leftJustified(55, QLatin1Char(' ')) + generalNumber(sos(p));
        sosa += sos(p);
    }
    const double sosb = sos(k);
    // Sums that differ only past the 15th digit print alike, so their difference is exactly 0
    // here.
    const double sosc = printed(sosb) - printed(sosa);
    // totalObservations is already N x K: 3 members, 120 values and 4 parameters give 120 - 12 =
    // 108.
    const double df2 = static_cast<double>(in.totalObservations) - static_cast<double>(k) * in.parameters;
    const double ms2 = sosa / df2;
    // When the total leaves no larger residual than the members together, MS1 and the F value are
    // reported as 0.
    const bool positive = sosc > 0;
    const double ms1 = positive ? sosc / k : 0.0;
    out << QString() << QString() << labelled(QStringLiteral("     Total(SOSA)"), generalNumber(sosa)) << QString() << QString()
        << labelled(QStringLiteral("     ") + name(k) + QStringLiteral("(SOSB)"), generalNumber(sosb)) << QString() << QString()
        << labelled(QStringLiteral("Differential(SOSC) = SOSB-SOSA"), generalNumber(sosc)) << QString()
        << labelled(QStringLiteral("N (NOB in each series)"), generalNumber(k > 0 ? static_cast<double>(in.totalObservations) / k : 0.0))
        << QString() << labelled(QStringLiteral("K(Number of series in group)"), QString::number(k)) << QString()
        << labelled(QStringLiteral("NUMPAR(parameters in Model)"), generalNumber(in.parameters)) << QString()
        << labelled(QStringLiteral("MS1(SOSC/K)"), positive ? generalNumber(ms1) : QStringLiteral("0")) << QString()
        << labelled(QStringLiteral("MS2(SOSA/(N*K - K*NUMPAR))"), generalNumber(ms2)) << QString()
        << labelled(QStringLiteral("f - Test(MS1/MS2)"), positive ? generalNumber(ms1 / ms2) : QStringLiteral("0")) << QString()
        << labelled(QStringLiteral("With Degrees of Freedom(K, (N*K - K*NUMPAR))"),
                    QStringLiteral("(") + QString::number(k) + QStringLiteral(", ") + generalNumber(df2) + QStringLiteral(")"))
        << QString() << QStringLiteral("Refer to a F - Table* to determine significance") << QString()
        << QStringLiteral("* FTable1 (Maximum of 10 Numerators and 100 Denomintors Degrees of Freedom)")
        << QStringLiteral("* FTable2 (Maximum of 20 Numerators and 200 Denomintors Degrees of Freedom)");
    return out;
}

bool writeFTestReport(const QString& path, const FTestInput& in, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString();
        return false;
    }
    for (const QString& line : fTestLines(in)) file.write((line + QStringLiteral("\r\n")).toLocal8Bit());
    // Lines may still wait in the file's buffer, so a write error can first show here.
    if (!file.flush()) {
        why = file.errorString();
        return false;
    }
    return true;
}

}  // namespace pooling
