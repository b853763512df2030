// The rules buffer: the rules file loaded whole into one text, read and
// changed in place by keyword, and written back unchanged apart from those
// values, byte for byte.
//
// A rule line holds free text containing the option's keyword, "|", the
// value, and a carriage return. The value is kept exactly as written, blanks
// included, since the engine reads it from fixed columns.
#pragma once

#include <QString>
#include <cstdint>

// Loads the rules file that the wizard's rule-set list names into the
// buffer: "Present Rules" (or "Select File" or nothing) is ENGINE.USR; an
// archived rule set is named by the list text before " (". Missing present
// rules are restored from the default rules ENGINE.CND, with a message and
// the exit flag set; the exit flag is also set when no rules could be read.
void read_analyze_jcl(const QString& ruleSetText);

// Writes the buffer to ENGINE.USR as it is, with no line end added; a file
// that cannot be written is left unchanged and reported.
void write_ANALYZE_jcl();

// The value of the first occurrence of `keyword` in the buffer: the text
// between the next "|" and the next carriage return, and its length. Raises
// the invalid-argument error when the keyword, the bar or the carriage
// return is missing, or when the keyword's line ends before its bar.
void GetRuleValue(const QString& keyword, int16_t& length, QString& value);

// Replaces that value in `buffer` by `value`, leaving every other character
// as it was. Raises the invalid-argument error as GetRuleValue does.
void SetRuleValue(QString& buffer, const QString& keyword, const QString& value);
