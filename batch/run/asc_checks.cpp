/*
 * Reads .asc problem-set files as lists of lines and decides whether a run may use them. The
 * layout is three objectives, eight data properties, the series names and types, then historical,
 * future and retained values, one to a line. checkStructure compares the line count with what the
 * properties call for, then the project's seasonality and kind; readProblemSet reads the lines
 * more strictly and fills the engine inputs. firstHeader is lenient and reports nothing, and
 * generatedSeriesSizeRefusal makes a size test of its own. An Overflow raised by toInt16 is caught
 * inside the function that reads the number.
 */
#include "batch/run/asc_checks.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <set>

#include "common/problemset/ansi_text.h"
#include "common/problemset/asc_reader.h"
#include "common/problemset/value_messages.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

// Thrown by toInt16. A new caller has to catch it itself, since the type is local to this file and
// code elsewhere cannot name it.
struct Overflow {};

int16_t toInt16(double value) {
    const double r = std::nearbyint(value);  // halves to the even neighbour
    // Written as a negated range so that NaN, which fails both comparisons, is thrown too. The
    // test follows the rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and does
    // not.
    if (!(r >= -32768 && r <= 32767)) throw Overflow{};
    return static_cast<int16_t>(r);
}

QString num(long long v) { return QString::number(v); }

// The lines of a file after `skip` lines; the reader never reads past the end.
class LineCursor {
public:
    explicit LineCursor(const QStringList& lines) : lines_(lines) {}
    bool atEnd() const { return next_ >= lines_.size(); }
    // Past the end it gives an empty text and does not advance. leadingValue turns that into 0,
    // and readsAsNumber refuses it.
    QString read() { return atEnd() ? QString() : lines_[next_++]; }
    // May go beyond the end, which atEnd and read allow for; n must not be negative, hence the max
    // with 0 in the callers.
    void skip(int n) { next_ += n; }
    qsizetype lastLine() const { return next_; }  // the number, from 1, of the line read last

private:
    const QStringList& lines_;
    qsizetype next_ = 0;
};

const QString kSizeMessage = QStringLiteral(
    "The total size of your .asc file does not agree with the anticipated size based on the individual DataProp()s "
    "and the fixed number of objectives and dataproperties. You must determine if the problem lies in the values "
    "supplied or the DataProp()s; and correct your .asc file accordingly. Please see \"Create Your Own ASC File\" in "
    "the user's guide for detailed instructions.");

QString closing(const char* what, int n) {
    return QStringLiteral(". Please ascertain the actual ") + QLatin1String(what) + QStringLiteral(" and correct DataProp(") +
           num(n) + QStringLiteral(") in your .asc file.");
}

