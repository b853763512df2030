/*
 * Reads a problem set from its records in two steps: readHeader takes the objectives, properties,
 * names and types and checks the counts, then readValues takes the numbers that follow. Both move
 * the same AscRecords forward, so the order of reads must match the file's layout. HeaderRead
 * carries the result between them, and its stage rises as blocks are finished. A refusal adds a
 * notice and returns, which leaves the stage short of Complete.
 */
#include "common/problemset/asc_reader.h"

#include "common/problemset/asc_messages.h"
#include "platform/forms/int16.h"

namespace problemset {

namespace {

bool isNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '+' ||
           u == '-' || u == '(' || u == ')';
}

ReaderNotice notice(int number, const QString& text) { return ReaderNotice{number, text}; }

// An objective code: the line's number, 0 for a line that is no number.
int16_t objectiveCode(const QString& text) { return forms::isNumeric(text) ? forms::CInt(text) : int16_t{0}; }

// Reads one name record, with its warnings, into `read`.
void readName(AscRecords& records, HeaderRead& read, bool output) {
    const QString& text = records.requiredText();
    const RepairedName repaired = repairName(text, output ? kOutputNameLength : kInputNameLength);
    // One notice is added per replaced character, so an input named "a b c" yields notice 18
    // twice.
    for (int i = 0; i < repaired.replaced; ++i)
        read.notices.push_back(output ? notice(19, outputNameCharacterMessage(text))
                                      : notice(18, inputNameCharacterMessage(text)));
    if (repaired.cut)
        read.notices.push_back(output ? notice(17, outputNameTooLongMessage(text.trimmed()))
                                      : notice(16, inputNameTooLongMessage(text.trimmed())));
    read.set.names << repaired.name;
    records.moveNext();
}

// What header line `line` holds in a set of `series` series (0 before the
// count is known).
QString lineContent(long long line, int series) {
    if (line <= kObjectives) return QStringLiteral("objective code %1").arg(line);
    if (line <= kObjectives + kDataProperties) return QStringLiteral("data property %1").arg(line - kObjectives);
    const long long k = line - kObjectives - kDataProperties;
    if (series > 0 && k < series) return QStringLiteral("the name of input series %1").arg(k);
    if (series > 0 && k == series) return QStringLiteral("the name of the output series");
    if (series > 0 && k <= 2 * series) return QStringLiteral("the data type of series %1").arg(k - series);
    return QStringLiteral("a value");
}

}  // namespace

QString missingLineMessage(const HeaderRead& read, double line, bool pastEnd) {
    // The series count is used only once the ranges have passed; before that it may be unread or
    // out of range, and a line after the 11th is described just as "a value".
    const int series = read.stage >= ReadStage::Ranges ? read.set.dataProp(DP_SERIES) : 0;
    const QString content = lineContent(static_cast<long long>(line), series);
    return pastEnd ? QStringLiteral("The file ends before line %1, which must hold %2.").arg(line).arg(content)
                   : QStringLiteral("Line %1 is empty, but it must hold %2.").arg(line).arg(content);
}

RepairedName repairName(const QString& text, int limit) {
    RepairedName result;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        // The cut is tested before the character, so characters past the limit are not counted as
        // replaced. With limit 14, "Sales 2020 total" becomes "Sales_2020_tot", with 2 replaced
        // and cut set.
        if (i == limit) {
            result.cut = true;
            break;
        }
        if (isNameCharacter(trimmed[i])) {
            result.name += trimmed[i];
        } else {
            result.name += QLatin1Char('_');
            ++result.replaced;
        }
    }
    result.name = result.name.trimmed();
    return result;
}

// Returns the first broken rule only; the caller takes a number of 0 as passed. The seasonality
// must be tested before the period, whose upper bound it is.
ReaderNotice checkRanges(const tamberly::Array1<int16_t, kDataProperties>& dp) {
    const int series = dp(DP_SERIES), seasonality = dp(DP_SEASONALITY), period = dp(DP_BEGIN_PERIOD);
    if (series < 1 || series > kMaxSeries) return notice(2, seriesRangeMessage(series));
    if (seasonality < 1 || seasonality > kMaxSeasonality) return notice(3, seasonalityRangeMessage());
    if (dp(DP_BEGIN_YEAR) < 1 || dp(DP_BEGIN_YEAR) > kMaxYear) return notice(4, beginYearRangeMessage());
    // Period 0 passes only with seasonality 1; with seasonality 12, both 0 and 13 are refused.
    if (period < 0 || period > seasonality || (period == 0 && seasonality > 1))
        return notice(5, beginPeriodRangeMessage(seasonality));
    if (dp(DP_OBSERVATIONS) < 1 || dp(DP_OBSERVATIONS) > kMaxObservations)
        return notice(6, observationsRangeMessage(dp(DP_OBSERVATIONS)));
    if (dp(DP_FUTURE) < 0 || dp(DP_FUTURE) > kMaxFutureValues) return notice(7, futureRangeMessage(dp(DP_FUTURE)));
    if (dp(DP_FORECASTS) < 0 || dp(DP_FORECASTS) > kMaxForecasts) return notice(8, forecastsRangeMessage());
    if (dp(DP_RETAINED) < 0 || dp(DP_RETAINED) > kMaxRetained) return notice(9, retainedRangeMessage(dp(DP_RETAINED)));
    return {};
}

