// The run folder of a call: which folder the call works in, and the way back.
//
// The caller names the run folder; USERPATH.ZMT in the folder that is current
// at entry remembers it, and stands in for it when the caller's text is
// blank. The folder is made current for the call and the folder current at
// entry is restored on every way out.
#pragma once

#include <string>

namespace vxlite {

struct FolderArea {
    std::string targetPath;   // the run folder up to its first blank or NUL
    std::string savedFolder;  // the folder current at entry, 255 characters
    bool changed = false;     // the entry changed the current folder
};

extern FolderArea FLD;

// Settles the run folder from SPATH (255 characters, overwritten from
// USERPATH.ZMT when blank). False when the folder cannot be made current.
bool settleRunFolder(char* SPATH);

// Returns to the folder current at entry when the entry changed it.
void returnToSavedFolder();

// Returns to the saved folder when the scope ends, whichever way.
class FolderReturn {
public:
    FolderReturn() = default;
    ~FolderReturn() { returnToSavedFolder(); }
    FolderReturn(const FolderReturn&) = delete;
    FolderReturn& operator=(const FolderReturn&) = delete;
};

}  // namespace vxlite
