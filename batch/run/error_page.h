// The error page of a failed series, "<base name>err.html" in the output
// folder, with the code's text from the folder's report.xml; the same text
// goes to the error list under the series' problem-set path.
#pragma once

#include <QString>

namespace batchrun {

// The text of `code` as the page states it: the run report's text, or the
// line that says the code is not in it.
QString errorPageText(const QString& outputFolder, int code);

// Writes the page alone; false with the reason when it cannot.
bool writeErrorPageFile(const QString& name, const QString& outputFolder, const QString& text, QString& error);

// Writes the page and the error-list record; false with the reason when the
// page cannot be written. A non-empty `text` stands in place of the code's.
bool WriteSeriesErrorPage(int code, const QString& name, const QString& outputFolder, const QString& inDirectory,
                          QString& error, const QString& text = {});

}  // namespace batchrun