// The range message of the eight data properties, empty when they pass.
QString rangeMessage(const std::array<int16_t, 8>& p, int& code) {
    const auto dp = [&](int n) { return static_cast<int>(p[static_cast<std::size_t>(n - 1)]); };
    const QString head = QStringLiteral("Your .asc file indicates that ");
    // The order matters: the test of property 4 uses property 2 as its upper limit and the test of
    // 7 uses property 5, so those two have passed by then.
    if (dp(1) < 1 || dp(1) > 150) {
        code = 5006;
        return head + QStringLiteral("the Number of Series in the problem set is outside the range for this property, 1 to ") +
               num(150) + QStringLiteral(". Please ascertain the actual number of series and correct DataProp(1) in your .asc file .");
    }
    if (dp(2) < 1 || dp(2) > 200) {
        code = 5008;
        return head + QStringLiteral("the Seasonality used in the problem set is outside the range for this property, 1 to ") +
               num(200) + QStringLiteral(".  Please ascertain the actual Seasonality and correct DataProp(2) in your .asc file.");
    }
    if (dp(3) < 1 || dp(3) > 9999) {
        code = 5009;
        return head + QStringLiteral("the Beginning Year/Major Period used in the problem set is outside the range for this "
                                     "property, 1 to 9999. Please ascertain the actual Beginning Year/Major Period and correct "
                                     "DataProp(3) in your .asc file.");
    }
    // With seasonality 12 the minor period may be 1 to 12, and 0 or 13 gives 5012. Zero passes
    // only with seasonality 1, and a negative value gives 5011.
    if (dp(4) < 0 || dp(4) > dp(2) || (dp(4) == 0 && dp(2) > 1)) {
        code = dp(4) < 0 ? 5011 : 5012;
        return head + QStringLiteral("the Beginning/Minor Period used in the problem set is outside the range for this property, 1 to ") +
               num(dp(2)) + QStringLiteral(". Please ascertain the actual Beginning/Minor Period and correct DataProp(4) in your .asc file.");
    }
    if (dp(5) < 1 || dp(5) > 10000) {
        code = 5014;
        return head + QStringLiteral("the Number of Historical Values for each series in the problem set, ") + num(dp(5)) +
               QStringLiteral(", is outside the range for this property, 1 to ") + num(10000) +
               QStringLiteral(". Please ascertain the actual Number of Historical Values for each series and correct DataProp(5) in your .asc file.");
    }
    if (dp(6) < 0 || dp(6) > 600) {
        code = 5016;
        return head + QStringLiteral("the Number of Future Values used in the problem set, ") + num(dp(6)) +
               QStringLiteral(", is outside the range for this property, 0 to ") + num(600) + closing("Number of Future Values", 6);
    }
    const QString retainedHead = QStringLiteral(", is outside the range for this property, 0 to ");
    // The upper limit of property 7 depends on property 5 and on whether 7 and 8 are equal. With
    // 30 historical values, 30 retained and 6 forecasts the limit is 29 and the result 5019; with
    // 30 retained and 30 forecasts the last branch applies and the limit is 52. That branch also
    // takes a history of exactly 52.
    if (dp(5) > 52 && dp(7) != dp(8)) {
        if (dp(7) < 0 || dp(7) > 52) {
            code = 5018;
            return head + QStringLiteral("the Number of Retained Data used in the problem set, ") + num(dp(7)) + retainedHead +
                   num(52) + closing("Number of Retained Data", 7);
        }
    } else if (dp(5) < 52 && dp(7) != dp(8)) {
        if (dp(7) < 0 || dp(7) > dp(5) - 1) {
            code = 5019;
            return head + QStringLiteral("the Number of Retained Data used in the problem set, ") + num(dp(7)) + retainedHead +
                   num(dp(5) - 1) + closing("Number of Retained Data", 7);
        }
    } else if (dp(7) < 0 || dp(7) > 52) {
        code = 5018;
        return head + QStringLiteral("the Number of Retained Values used in the problem set, ") + num(dp(7)) + retainedHead +
               num(52) + closing("Number of Retained Data", 7);
    }
    if (dp(8) < 0 || dp(8) > 600) {
        code = 5021;
        return head + QStringLiteral("the Number of Forecast Values to be Calculated used in the problem set is outside the "
                                     "range for this property, 0 to  ") +
               num(600) + QStringLiteral(". Please ascertain the actual Number of Forecast Values to be Calculated; and correct DataProp(8) in your .asc file.");
    }
    return {};
}

QString malformedMessage(const QString& entry) {
    return entry + QStringLiteral(" is malformed. Please review and correct your file and try again.");
}

CheckResult refuse(QStringList entry, int code = 0) {
    CheckResult r;
    r.entry = std::move(entry);
    r.code = code;
    return r;
}

}  // namespace

