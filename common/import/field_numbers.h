// How the import wizards read a number out of a field's text.
#pragma once

#include <QString>

namespace bulkimport {

// The leading number of a text (blanks around it aside): 12a reads 12,
// a text without one reads 0.
double leadingNumber(const QString& text);

}  // namespace bulkimport
