// The date of the first observation that a daily set's output series
// carries at the front of its name: "__" and the date as MMDDYY.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace problemset {

// The date in the name's prefix (two-digit years 83 to 99 are 1983 to 1999,
// the others 20YY); nothing when the name holds no such prefix.
std::optional<QDate> datePrefixDate(const QString& name);

// `name` without a date prefix that stands inside it ("D__010110" gives "D"),
// so that a new prefix does not cut the old one in two.
QString withoutInnerDatePrefix(const QString& name);

// The output series' name that carries `first`: the prefix, then at most six
// characters of the name without the prefixes it held, so that it stays
// within 14.
QString datedOutputName(const QDate& first, const QString& name);

// Whether a prefix can carry `first` so that the engine reads the same date:
// it takes two-digit years 91 to 99 as 19YY, the programs 83 to 99.
bool prefixHoldsDate(const QDate& first);

}  // namespace problemset
