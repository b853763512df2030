// Opening documents and web addresses with the desktop's default program.
#pragma once

#include <QString>
#include <functional>

namespace sys {

// Asks the desktop to open `target` (a file path or a web address) with its
// default program; false when the request could not be made.
bool openDocument(const QString& target);

// Replaces the desktop (tests record the targets instead); an empty function
// restores it.
void setDocumentOpener(std::function<bool(const QString&)> opener);

}  // namespace sys
