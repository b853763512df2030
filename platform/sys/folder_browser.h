// Folder browsing.
#pragma once

#include <QString>

namespace sys {

// Lets the person choose a folder under the prompt `title`, starting at
// `start`; an empty text when cancelled.
QString browseFolder(const QString& title, const QString& start);

}  // namespace sys
