// How the rules wizard reads a number out of a field's text, the display
// patterns its fields are rewritten in when they lose the focus, and the
// value forms its pages write into the rules buffer (the engine reads every
// value from column 52, four columns wide).
#pragma once

#include <QString>

namespace wizard {

// The value of a text: blanks, tabs and line feeds are ignored wherever they
// stand; the longest leading part that forms a number (sign, digits, one full
// stop, exponent E or D) is taken; &H and &O introduce hexadecimal and octal
// whole numbers. A text without such a part reads as 0; a comma ends it.
double valueOf(const QString& text);

// True when the whole text (blanks, tabs and line feeds aside) is a number.
bool isNumber(const QString& text);

// Rounded to `decimals`, halves away from zero.
double rounded(double value, int decimals);

// Display patterns.
QString twoDigitsOneDecimal(double value);  // "00.0": 5 -> "05.0", 99.95 -> "100.0"
QString wholeNumber(double value);           // "###0": 12.6 -> "13", 0 -> "0"
QString wholeNumberOrEmpty(double value);    // "###" and "####": 0 -> ""
QString oneDecimalNoZero(double value);      // "##.0": 0.5 -> ".5", 0 -> ".0"
// The lambda pattern "0.00;-0.0"; a text that is no number stays as typed.
QString lambdaPattern(const QString& text);

// Value forms of the rules buffer.
QString flagValue(bool on);                        // "   1" or "   0"
bool flagIsOn(const QString& stored);              // trimmed value ends in "1"
QString rightJustified(int value);                 // four columns
QString firstFour(const QString& text);
QString lastFour(const QString& text);
// A whole-number field: blank or empty as it is; a number of 0 to 9999 the
// rounded whole number in four columns; anything else unchanged.
QString wholeForm(const QString& text);
// A fraction field: 0 to 0.99 one blank and the last three characters.
QString fractionForm(const QString& text);
// The residuals-to-pool field: 5-9 and 10-99 right-justified, otherwise one
// blank and the last three characters.
QString poolForm(const QString& text);

}  // namespace wizard