// An empty list can mean an empty file, a missing one or one that cannot be opened. Only the last
// fills why, so a caller can tell it apart and pass the reason to unreadableFile.
QStringList readAscLines(const QString& path, QString* why) {
    if (why) why->clear();
    QFile file(path);
    if (!sys::openRegularFile(file)) {
        if (why && QFileInfo::exists(path)) *why = sys::regularFileError(file);
        return {};
    }
    QString text = problemset::fromAnsi(file.readAll());
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line feed would otherwise add an empty line: "1\r\n2\r\n" gives the two lines "1"
    // and "2". One alone is dropped, so a blank line before it stays in the list.
    if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

CheckResult unreadableFile(const QString& entry, const QString& why) {
    return refuse({entry, QStringLiteral("The asc file cannot be read: ") + why + QLatin1Char('.')}, 5000);
}

// The line count for the size tests. At most one closing line is left out, when it is blank or no
// number: 20 lines with a blank last one give 19, and with two blank lines at the end one of them
// still counts.
long long countedLines(const QStringList& lines) {
    if (lines.isEmpty()) return 0;
    double v = 0;
    return lines.size() - (readsAsNumber(lines.last(), v) ? 0 : 1);
}

// Reads the number a line begins with and ignores the rest, so header lines may carry remarks: "12
// periods" gives 12 and "1.5D2" gives 150. Blanks go first, so "1 2" reads as 12. Without a
// leading number the result is 0.
double leadingValue(const QString& line) {
    QString compact = line;
    // Without a pattern compiled at every header line.
    compact.removeIf([](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(compact);
    if (!m.hasMatch()) return 0;
    QString text = m.captured(0);
    text.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    return text.toDouble();
}

// Stricter than leadingValue: the whole trimmed line has to be one finite number, so "12 periods",
// "nan" and "inf" are refused. After false, value is untouched for a blank line and overwritten
// otherwise, so it is to be used only after true.
bool readsAsNumber(const QString& line, double& value) {
    const QString t = line.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Reads what it can without a message. A line that is no number or is too large gives 0 among the
// objectives and types, whereas one overflowing data property sets all eight to 0, which makes n 0
// and leaves names and types empty.
HeaderValues firstHeader(const QStringList& lines) {
    HeaderValues h;
    LineCursor c(lines);
    const auto number = [&c] {
        double v = 0;
        try {
            return readsAsNumber(c.read(), v) ? toInt16(v) : int16_t{0};
        } catch (const Overflow&) {
            return int16_t{0};
        }
    };
    for (int16_t& o : h.objectives) o = number();
    try {
        for (int16_t& p : h.dataProp) p = toInt16(leadingValue(c.read()));
    } catch (const Overflow&) {
        h.dataProp.fill(0);
    }
    const int n = std::clamp<int>(h.dataProp[0], 0, kMaxSeries);
    for (int k = 0; k < n && !c.atEnd(); ++k) h.names << c.read();
    for (int k = 0; k < n && !c.atEnd(); ++k) h.types.push_back(number());
    return h;
}

// Gives an empty text when nothing speaks against adding generated series. Retained data is
// refused before the size is compared, so the retained term in the sum below is never positive.
QString generatedSeriesSizeRefusal(const QStringList& lines, const QString& path) {
    const long long counted = countedLines(lines);
    if (counted == 0) return path + QStringLiteral(" is empty and cannot be processed.");
    const QString sizeMessage = QStringLiteral("The total size of ") + path +
                                QStringLiteral(" does not agree with the anticipated size based on the individual DataProp()s and the "
                                               "fixed number of objectives and dataproperties. You must determine if the problem lies "
                                               "in the values supplied or the DataProp()s; and correct your .asc file accordingly. "
                                               "Please see \"Create Your Own ASC File\" in the user's guide for detailed instructions.");
    LineCursor c(lines);
    c.skip(3);
    std::array<long long, 8> p{};
    long long typed = 0;
    try {
        for (long long& v : p) {
            if (c.atEnd()) return sizeMessage;
            v = toInt16(leadingValue(c.read()));
        }
        if (p[6] >= 1) return QStringLiteral("Since ") + path + QStringLiteral(" contains Retained Data, you cannot add generated series.");
        if (p[0] > kMaxSeries)
            return QStringLiteral("The number of series in ") + path + QStringLiteral(" exceeds the maximum allowed and cannot be processed.");
        const long long n = std::max(0LL, p[0]);
        c.skip(static_cast<int>(n));
        for (long long k = 0; k < n; ++k) {
            if (c.atEnd()) return sizeMessage;
            const int16_t type = toInt16(std::floor(leadingValue(c.read())));
            if (type >= 1 && type <= 3) ++typed;
        }
    } catch (const Overflow&) {
        return sizeMessage;
    }
    // Two series with 24 historical and 6 future values, types 1 and 0, need 48 + 4 + 11 + 6 + 0 =
    // 69 lines.
    const long long expected = p[0] * p[4] + 2 * p[0] + 11 + p[5] * typed + p[6] * p[0];
    return counted == expected ? QString() : sizeMessage;
}

// The tests go from the file itself to its project: empty, numbers beyond 16 bits, too many
// series, line count, seasonality, kind. The first failure decides the code. A pass hands back a
// header in which only the data properties and the typed count have been filled in.
CheckResult checkStructure(const QStringList& lines, const QString& entry, const QString& inDirectory,
                           int16_t referenceSeasonality, ProjectKind kind) {
    const long long counted = countedLines(lines);
    if (counted == 0) return refuse({entry, QStringLiteral("The asc file is empty.")}, 5000);
    HeaderValues h;
    try {
        LineCursor c(lines);
        c.skip(3);
        for (int16_t& p : h.dataProp) p = toInt16(leadingValue(c.read()));
        const int n = h.dataProp[0];
        c.skip(std::max(0, n));
        for (int k = 0; k < n && !c.atEnd(); ++k) {
            const int16_t type = toInt16(leadingValue(c.read()));
            // Series typed 1 to 3 are those with future values in the file, so they alone enter
            // the expected size through property 6.
            if (type >= 1 && type <= 3) ++h.typed;
        }
    } catch (const Overflow&) {
        CheckResult r = refuse({entry, malformedMessage(entry), QString()}, 5001);
        r.malformed = true;
        return r;
    }
    const auto dp = [&](int n) { return static_cast<long long>(h.dataProp[static_cast<std::size_t>(n - 1)]); };
    if (dp(1) > 150)
        return refuse({entry, QStringLiteral("The number of series in the dataset exceeds the maximum allowed.")}, 5006);
    // 11 is the three objectives and eight properties. Three series with types 1, 1 and 0, 24
    // historical, 6 future and no retained values need 11 + 6 + 72 + 12 + 0 = 101 lines.
    const long long expected = 11 + 2 * dp(1) + dp(1) * dp(5) + h.typed * dp(6) + dp(1) * dp(7);
    if (counted != expected) return refuse({entry, kSizeMessage, QString()}, 5001);
    // A file that does not fit the project's first file is refused with the
    // code of the property that differs; its page says how it differs.
    const auto misfit = [&entry](const QStringList& lines, int code) {
        CheckResult r = refuse(lines, code);
        // The page text is the first line that is neither empty nor the entry name; it is searched
        // for because some refusals below put the entry name in front and others do not.
        for (const QString& line : lines)
            if (!line.isEmpty() && line != entry && r.pageText.isEmpty()) r.pageText = line;
        return r;
    };
    if (dp(2) != referenceSeasonality)
        return misfit({entry, QStringLiteral("You cannot process datasets with different seasonalities in the same xml. Since "
                                             "the initial series seasonality is ") +
                                  num(referenceSeasonality) + QStringLiteral(" and ") + inDirectory + entry +
                                  QStringLiteral(" seasonality is ") + num(dp(2)) + QStringLiteral(",it will not be processed.")},
                      kSeasonalityMisfitCode);
    const bool univariate = dp(1) == 1;
    if (kind == ProjectKind::Univariate && !univariate)
        return misfit({entry,
                       QStringLiteral("You cannot process univariate and causal series in the same xml. Since the initial "
                                      "series is a univariate and ") +
                           inDirectory + entry + QStringLiteral(" is a causal, it will not be processed."),
                       QString()},
                      kKindMisfitCode);
    if (kind == ProjectKind::Causal && (univariate || dp(1) < 1))
        return misfit({QStringLiteral("You cannot process univariate and causal series in the same xml. Since the initial "
                                      "series is a causal and ") +
                           inDirectory + entry + QStringLiteral(" is a univariate, it will not be processed."),
                       QString()},
                      kKindMisfitCode);
    if (dp(1) < 1)
        return misfit({QStringLiteral("You cannot process univariate and causal series in the same xml. Since the initial "
                                      "series is a univariate and ") +
                           inDirectory + entry + QStringLiteral(" is a causal, it will not be processed."),
                       QString()},
                      kKindMisfitCode);
    CheckResult r;
    r.passed = true;
    r.header = h;
    return r;
}

// Fills the inputs while it checks, so after a refusal they are partly filled and must not be
// used. The entry list can hold notices although the file passes; the passed flag decides.
CheckResult readProblemSet(const QStringList& lines, const QString& entry, const RunChoice& choice, EngineInputs& in) {
    in.clear();
    CheckResult r;
    // Adds to the notices already in r, so remarks on repaired names stay ahead of the refusal. A
    // notice is a group of entry name, text and an empty line.
    const auto refused = [&](const QString& message, int code) {
        r.entry << entry << message << QString();
        r.passed = false;
        r.code = code;
        return r;
    };
    static const int kNonNumeric[] = {5005, 5007, 5009, 5010, 5013, 5015, 5017, 5020};
    try {
        LineCursor c(lines);
        double v = 0;
        for (int16_t& o : in.objectives) o = readsAsNumber(c.read(), v) ? toInt16(v) : int16_t{0};
        if (choice.cannedModelType > 0) in.objectives[0] = choice.cannedModelType;
        if (choice.identifyOnlyObjective > 0) in.objectives[0] = choice.identifyOnlyObjective;
        for (int k = 0; k < 8; ++k) {
            if (!readsAsNumber(c.read(), v))
                return refused(QStringLiteral("Your .asc file indicates that DataProp(") + num(k + 1) +
                               QStringLiteral(") contains a nonnumeric character. Please correct your asc file."),
                               kNonNumeric[k]);
            in.dataProp[static_cast<std::size_t>(k)] = toInt16(v);
        }
        int rangeCode = 0;
        // Has to come before property 1 is used as a count: from here on n is 1 to 150, so n - 1
        // is a valid index.
        if (const QString m = rangeMessage(in.dataProp, rangeCode); !m.isEmpty()) return refused(m, rangeCode);
        const int n = in.prop(1);
        QStringList read;
        for (int k = 0; k < n; ++k) read << c.read();
        std::set<QString> seen;
        for (int k = 0; k < n; ++k) {
            // The last series is the output and has the shorter limit; a single series is itself
            // the output.
            const bool output = k == n - 1;
            const int limit = output ? 14 : 22;
            const QString name = read[k].trimmed();
            if (name.size() > limit)
                return refused((output ? QStringLiteral("The ouput series name (") : QStringLiteral("The input series name (")) +
                               name + QStringLiteral(") exceeds the limit of ") + num(limit) +
                               QStringLiteral(" characters. Please correct the name in your .asc file. "),
                               output ? 5022 : 5023);
            const problemset::RepairedName repaired = problemset::repairName(name, limit);
            for (int w = 0; w < repaired.replaced; ++w)
                r.entry << entry
                        << QStringLiteral("The series name, ") + read[k] +
                               QStringLiteral(", is not in the correct format. The series name cannot include spaces, "
                                              "period(.), exclamation point(!), backquote('), Brackets([]). wild card "
                                              "characters such as * or ?, and ASCII character 0 through 31.  All "
                                              "unacceptable characters will be replaced by an Underscore(_). You may wish "
                                              "to correct the .asc file later.")
                        << QString();
            // Result files are named after the series: an empty or a repeated name would lose them.
            if (repaired.name.isEmpty())
                return refused(QStringLiteral("The series name at position ") + num(k + 1) +
                               QStringLiteral(" is empty. Please correct the name in your .asc file."), 5024);
            // Compares the repaired names in capitals, so "Sales" and "SALES" collide, as do names
            // that become equal through the repair.
            if (!seen.insert(repaired.name.toUpper()).second)
                return refused(QStringLiteral("The series name ") + repaired.name +
                               QStringLiteral(" is given to more than one series. Please correct the names in your .asc file."), 5024);
            in.names[static_cast<std::size_t>(k)] = repaired.name.toStdString();
        }
        for (int k = 0; k < n; ++k) {
            if (!readsAsNumber(c.read(), v))
                return refused(QStringLiteral("Your .asc file indicates that DataType(") + num(k + 1) +
                               QStringLiteral(") contains a nonnumeric character. Please correct your asc file."), 5025);
            in.types[static_cast<std::size_t>(k)] = toInt16(v);
            if (in.types[static_cast<std::size_t>(k)] >= 1 && in.types[static_cast<std::size_t>(k)] <= 3) ++in.newSeries;
        }
        // The output's type is left out of the range test and set to 0 after the loop, whatever
        // number the file holds.
        for (int k = 0; k < n - 1; ++k) {
            const int type = in.types[static_cast<std::size_t>(k)];
            if (type < 0 || type > 3)
                return refused(QStringLiteral("Your .asc file indicates that DataType(") + num(k + 1) + QStringLiteral(") is ") +
                               num(type) +
                               QStringLiteral(". Datatypes can only be 0, 1, 2, or 3. Please ascertain the proper DataType; "
                                              "and correct  DataType(") +
                               num(k + 1) + QStringLiteral(") in your .asc file."), 5025);
        }
        in.types[static_cast<std::size_t>(n - 1)] = 0;
        // With one typed series, 6 forecasts and 0 retained values, 4 future values are refused
        // and 6 pass; with 6 retained values this test does not apply.
        if (in.newSeries >= 1 && in.prop(8) > 0 && in.prop(7) < in.prop(8) && in.prop(6) != in.prop(8))
            return refused(QStringLiteral(
                "When DataProperties(8)[number of forecasts to be calculated] is greater than zero(0) and "
                "DataProperties(7) is less than DataProperties(8), DataProperties(6)[number of future values] must equal "
                "DataProperties(8). Please ascertain the correct number for each variable; and correct your .asc file."), 5016);
        // A value that is no finite number runs as 0, as the workbench reads
        // it, and the user is told of each such line as the workbench tells.
        QStringList zeroed;
        const auto valueOr0 = [&](ValueSection section) {
            if (readsAsNumber(c.read(), v)) return v;
            zeroed << nonNumericValueMessage(section, static_cast<double>(c.lastLine()));
            return 0.0;
        };
        // Must come before the loops, which read one line for each element. The file holds the
        // historical, future and retained values in this order.
        in.sizeValues();
        for (double& value : in.hist) value = valueOr0(ValueSection::Historical);
        if (in.prop(6) > 0) {
            if (in.futureCount() > kFutureSize) return refused(malformedMessage(entry), 5016);
            for (double& value : in.future) value = valueOr0(ValueSection::Future);
        }
        if (!zeroed.isEmpty()) r.entry << entry << zeroed << QString();
        if (in.prop(7) > 0) {
            for (std::size_t k = 0; k < in.retained.size(); ++k) {
                // A retained value is not replaced by 0 as the others are: one bad line refuses
                // the file.
                if (!readsAsNumber(c.read(), v))
                    return refused(QStringLiteral("Your .asc file holds a retained value that is not a number (retained value ") +
                                   num(static_cast<long long>(k + 1)) + QStringLiteral("). Please correct your asc file."), 5017);
                in.retained[k] = v;
            }
        }
    } catch (const Overflow&) {
        // An objective, property or type beyond 16 bits ends here, for example 40000 given as the
        // number of series; the series values are kept as double and do not.
        r.entry << entry << malformedMessage(entry) << QString();
        r.malformed = true;
        r.passed = false;
        r.code = 5001;
        return r;
    }
    r.passed = true;
    return r;
}

}  // namespace batchrun
