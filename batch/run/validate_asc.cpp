/*
 * Checks a problem-set file's header strictly in line order and stops at the first rule broken.
 * Reader hands out the lines one after another; a broken rule throws Refused, which
 * validateAscLines catches and turns into the result code. Some values are set to 0 in place
 * instead of being refused. ValidateASC wraps this with the disk work: it makes sure the run
 * report exists, reads the file, writes repairs back and produces the error page.
 */
#include "batch/run/validate_asc.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "batch/run/error_page.h"
#include "batch/run/report_xml.h"
#include "common/problemset/ansi_text.h"

namespace batchrun {
namespace {

// Thrown to leave the header walk from any depth; it does not get out of validateAscLines.
struct Refused {
    int code;
};

// Every character a digit or a blank.
bool digitsOnly(const QString& line) {
    // A sign, decimal point or tab fails; an empty line passes.
    for (const QChar c : line)
        if (c != QLatin1Char(' ') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    return true;
}

bool badNameCharacter(QChar c) {
    // Codes up to 33 cover control characters, the blank and the exclamation mark. Names are
    // trimmed before this test, so just blanks inside a name count.
    return c.unicode() <= 33 || QStringLiteral("*.?[]`").contains(c);
}

// Each read moves one line on, so the order of calls in validateAscLines is the file's layout.
// next() returns a reference into the caller's list, which lets force() rewrite the line; the list
// must not grow or shrink meanwhile.
class Reader {
public:
    explicit Reader(QStringList& lines) : lines_(lines) {}
    // The next line; the file ending before the header does is a size fault.
    QString& next() {
        if (at_ >= lines_.size()) throw Refused{5001};
        return lines_[at_++];
    }
    double value() { return std::floor(leadingValue(next())); }
    // Tests the characters before the range, so "-3" as the number of series is refused with 5005,
    // not 5006.
    double checkedValue(int digitCode) {
        const QString& line = next();
        if (!digitsOnly(line)) throw Refused{digitCode};
        return std::floor(leadingValue(line));
    }
private:
    QStringList& lines_;
    qsizetype at_ = 0;
};

void force(QString& line, bool& repaired) {
    line = QStringLiteral("0");
    repaired = true;
}

// Both bounds are allowed values.
void inRange(double v, double low, double high, int code) {
    if (v < low || v > high) throw Refused{code};
}

}  // namespace

AscValidation validateAscLines(QStringList& lines) {
    AscValidation result;
    Reader r(lines);
    try {
        const double objective = r.value();
        const bool modelOk = (objective >= 0 && objective <= 15) || (objective >= 51 && objective <= 52) ||
                             (objective >= 97 && objective <= 99) || (objective >= 199 && objective <= 200);
        if (!modelOk) throw Refused{5002};
        // A nonzero value in either line is repaired, not refused; one that rounds down to 0 stays
        // as written.
        for (int k = 0; k < 2; ++k) {
            QString& line = r.next();
            if (std::floor(leadingValue(line)) != 0) force(line, result.repaired);
        }
        const double n = r.checkedValue(5005);
        inRange(n, 1, 150, 5006);
        const double s = r.checkedValue(5007);
        inRange(s, 1, 200, 5008);
        inRange(r.value(), 1, 9999, 5009);
        {
            QString& line = r.next();
            if (!digitsOnly(line)) throw Refused{5010};
            const double period = std::floor(leadingValue(line));
            // With s = 12 the period must be 1 to 12. With s = 1 a nonzero period becomes 0.
            if (s != 1) inRange(period, 1, s, 5012);
            else if (period != 0) force(line, result.repaired);
        }
        const double nob = r.checkedValue(5013);
        inRange(nob, 1, 10000, 5014);
        double future = 0;
        {
            QString& line = r.next();
            const double v = std::floor(leadingValue(line));
            // Comes before the digit check, so a one-series file with a positive count is
            // repaired. future then stays 0 and the line count below expects no future values.
            if (n == 1 && v > 0) {
                force(line, result.repaired);
            } else {
                if (!digitsOnly(line)) throw Refused{5015};
                inRange(v, 0, 600, 5016);
                future = v;
            }
        }
        const double retained = r.checkedValue(5017);
        // A short series limits the retained values to one less than its observations: 36 allow up
        // to 35, while 100 allow up to 52.
        if (nob <= 52) inRange(retained, 0, nob - 1, 5019);
        else inRange(retained, 0, 52, 5018);
        inRange(r.checkedValue(5020), 0, 600, 5021);
        const int series = static_cast<int>(n);
        for (int k = 1; k <= series; ++k) {
            const QString name = r.next().trimmed();
            // The last of several series is the output, with the shorter limit of 14 characters; a
            // single series may use 22.
            const bool output = k == series && series > 1;
            if (name.size() > (output ? 14 : 22)) throw Refused{output ? 5022 : 5023};
            // An empty name cannot stand for a series either.
            if (name.isEmpty() || std::any_of(name.begin(), name.end(), badNameCharacter)) throw Refused{5024};
        }
        long long typed = 0;
        // Stops before the last series, whose type line is handled separately below. typed counts
        // the inputs of type 1 to 3, the ones that bring future values.
        for (int k = 1; k < series; ++k) {
            double type = 0;
            // Only the four whole data types are types.
            if (!readsAsNumber(r.next(), type) || type != std::floor(type)) throw Refused{5025};
            inRange(type, 0, 3, 5025);
            if (type >= 1) ++typed;
        }
        {
            QString& line = r.next();
            double type = 0;
            if (!readsAsNumber(line, type) || type != 0) force(line, result.repaired);
        }
        // Eleven fixed lines, a name and a type line per series, then the data. Two series of 36
        // observations, 12 future values, one typed input and nothing retained give 11 + 4 + 72 +
        // 12 = 99.
        const long long expected = 11 + 2LL * series + static_cast<long long>(n * nob) + static_cast<long long>(future) * typed +
                                   static_cast<long long>(retained) * series;
        if (countedLines(lines) != expected) throw Refused{5001};
    } catch (const Refused& refused) {
        result.code = refused.code;
    }
    // repaired can be true together with a refusal code, when a line was forced before a later
    // rule failed.
    return result;
}

bool replaceFileLines(const QString& path, const QStringList& lines, QString& error) {
    QSaveFile file(path);
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // If a step fails, commit() has not replaced the file, so the old content stays.
    if (file.open(QIODevice::WriteOnly) && file.write(problemset::toAnsi(text)) >= 0 && file.commit()) return true;
    error = file.errorString();
    return false;
}

bool ValidateASC(const QString& fileName, const QString& inDirectory, const QString& outputFolder) {
    QString error;
    // The error pages take their texts from the run report.
    if (!reportXmlUsable(outputFolder) && !writeReportXml(outputFolder, error)) {
        tellUser(QStringLiteral("Error #0 occured: ") + error + QStringLiteral("."));
        return false;
    }
    const QString path = inDirectory + fileName;
    // Stands when the path is not a file, so a missing file gets an error page like other
    // refusals.
    int code = 5000;
    if (QFileInfo(path).isFile()) {
        // Opens the file once just to learn whether it can be read; a failure is told to the user
        // and leaves no error page.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            tellUser(QStringLiteral("Error #0 occured: ") + probe.errorString() + QStringLiteral("."));
            return false;
        }
        probe.close();
        QStringList lines = readAscLines(path);
        const AscValidation v = validateAscLines(lines);
        // Saves before the code is looked at, so repairs reach the disk even for a refused file.
        if (v.repaired && !replaceFileLines(path, lines, error)) {
            tellUser(QStringLiteral("Error #0 occured: ") + error + QStringLiteral("."));
            return false;
        }
        code = v.code;
    }
    if (code == 0) return true;
    if (!WriteSeriesErrorPage(code, fileName, outputFolder, inDirectory, error)) tellUser(error);
    return false;
}

}  // namespace batchrun
