/*
 * Turns the source table and the wizard's choices into the bytes of problem-set files; nothing
 * here touches the disk. planImport is the centre: it checks the fields and names, then reads the
 * values, and leaves an ImportPlan. combinedFileText and seriesFileText only lay out such a plan
 * and check nothing themselves, so they must be given a plan that planImport accepted, together
 * with the same property fields. Refusals travel as message texts, an empty string meaning that
 * all is well.
 */
#include "common/import/bulk_import_files.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

#include "common/import/series_names.h"
#include "common/problemset/asc_format.h"
#include "common/problemset/asc_messages.h"
#include "common/problemset/asc_writer.h"

namespace bulkimport {

namespace {

// Gives no value for empty text, for a fraction such as "12.5" and for a number too large for an
// int, so callers need just one test before their range check.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString rangeMessage(const QString& caption, int low, int high) {
    return QStringLiteral("The %1 must be a whole number from %2 to %3.").arg(caption).arg(low).arg(high);
}

// Lets the callers ignore the orientation. Source 2 at position 3 is row 2, column 3 when the
// series lie in rows, and row 3, column 2 when they lie in columns. `present` tells a cell beyond
// the end of a short row from one that is there but empty.
QString cellOf(const data::Sheet& sheet, const ImportRequest& request, int source, int position, bool& present) {
    const int row = request.seriesInRows ? source : position;
    const int col = request.seriesInRows ? position : source;
    present = sheet.hasCell(row, col);
    return sheet.cell(row, col).trimmed();
}

// The values of one series, or the message that refuses them. For the
// files of single series alone (the batch program's import) a cell that
// holds nothing, no number, or lies beyond the end of a short row gives 0
// and the import goes on; a combined problem set is refused instead, an
// empty cell being its missing value.
QString takeValues(const data::Sheet& sheet, const ImportRequest& request, const SeriesColumn& column,
                   int observations, std::vector<double>& values) {
    // With names in the first line, observation 1 sits at position 1 instead of 0.
    const int first = request.namesInFirstLine ? 1 : 0;
    values.clear();
    values.reserve(static_cast<std::size_t>(std::max(observations, 0)));
    for (int i = 0; i < observations; ++i) {
        bool present = false;
        const QString text = cellOf(sheet, request, column.source, first + i, present);
        bool ok = false;
        // The C locale reads "1.5" alike on every system, whatever decimal sign the user's
        // settings have.
        const double value = QLocale::c().toDouble(text, &ok);
        if (!request.combinedFile) {
            values.push_back(present && ok ? value : 0.0);
            continue;
        }
        // Here i is also the number of values already taken: if the cell at i = 7 is missing and
        // 10 observations are asked for, the message says 7 values, fewer than 10.
        if (!present)
            return QStringLiteral("The series %1 has %2 values, fewer than the %3 observations: the rows of the "
                                  "file are not all of one length.")
                .arg(column.name.trimmed())
                .arg(i)
                .arg(observations);
        if (text.isEmpty()) {
            values.push_back(kMissingValue);
            continue;
        }
        if (!ok)
            return QStringLiteral("The value \"%1\" of the series %2, observation %3, is not a number.")
                .arg(text, column.name.trimmed())
                .arg(i + 1);
        values.push_back(value);
    }
    return {};
}

// Latin-1 gives one byte per character, and each line ends in CR LF whatever the platform.
void addLine(QByteArray& text, const QString& line) {
    text += line.toLatin1();
    text += "\r\n";
}

// The order of these lines is the file format. The property texts are written as typed, only
// trimmed, so they must have passed checkFields. `zero` is a parameter because the combined file
// writes its two zero lines in the form of numberLine, the single files as a plain "0".
void addHeader(QByteArray& text, const PropertyFields& fields, int series, const QString& zero) {
    for (int i = 0; i < problemset::kObjectives; ++i) addLine(text, problemset::numberLine(0));
    addLine(text, QString::number(series));
    addLine(text, fields.seasonality.trimmed());
    addLine(text, fields.majorPeriod.trimmed());
    addLine(text, fields.minorPeriod.trimmed());
    addLine(text, fields.observations.trimmed());
    addLine(text, zero);
    addLine(text, zero);
    addLine(text, fields.forecasts.trimmed());
}

void addValues(QByteArray& text, const ImportSeries& series) {
    for (const double value : series.values) addLine(text, problemset::numberLine(value));
}

}  // namespace

