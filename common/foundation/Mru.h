// The File menu's list of the five most recently used problem-set files,
// kept in the settings store of the application's title, section
// "Recent Files", keys "File1" (the most recent) to "File5".
#pragma once

#include <QString>
#include <array>

class QAction;

namespace Mru {

// Puts `fileName`, in upper case, at the top of the list; an older entry of
// the same name leaves the list and the sixth entry falls off. With
// `keepCase` the path is stored and compared as written (the batch program's
// projects live on a file system that tells letter case apart).
void SaveRecent(const QString& fileName, bool keepCase = false);

// Shows the stored entries in the menu items 1 to 5 (creating missing ones
// after the separator) and the separator before them when there is any;
// hides the rest. Failing steps are skipped.
void LoadMenu(std::array<QAction*, 5>& menuItems, QAction& separator);

// `text` trimmed, every character other than a letter A-Z or a-z, a digit,
// "(", ")", "+", "-" and "_" replaced by "_".
QString SanitizeName(const QString& text);

}  // namespace Mru
