/*
 * Builds the texts of the reader's refusals and name warnings by joining fixed wording with the
 * numbers and names handed in. The functions keep no state and test nothing: the reader decides
 * which rule is broken, picks the function and attaches the message number. Bounds taken from the
 * constants in asc_format.h follow the limits the reader checks. Wording shared by several
 * messages is held once, as a constant.
 */
#include "common/problemset/asc_messages.h"

#include "common/problemset/asc_format.h"

namespace problemset {

namespace {

// QString::number puts in no group separators, so 10000 appears as "10000". The wide parameter
// takes the line counts of sizeMessage as well as the int properties.
QString n(long long value) { return QString::number(value); }

// Shared by messages 18 and 19. The test itself is isNameCharacter in the reader, which goes by
// accepted characters, so a comma, for one, is replaced too.
const char* const kNameRules =
    "The series name cannot include spaces, period(.), exclamation point(!), backquote('), Brackets([]). wild card "
    "characters such as * or ?, and ASCII character 0 through 31.";
const char* const kNameRepair =
    "All unacceptable characters will be replaced by an Underscore(_). You may wish to correct the .asc file later.";
// The leading blank matters: this is appended straight after the full stop of messages 12 to 14.
const char* const kCorrectCounts = " Please ascertain the correct number for each variable; and correct your .asc file.";

}  // namespace

QString nonNumericPropertyMessage(int property) {
    return QStringLiteral("Your .asc file indicates that DataProp(") + n(property) +
           QStringLiteral(") contains a nonnumeric character. All DataProps require numeric characters only.  Please "
                          "correct your .asc file.");
}

// Quotes the refused count next to the bound: 151 series gives "151, is outside the range for this
// property, 1 to 150".
QString seriesRangeMessage(int series) {
    return QStringLiteral("Your .asc file indicates that the Number of Series in the problem set, ") + n(series) +
           QStringLiteral(", is outside the range for this property, 1 to ") + n(kMaxSeries) +
           QStringLiteral(". Please ascertain the actual number of series and correct DataProp(1) in your .asc file .");
}

// Takes no argument because the text names only the bound, not the value found.
QString seasonalityRangeMessage() {
    return QStringLiteral("Your .asc file indicates that the Seasonality used in the problem set is outside the range "
                          "for this property, 1 to ") +
           n(kMaxSeasonality) +
           QStringLiteral(".  Please ascertain the actual Seasonality and correct DataProp(2) in your .asc file.");
}

// The bound 9999 is part of the literal here, so a change of kMaxYear does not reach this text.
QString beginYearRangeMessage() {
    return QStringLiteral(
        "Your .asc file indicates that the Beginning Year/Major Period used in the problem set is outside the range "
        "for this property, 1 to 9999. Please ascertain the actual Beginning Year/Major Period and correct DataProp(3) "
        "in your .asc file.");
}

// The argument is the upper bound, not the refused period: seasonality 12 gives "1 to 12".
// checkRanges tests the seasonality first, so the bound shown lies between 1 and 200.
QString beginPeriodRangeMessage(int seasonality) {
    return QStringLiteral("Your .asc file indicates that the Beginning/Minor Period used in the problem set is outside "
                          "the range for this property, 1 to ") +
           n(seasonality) +
           QStringLiteral(". Please ascertain the actual Beginning/Minor Period and correct DataProp(4) in your .asc "
                          "file.");
}

QString observationsRangeMessage(int observations) {
    return QStringLiteral("Your .asc file indicates that the Number of Historical Values for each series in the "
                          "problem set, ") +
           n(observations) + QStringLiteral(", is outside the range for this property, 1 to ") + n(kMaxObservations) +
           QStringLiteral(". Please ascertain the actual Number of Historical Values for each series and correct "
                          "DataProp(5) in your .asc file.");
}

// The range starts at 0, unlike that of the observations, because a set may have no future values.
QString futureRangeMessage(int future) {
    return QStringLiteral("Your .asc file indicates that the Number of Future Values used in the problem set, ") +
           n(future) + QStringLiteral(", is outside the range for this property, 0 to ") + n(kMaxFutureValues) +
           QStringLiteral(". Please ascertain the actual Number of Future Values and correct DataProp(6) in your .asc "
                          "file.");
}

QString forecastsRangeMessage() {
    return QStringLiteral("Your .asc file indicates that the Number of Forecast Values to be Calculated used in the "
                          "problem set is outside the range for this property, 0 to  ") +
           n(kMaxForecasts) +
           QStringLiteral(". Please ascertain the actual Number of Forecast Values to be Calculated; and correct "
                          "DataProp(8) in your .asc file.");
}

QString retainedRangeMessage(int retained) {
    return QStringLiteral("Your .asc file indicates that the Number of Retained Data used in the problem set, ") +
           n(retained) + QStringLiteral(", is outside the range for this property, 0 to ") + n(kMaxRetained) +
           QStringLiteral(". Please ascertain the actual Number of Retained Data and correct DataProp(7) in your .asc "
                          "file.");
}

// `position` counts the inputs from 1 and appears twice, once for the finding and once for the
// correction. The output series is not reported here, since the reader ignores what its type line
// holds.
QString dataTypeMessage(int position, int type) {
    return QStringLiteral("Your .asc file indicates that DataType(") + n(position) + QStringLiteral(") is ") + n(type) +
           QStringLiteral(". Datatypes can only be 0, 1, 2, or 3. Please ascertain the proper DataType; and correct  "
                          "DataType(") +
           n(position) + QStringLiteral(") in your .asc file.");
}

// Quotes only the retained count, for example 4 when there are 3 future values. The reader tests
// this before it looks at the number of forecasts, so it applies with 0 forecasts too.
QString retainedOverFutureMessage(int retained) {
    return QStringLiteral("Your .asc file indicates that the Number of Retained Data used in the problem set, ") +
           n(retained) +
           QStringLiteral(", is  greater than Number of Future Values.  Since the retained data becomes the initial "
                          "future values, the Number of Future Values cannot be less than the Number of Retained Data  "
                          ". Please ascertain the correct number for each variable; and correct  .asc file.");
}

// Case of fewer retained values than forecasts: with 2 retained and 6 forecasts, a future count
// other than 6 leads here.
QString singleOriginMessage() {
    return QStringLiteral("When DataProperties(8)[number of forecasts to be calculated] is greater than zero(0) and "
                          "DataProperties(7) is less than DataProperties(8), DataProperties(6)[number of future values] "
                          "must equal DataProperties(8).") +
           QLatin1String(kCorrectCounts);
}

// Case of equal counts, where two future counts are accepted: with 6 retained and 6 forecasts, 6
// is the single origin and 12 the rolling origin.
QString singleOrRollingOriginMessage() {
    return QStringLiteral("When DataProperties(8)[number of forecasts to be calculated] is greater than zero(0) and "
                          "DataProperties(7) is equal to  DataProperties(8), If you want single origin forecasts, "
                          "DataProperties(6)[number of future values] must equal DataProperties(8). If you want rolling "
                          "origin forecasts, DataProperties(6) must equal DataProperties(7) + DataProperties(8).") +
           QLatin1String(kCorrectCounts);
}

// Case of more retained values than forecasts: 8 retained and 6 forecasts call for 14 future
// values.
QString rollingOriginMessage() {
    return QStringLiteral("When DataProperties(8)[number of forecasts to be calculated] is greater than zero(0) and "
                          "DataProperties(7) is greater than DataProperties(8), DataProperties(6)[number of future "
                          "values] must equal DataProperties(7) + DataProperties(8).") +
           QLatin1String(kCorrectCounts);
}

// The lines found come first and the computed count second; both have the same type, so swapped
// arguments would compile and reverse the message.
QString sizeMessage(long long records, long long expected) {
    return QStringLiteral("The total size of your .asc file, ") + n(records) +
           QStringLiteral(", does not agree with the anticipated size, ") + n(expected) +
           QStringLiteral(", based on the individual DataProp()s and the fixed number of objectives(") + n(kObjectives) +
           QStringLiteral(") and dataproperties(") + n(kDataProperties) +
           QStringLiteral("). You must determine if the problem lies in the values supplied or the DataProp()s and "
                          "correct your .asc file accordingly.");
}

// The caller passes the name already trimmed, so the quoted text matches what the limit is
// measured on; blanks at either end do not count.
QString inputNameTooLongMessage(const QString& trimmedText) {
    return QStringLiteral("The input series name (") + trimmedText + QStringLiteral(") exceeds the limit of ") +
           n(kInputNameLength) + QStringLiteral(" characters. We will truncate all the characters after the ") +
           n(kInputNameLength) +
           QStringLiteral("th,  and continue with loading the file. You may wish to correct the name in your .asc file "
                          "later. ");
}

QString outputNameTooLongMessage(const QString& trimmedText) {
    return QStringLiteral("The output series name (") + trimmedText + QStringLiteral(") exceeds the limit of ") +
           n(kOutputNameLength) + QStringLiteral(" characters. We will truncate all the characters after the ") +
           n(kOutputNameLength) + QStringLiteral("th. You may wish to correct the series name. ");
}

// Sets the rules and the repair on lines of their own with CR LF, whereas the output version runs
// them together in one paragraph.
QString inputNameCharacterMessage(const QString& text) {
    return QStringLiteral("The series name, ") + text + QStringLiteral(", is not in the correct format.\r\n") +
           QLatin1String(kNameRules) + QStringLiteral("\r\n\r\n") + QLatin1String(kNameRepair);
}

QString outputNameCharacterMessage(const QString& text) {
    return QStringLiteral("The series name, ") + text + QStringLiteral(", is not in the correct format. ") +
           QLatin1String(kNameRules) + QStringLiteral("  ") + QLatin1String(kNameRepair);
}

}  // namespace problemset
