// What an import window asks of the program's main window when it hands a
// new problem set over: clear the window, then open the new file.
#pragma once

#include <QString>
#include <functional>

struct ImportHost {
    std::function<void()> ResetItems;                    // sets bExit when it fails
    std::function<void(const QString&)> LoadData;        // opens the file as the problem set
    // Offers the changed problem set for saving before it is replaced; false
    // when the person cancels. Unset when the caller asked already.
    std::function<bool()> SaveChanges = nullptr;
};