data::TextLimits sourceLimits() {
    // A name, the values, and one more: a longer series is still seen, and
    // refused, as too long.
    constexpr int kLine = problemset::kMaxObservations + 2;
    // Lines and fields per line get the same limit because a series may run either way. With
    // 10,000 observations that is 10,002 each; with 150 series the cell limit is 10,002 * 151 =
    // 1,510,302, which leaves room for one series too many.
    data::TextLimits limits;
    limits.fieldsPerLine = kLine;
    limits.lines = kLine;
    limits.cells = static_cast<qsizetype>(kLine) * (problemset::kMaxSeries + 1);
    limits.cellLength = 1024;  // far beyond a name or a number
    return limits;
}

QString previewNote(const data::Sheet& sheet) {
    QStringList parts;
    // The two notes are independent: a file that was cut can also be larger than the grid, and
    // then both sentences appear.
    if (sheet.cut) {
        const data::TextLimits limits = sourceLimits();
        parts << QStringLiteral("The file holds more than an import can use: only its first %1 lines, the first %2 "
                                "values of each line and %3 values in all were read.")
                     .arg(limits.lines)
                     .arg(limits.fieldsPerLine)
                     .arg(limits.cells);
    }
    if (sheet.rowCount() > kPreviewRows || sheet.columnCount() > kPreviewColumns)
        parts << QStringLiteral("The grid shows the first %1 rows and %2 columns; the import takes every value read.")
                     .arg(kPreviewRows)
                     .arg(kPreviewColumns);
    return parts.join(QLatin1Char(' '));
}

// The length is tested first, so a name that is both too long and badly spelled gets the message
// about its length. The limit is passed in because input and output names each have their own.
QString seriesNameMessage(const QString& name, int limit) {
    if (name.size() > limit)
        return QStringLiteral("The series name %1 is longer than %2 characters.").arg(name).arg(limit);
    if (!legalNameCharacters(name))
        return QStringLiteral("The series name %1 may hold only letters, digits, \"(\", \")\", \"+\", \"-\" and "
                              "\"_\".")
            .arg(name);
    return {};
}

QString duplicateNameMessage(const QString& name) {
    return QStringLiteral("The series name %1 is given to more than one series. Each series needs a name of its own.")
        .arg(name);
}

// Stops at the first bad field. The seasonality must come before the minor period, whose range is
// built from it.
QString checkFields(const PropertyFields& fields) {
    const auto seasonality = wholeNumber(fields.seasonality);
    if (!seasonality || *seasonality < 1 || *seasonality > problemset::kMaxSeasonality)
        return rangeMessage(QStringLiteral("seasonality"), 1, problemset::kMaxSeasonality);
    const auto major = wholeNumber(fields.majorPeriod);
    if (!major || *major < 1 || *major > problemset::kMaxYear)
        return rangeMessage(QStringLiteral("major period"), 1, problemset::kMaxYear);
    const auto minor = wholeNumber(fields.minorPeriod);
    // A seasonality of 12 allows minor periods 1 to 12; a seasonality of 1 has no periods within
    // the year and allows just 0.
    const int lowMinor = *seasonality == 1 ? 0 : 1;
    if (!minor || *minor < lowMinor || *minor > (*seasonality == 1 ? 0 : *seasonality))
        return rangeMessage(QStringLiteral("minor period"), lowMinor, *seasonality == 1 ? 0 : *seasonality);
    const auto observations = wholeNumber(fields.observations);
    if (!observations || *observations < 1 || *observations > problemset::kMaxObservations)
        return rangeMessage(QStringLiteral("number of observations"), 1, problemset::kMaxObservations);
    const auto forecasts = wholeNumber(fields.forecasts);
    if (!forecasts || *forecasts < 0 || *forecasts > problemset::kMaxForecasts)
        return rangeMessage(QStringLiteral("number of forecasts"), 0, problemset::kMaxForecasts);
    return {};
}

