// The calendar fields of the import wizards' properties page: the range of
// the seasonality, and when the fields let the wizard finish.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace bulkimport {

// A seasonality of 1 to 200 is kept; one outside is told under `title` and
// `box` gets the nearest bound instead. False when it was replaced.
bool keepSeasonalityInRange(QLineEdit& box, int seasonality, const QString& title);

// True when the output is named, the seasonality is above 0 and the
// beginning year is 1 to 9999, with a minor period above 0 for a seasonal
// set and 0 for an annual one. For such a set the minor-period box opens
// (seasonal) or closes (annual); otherwise it is left as it is.
bool calendarFieldsValid(bool outputNamed, int seasonality, int major, int minor, QWidget& minorBox);

}  // namespace bulkimport
