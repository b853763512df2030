// A value line's number read without the general numeric check: the usual
// line of a problem set is a plain decimal number, and the general check and
// conversion cost more than the whole run's reading of the file otherwise.
#pragma once

#include <QString>

namespace problemset {

// True, with the value, when `text` is a decimal number that the general
// check accepts and converts to this same value: blanks or tabs around an
// optional sign, digits with an optional point, an optional exponent, and a
// normal double or an unsigned zero. False says nothing: the general check
// decides such a text.
bool plainNumber(const QString& text, double& value);

}  // namespace problemset