// The plan is emptied first and filled along the way, so after a refusal it may hold part of the
// series; use it only when the returned message is empty. Field and name checks all come before
// the first value is read.
QString planImport(const data::Sheet& sheet, const ImportRequest& request, ImportPlan& plan) {
    plan = ImportPlan{};
    if (const QString refused = checkFields(request.fields); !refused.isEmpty()) return refused;
    // Needed even when a combined file is asked for, since the single files are written in either
    // case.
    if (request.directory.trimmed().isEmpty())
        return QStringLiteral("Please choose the folder for the files of the single series.");
    // The conversion needs no check of its own: checkFields has already accepted this text as a
    // whole number in range.
    const int observations = request.fields.observations.trimmed().toInt();

    // The output series is the last ticked one of the chosen name.
    int output = -1;
    for (size_t d = 0; d < request.series.size(); ++d) {
        const SeriesColumn& column = request.series[d];
        if (column.ticked && !column.name.trimmed().isEmpty() &&
            column.name.trimmed() == request.outputSeries.trimmed())
            output = static_cast<int>(d);
    }

    // In a combined file names are unique whatever their letter case.
    QSet<QString> seen;
    for (size_t d = 0; d < request.series.size(); ++d) {
        const SeriesColumn& column = request.series[d];
        // Unticked and unnamed columns are passed over here and in the last loop by the same test,
        // which keeps `counted` equal to the number of series taken.
        if (!column.ticked || column.name.trimmed().isEmpty()) continue;
        ++plan.counted;
        const QString name = column.name.trimmed();
        if (const QString refused = seriesNameMessage(name, problemset::kInputNameLength); !refused.isEmpty())
            return refused;
        // Files of one name alone: the later replaces the earlier.
        if (request.combinedFile && seen.contains(name.toUpper())) return duplicateNameMessage(name);
        seen.insert(name.toUpper());
    }
    // The main window opens no set of another size.
    if (plan.counted < 1 || plan.counted > problemset::kMaxSeries) return problemset::seriesRangeMessage(plan.counted);
    // When no ticked column bears the chosen name, `output` is still -1: the output name is not
    // checked, every series becomes an input and plan.output stays empty.
    if (output >= 0) {
        const QString name = request.outputName.trimmed();
        if (name.isEmpty()) return QStringLiteral("Please enter the name of the output series.");
        if (const QString refused = seriesNameMessage(name, problemset::kOutputNameLength); !refused.isEmpty())
            return refused;
        // The output column itself is left out of the comparison, so the output series may keep
        // its own name. Letter case does not count: "sales" clashes with an input "SALES".
        for (size_t d = 0; d < request.series.size(); ++d) {
            const SeriesColumn& column = request.series[d];
            if (static_cast<int>(d) != output && column.ticked && column.name.trimmed().toUpper() == name.toUpper())
                return QStringLiteral("The output series name %1 is the name of an input series. Each series needs "
                                      "a name of its own.")
                    .arg(name);
        }
    }

    for (size_t d = 0; d < request.series.size(); ++d) {
        const SeriesColumn& column = request.series[d];
        if (!column.ticked || column.name.trimmed().isEmpty()) continue;
        ImportSeries series{column.name.trimmed(), {}};
        if (const QString refused = takeValues(sheet, request, column, observations, series.values);
            !refused.isEmpty())
            return refused;
        // Every series goes into `single` under its grid name, the output too. With A, B and C
        // ticked and B the output named Y, `single` holds A, B, C, `inputs` holds A, C, and the
        // combined file lists A, C, Y.
        plan.single.push_back(series);
        if (static_cast<int>(d) == output)
            plan.output = ImportSeries{request.outputName.trimmed(), series.values};
        else
            plan.inputs.push_back(series);
    }
    return {};
}

// Names, zero lines and values must follow the same series order, inputs first and the output
// last, because only the position ties a block of values to its name. Two inputs and an output of
// 10 observations give 3 names, 3 zeros and 30 values after the header.
QByteArray combinedFileText(const ImportPlan& plan, const PropertyFields& fields) {
    QByteArray text;
    addHeader(text, fields, plan.counted, problemset::numberLine(0));
    for (const ImportSeries& series : plan.inputs) addLine(text, series.name);
    if (plan.output) addLine(text, plan.output->name);
    for (int i = 0; i < plan.counted; ++i) addLine(text, QStringLiteral("0"));
    for (const ImportSeries& series : plan.inputs) addValues(text, series);
    if (plan.output) addValues(text, *plan.output);
    return text;
}

// The same layout as the combined file with a series count of 1: header, name, one zero line,
// values.
QByteArray seriesFileText(const ImportSeries& series, const PropertyFields& fields) {
    QByteArray text;
    addHeader(text, fields, 1, QStringLiteral("0"));
    addLine(text, series.name);
    addLine(text, QStringLiteral("0"));
    addValues(text, series);
    return text;
}

}  // namespace bulkimport
