// Writes the selections file rwf.his that carries the wizard's choices to the
// generator: the declaration, the root with its four attributes, the comment
// and the 33 elements in the order the generator reads them by position.
#pragma once

#include <QString>
#include <QStringList>

#include "batch/generator/selections.h"

namespace addseries {

// The element names by position, 1 to 33 (0 is empty).
QString selectionElementName(int position);

// `choices.text` gives every element's text; `holidayElements` the texts of
// Holiday1 on (the rest stay empty). False when the file could not be written.
bool writeSelections(const QString& path, const vxgen::Selections& choices, const QStringList& holidayElements,
                     const QString& appFolder);

}  // namespace addseries
