// The numbered names under which final models are filed: the extensions
// "F01" to "F09", then "F10" to "F99" and "F100" to "F909", in that order.
#pragma once

#include <QStringList>

QStringList finalModelExtensions();