ReaderNotice checkFutureCounts(const tamberly::Array1<int16_t, kDataProperties>& dp, int q) {
    // Without an input of type 1 to 3 the file holds no future values, so their count is not
    // compared with anything.
    if (q <= 0) return {};
    const int future = dp(DP_FUTURE), retained = dp(DP_RETAINED), forecasts = dp(DP_FORECASTS);
    if (future < retained) return notice(11, retainedOverFutureMessage(retained));
    if (forecasts <= 0) return {};
    // For 6 forecasts the tests accept 6 future values with 2 retained, 6 or 12 with 6 retained,
    // and 14 with 8 retained.
    if (retained < forecasts && future != forecasts) return notice(12, singleOriginMessage());
    if (retained == forecasts && future != retained + forecasts && future != forecasts)
        return notice(13, singleOrRollingOriginMessage());
    if (retained > forecasts && future != retained + forecasts) return notice(14, rollingOriginMessage());
    return {};
}

void readHeader(AscRecords& records, HeaderRead& read) {
    // Starts from an empty result, so notices and names of an earlier read do not carry over.
    read = HeaderRead{};
    read.recordCount = records.count();
    ProblemSet& set = read.set;

    set.objectives(1) = objectiveCode(records.requiredText());
    records.moveNext();
    set.objectives(2) = objectiveCode(records.text());
    records.moveNext();
    read.stage = ReadStage::SecondObjective;
    set.objectives(3) = objectiveCode(records.text());
    records.moveNext();
    read.stage = ReadStage::Objectives;

    for (int i = 1; i <= kDataProperties; ++i) {
        const QString& text = records.text();
        // An objective code that is no number becomes 0, but a property has no such fallback,
        // since the counts decide how the rest of the file is read.
        if (!forms::isNumeric(text)) {
            read.notices.push_back(notice(1, nonNumericPropertyMessage(i)));
            return;
        }
        set.dataProp(i) = forms::CInt(text);
        records.moveNext();
    }
    read.stage = ReadStage::Properties;

    if (const ReaderNotice refusal = checkRanges(set.dataProp); refusal.number) {
        read.notices.push_back(refusal);
        return;
    }
    // Comes after the range check, so a daily set's year line must still hold 1 to 9999 although
    // its value is replaced.
    if (isDaySeasonality(set.dataProp(DP_SEASONALITY))) set.dataProp(DP_BEGIN_YEAR) = 1;
    read.stage = ReadStage::Ranges;

    const int n = set.dataProp(DP_SERIES);
    for (int i = 1; i < n; ++i) readName(records, read, false);
    // The range check ensures n is at least 1, so there is an output name to read; with n = 1 the
    // loop over the inputs does not run.
    readName(records, read, true);
    read.stage = ReadStage::Names;

    // The output series' type is always 0, whatever its line holds.
    for (int i = 1; i < n; ++i) {
        const int16_t type = forms::CInt(records.requiredText());
        if (type < 0 || type > 3) {
            read.notices.push_back(notice(10, dataTypeMessage(i, type)));
            return;
        }
        set.types.push_back(type);
        records.moveNext();
    }
    // The line's content is ignored, but it must be passed over so that the next record is the
    // first historical value.
    records.requiredText();
    records.moveNext();
    // Keeps types as long as names; qualifiedSeries relies on the output series being the last
    // entry.
    set.types.push_back(0);
    read.q = qualifiedSeries(set.types);
    read.stage = ReadStage::Types;

    if (const ReaderNotice refusal = checkFutureCounts(set.dataProp, read.q); refusal.number) {
        read.notices.push_back(refusal);
        return;
    }
    read.stage = ReadStage::Counts;

    const long long expected = expectedLineCount(n, read.q, set.dataProp(DP_OBSERVATIONS), set.dataProp(DP_FUTURE),
                                                 set.dataProp(DP_RETAINED));
    // Tested last because the expected count needs checked properties and q. With 2 series, 1
    // qualified input, 24 observations, 6 future and 0 retained values, it is 11 + 4 + 48 + 6 =
    // 69.
    if (expected != read.recordCount) {
        read.notices.push_back(notice(15, sizeMessage(read.recordCount, expected)));
        return;
    }
    // The future count may be nonzero in the file without a line to back it; cleared here, it
    // agrees with the empty future lists.
    if (read.q == 0) set.dataProp(DP_FUTURE) = 0;
    read.stage = ReadStage::Complete;
}

// Expects the records where a completed readHeader left them. Returns the line numbers of values
// that are not numeric; such a value still takes its place in the series, so the ones after it do
// not shift.
std::vector<double> readValues(AscRecords& records, HeaderRead& read) {
    std::vector<double> nonNumeric;
    ProblemSet& set = read.set;
    auto readSeries = [&](int count) {
        std::vector<double> values;
        for (int k = 0; k < count; ++k) {
            const ValueLine value = records.readValue();
            if (!value.numeric) nonNumeric.push_back(value.line);
            values.push_back(value.value);
        }
        return values;
    };
    const int n = static_cast<int>(set.names.size());
    set.history.clear();
    set.future.clear();
    set.retained.clear();
    for (int i = 0; i < n; ++i) set.history.push_back(readSeries(set.dataProp(DP_OBSERVATIONS)));
    for (int i = 0; i + 1 < n; ++i)
        if (set.types[i] >= 1) set.future.push_back(readSeries(set.dataProp(DP_FUTURE)));
    for (int i = 0; i < n; ++i) set.retained.push_back(readSeries(set.dataProp(DP_RETAINED)));
    return nonNumeric;
}

}  // namespace problemset
