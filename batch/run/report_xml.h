// The run report report.xml of an output folder: the batch program's table
// of texts for the engine's return codes and the problem-set file codes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace batchrun {

// The whole file: 170 lines, each ended by CR LF.
QByteArray reportXmlContent();

// Writes report.xml into `folder` (ending in a separator) through a temporary
// file; false with the reason when it cannot.
bool writeReportXml(const QString& folder, QString& error);

// The text of `code` in the folder's report.xml; an empty text when the file
// has no element for it; nothing (with the reason) when the file cannot be
// read or does not parse.
std::optional<QString> reportCodeText(const QString& folder, int code, QString* error = nullptr);

// True when the folder's report.xml exists and parses.
bool reportXmlUsable(const QString& folder);

}  // namespace batchrun
