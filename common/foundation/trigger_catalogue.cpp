/*
 * Reads a fixed-column catalogue of trigger files and supplies the texts for asking for their
 * values. Entries go from readTriggerCatalogue through triggerListEntry into list lines, and
 * triggerFromListEntry recovers name and type from such a line. That round trip rests on two
 * limits: names of at most 23 characters and types of a single digit. valuePromptOf is separate
 * and works from the name alone.
 */
#include "common/foundation/trigger_catalogue.h"

#include <QFile>

#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace {

// A name that stays in the application folder: no folder part, no control
// characters, not "." or "..".
bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Codes below 32 and 127 are control characters; a blank inside a name is allowed.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

QString withBlankLine(const QString& text) { return text + QStringLiteral("\r\n\r\n"); }

}  // namespace

QString triggerCatalogueFile() { return forms::appFile(QStringLiteral("TRIGGER")); }

std::vector<TriggerEntry> readTriggerCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND);
    const QByteArray bytes = file.readAll();
    // An empty file is an error, but one that holds just its first line gives an empty catalogue.
    if (bytes.isEmpty()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
    // Latin-1 turns each byte into one character, so the column positions below are also byte
    // positions.
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    // Left in, this empty piece would fail the length check below and reject a well-formed file.
    if (lines.last().isEmpty()) lines.removeLast();  // the last line's own line end

    std::vector<TriggerEntry> entries;
    // Starts at 1 because the first line is not an entry; it is skipped without any check.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // One short line, even a blank one in the middle, fails the whole read, and the entries
        // gathered so far are not returned.
        if (line.size() < 32 || !line[31].isDigit()) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
        // Counting from 1, the name fills columns 7 to 29 and the type digit stands in column 32.
        const TriggerEntry entry{line.mid(6, 23).trimmed(), line[31].digitValue()};
        // Hidden entries and names that could leave the folder are dropped silently, after their
        // line has passed the format check.
        if (entry.type != TRIGGER_HIDDEN && isPlainFileName(entry.name)) entries.push_back(entry);
    }
    return entries;
}

// The 50 blanks keep the type out of the first 23 characters, which triggerFromListEntry takes as
// the name. "SETLEVEL.ZMT" with type 1 becomes 12 + 50 + 1 = 63 characters, and its first 23 trim
// back to the name.
QString triggerListEntry(const TriggerEntry& entry) {
    return entry.name + QString(50, QLatin1Char(' ')) + QString::number(entry.type);
}

// An empty line gives an empty name and type 0; a line whose last character is no digit gives type
// -1.
TriggerEntry triggerFromListEntry(const QString& listEntry) {
    return {listEntry.left(23).trimmed(), listEntry.isEmpty() ? 0 : listEntry.back().digitValue()};
}

ValuePrompt valuePromptOf(const QString& name) {
    const QString range99 = QStringLiteral("  Range is 00.0 to 99.9");
    const QString groupSize = QStringLiteral("Enter Minimum Number of Observations in Group  Range is 2 to 10000");
    // Being static, the table is built on the first call only and then serves all later ones.
    static const struct {
        const char* name;
        ValuePrompt prompt;
    } table[] = {
        {"CONVERGE.ZMT",
         {QStringLiteral("CONVERGE.ZMT - Convergence Criteria"),
          withBlankLine(QStringLiteral("% Change In Error Sum Of Squares") + range99) +
              withBlankLine(QStringLiteral("%Change In the Parameter Values") + range99) +
              withBlankLine(QStringLiteral("Maximum Number of Iterations  Range is 0 to 200")),
          QStringLiteral("00.1, 00.1, 20")}},
        {"DEADCUST.ZMT",
         {QStringLiteral("DEADCUST.ZMT - Dead Items"),
          withBlankLine(QStringLiteral("Enter Number Of Recent Data that equal zero")), QStringLiteral("0")}},
        {"FORECONF.ZMT",
         {QStringLiteral("FORECONF.ZMT = Forecasting Parameters"),
          withBlankLine(QStringLiteral("Enter Confidence Limit For The Forecasts (%)") + range99),
          QStringLiteral("95.0")}},
        {"SETLEVEL.ZMT",
         {QStringLiteral("SETLEVEL.ZMT - Estimation Parameters - Level"), withBlankLine(groupSize),
          QStringLiteral("9")}},
        {"SETTREND.ZMT",
         {QStringLiteral("SETTREND.ZMT - Estimation Parameters - Trend"), withBlankLine(groupSize),
          QStringLiteral("9")}},
        {"STEPUPDE.ZMT",
         {QStringLiteral("STEPUPDE.ZMT - Estimation Parameters - Outliers"),
          withBlankLine(QStringLiteral("Enter Maximum Numbr Of Outliers To Be Identified Range is 0 to 149")),
          QStringLiteral("5")}},
        {"STEPUPST.ZMT",
         {QStringLiteral("STEPUPST.ZMT - Estimation Parameters - Level"),
          withBlankLine(QStringLiteral("Enter Confidence Level For Deterministic Test (%)  Range is 50.0 to 99.9")),
          QStringLiteral("90.0")}},
        {"WEEKPCT.ZMT",
         {QStringLiteral("WEEKPCT.ZMT "),
          withBlankLine(QStringLiteral("Specify How Many Multiples (Number of weeks) as a percent(%)")),
          QStringLiteral("02.00")}},
    };
    // The match is exact, case included, so "converge.zmt" gets the general prompt below, with an
    // empty last text.
    for (const auto& row : table)
        if (name == QLatin1String(row.name)) return row.prompt;
    return {name, withBlankLine(QStringLiteral("Enter the value for ") + name), QString()};
}
