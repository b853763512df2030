// The file stem a series name gives in a run's folder: a name comes from a
// workbook cell, so nothing in it may lead the files somewhere else.
#pragma once

#include <QString>

namespace batchrun {

// `name` with blanks around it trimmed, separators, wild cards, quotes and
// control characters replaced by "_", leading dots dropped, and cut to 200
// bytes of UTF-8; empty when nothing usable is left (the row cannot be run).
QString seriesFileStem(const QString& name);

}  // namespace batchrun
