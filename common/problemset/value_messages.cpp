/*
 * Builds the notice for a value that is not numeric: the place, a fixed middle part and a closing
 * sentence chosen by section. The line overload only words the place and passes it on.
 */
#include "common/problemset/value_messages.h"

QString nonNumericValueMessage(ValueSection section, const QString& place) {
    QString closing;
    switch (section) {
    case ValueSection::Historical:
        closing = QStringLiteral("Since Historic Data must be numeric characters only, we will make this equal zero (0).");
        break;
    case ValueSection::Future:
        closing = QStringLiteral("Since Future Values must be numeric characters only, we will make this equal zero (0).");
        break;
    case ValueSection::RetainedInput:
        closing = QStringLiteral("Since Retained Data must be numeric characters only, we will change this to equal zero(0).");
        break;
    case ValueSection::RetainedOutput:
        closing = QStringLiteral("Since Retained Data must be numeric characters only, we will make this equal zero(0).");
        break;
    }
    return place + QStringLiteral(" contains a nonnumeric character. ") + closing;
}

QString nonNumericValueMessage(ValueSection section, double line) {
    // With 15 significant digits a line number held as a double prints whole, 100000 as "100000"
    // and not in exponent form.
    return nonNumericValueMessage(section, QStringLiteral("Line ") + QString::number(line, 'g', 15) + QStringLiteral(" of your asc file"));
}
