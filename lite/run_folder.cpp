/*
 * Chooses the folder a call works in, makes it current and later goes back. settleRunFolder
 * records the outcome in FLD, and returnToSavedFolder acts only on a change recorded there, so it
 * must run before the next call settles its folder. In trace mode both write numbered files of
 * their steps into whichever folder is current at that moment.
 */
#include "lite/run_folder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "lite/lite_log.h"
#include "lite/services.h"
#include "lite/velxlite.h"

namespace vxlite {

namespace files = tamberly::files;
namespace io = tamberly::io;
namespace text = tamberly::text;

FolderArea FLD;

namespace {

constexpr std::size_t PATH_LENGTH = VELXLITE_PATH_LENGTH;

// The length 2 keeps the NUL in the search set. Text with neither character is returned whole, and
// a path is cut at an inner blank: "/data/my runs" gives "/data/my".
std::string upToBlank(std::string_view s) {
    std::size_t end = s.find_first_of(std::string_view(" \0", 2));
    return std::string(s.substr(0, end));
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A folder this system can make current: a name beginning with a letter, or
// an absolute path. A name beginning with a backslash (a network share) never.
bool isLocalFolder(char c) { return isLetter(c) || c == '/'; }

// The folder trace files (trace mode only); each opens on the same unit.
void folderTrace(const char* name, const std::vector<std::string>& records) {
    if (LOG.trace) writeFile(LU_FOLDER, name, records);
}

std::string freeRecord(const std::vector<tamberly::fmt::Value>& items) { return tamberly::fmt::listWrite(items); }

// An empty or unreadable file gives a record of blanks, which the caller then treats as no folder
// named.
std::string readUserPath() {
    std::string record;
    if (io::open(LU_FOLDER, "USERPATH.ZMT") && !io::readLine(LU_FOLDER, record)) record.clear();
    io::close(LU_FOLDER);
    return text::fixed(record, PATH_LENGTH);
}

}  // namespace

bool settleRunFolder(char* SPATH) {
    FLD = FolderArea{};
    // Exactly PATH_LENGTH characters are read, whether or not a NUL comes earlier, so SPATH must
    // have that many.
    std::string path(SPATH, PATH_LENGTH);
    int exists = 0;
    CHKFIL("USERPATH.ZMT ", exists);
    // The caller's folder wins and is remembered; only a blank one is taken
    // from the file, so a stale file never redirects a call.
    if (path[0] != ' ' && path[0] != '\0') {
        // NULs become blanks in the file only; path and SPATH keep theirs.
        std::string record = path;
        std::replace(record.begin(), record.end(), '\0', ' ');
        writeFile(LU_FOLDER, "USERPATH.ZMT", {record});
    } else if (exists == 1) {
        path = readUserPath();
        std::memcpy(SPATH, path.data(), PATH_LENGTH);
    }
    // With no folder from the caller or the file, the call stays where it is, which counts as
    // success.
    if (path[0] == ' ' || path[0] == '\0') return true;

    const unsigned char code = static_cast<unsigned char>(path[0]);
    const int upper = std::isupper(code) ? 1 : 0;
    const int local = isLocalFolder(path[0]) ? 1 : 0;
    folderTrace("ZZZ.001", {freeRecord({static_cast<int>(code)}), path.substr(0, 1), path.substr(0, 50)});
    folderTrace("ZZZ.002", {freeRecord({static_cast<int>(code), upper})});
    // A first character such as a digit, a dot or a backslash also counts as success, but the
    // current folder is kept.
    if (!local) {
        folderTrace("ZZZ.003", {freeRecord({static_cast<int>(code), local})});
        return true;
    }
    CHKFIL("USERPATH.ZMT ", exists);
    folderTrace("ZZZ.003", {freeRecord({static_cast<int>(code), local}), freeRecord({exists})});

    char cwd[PATH_LENGTH + 1] = {};
    const int fetched = getcwd(cwd, sizeof cwd) ? 0 : 1;
    FLD.savedFolder = text::fixed(fetched == 0 ? cwd : "", PATH_LENGTH);
    folderTrace("ZZZ.004", {freeRecord({fetched}), path, FLD.savedFolder});

    FLD.targetPath = upToBlank(path);
    const std::string saved = upToBlank(FLD.savedFolder);
    const int ltarget = static_cast<int>(FLD.targetPath.size()), lsaved = static_cast<int>(saved.size());
    folderTrace("ZZZ.005", {freeRecord({ltarget, lsaved}), path, FLD.savedFolder});

    int result = 0;
    // A failed getcwd leaves savedFolder blank and lsaved 0, so the folder is not changed when
    // there would be no way back. A target equal to the current folder needs no change either.
    if (ltarget > 0 && lsaved > 0 && FLD.targetPath != saved) {
        result = files::changeFolder(FLD.targetPath.c_str()) ? 0 : 1;
        folderTrace("ZZZ.006", {freeRecord({ltarget, lsaved, result}), path, FLD.savedFolder});
        // FLD.changed is still false here, so the later return does nothing.
        if (result != 0) return false;
        FLD.changed = true;
    }
    folderTrace("ZZZ.007", {freeRecord({result, FLD.changed ? 1 : 0}), freeRecord({ltarget, lsaved}), path,
                            FLD.savedFolder});
    return true;
}

void returnToSavedFolder() {
    if (!FLD.changed) return;
    // Cleared before the attempt, so a second call does nothing, even if the way back failed.
    FLD.changed = false;
    int last = 0;
    // Only trailing blanks are dropped, so a saved folder with a blank inside its name is restored
    // in full.
    STREND(FLD.savedFolder, static_cast<int>(PATH_LENGTH), last);
    const std::string saved = FLD.savedFolder.substr(0, static_cast<std::size_t>(last));
    // SAT.901 is written in the run folder, SAT.902 after the attempt to leave it.
    folderTrace("SAT.901", {" " + saved});
    const int result = files::changeFolder(saved.c_str()) ? 0 : 1;
    folderTrace("SAT.902", {freeRecord({result}), " " + text::fixed(FLD.targetPath, PATH_LENGTH), " " + saved});
}

}  // namespace vxlite
