// Shared file routines of the front ends: the existence test, the path
// splitter, the open and save dialogs, top-most windows and opening
// documents with their default program.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// What the dialogs return when the person cancels.
constexpr int16_t kDialogCancelled = 32755;

// True when `path` names a file (found ignoring case) that can be opened for
// reading; a folder, an unreadable file and an empty path give false.
bool FileExists(const QString& path);

// Removes the file or link `path` (a link even when it leads nowhere) when
// there is one. A name that is not there costs a status call, not an unlink,
// which waits for its folder's lock while others write there.
void removeIfPresent(const QString& path);

// Copies `from` to `to`, as QFile::copy does (false when `to` exists) but
// without its wait for the copy to reach the disk, which the engine's own
// files do not get either.
bool copyFile(const QString& from, const QString& to);

// Copies `from` onto the regular file `to` (not a link) in place: a file
// copied over again and again is not deleted and made anew each time, which
// is slow where many files were deleted lately. False, with `to` perhaps
// cut, when `to` is no such writable file or the copy failed.
bool copyOver(const QString& from, const QString& to);

// A chosen name without an extension gets the problem-set file's (".asc"),
// so that the file written is one the workbench opens.
QString withAscExtension(const QString& path);

// The parts of a path: drive ("C:" or empty), folder (up to and including
// its last separator), file name and extension (with its dot, 1 to 4
// characters after it). Joined, they give back the path.
struct PathParts {
    QString drive, folder, name, ext;
};

// Splits `path`, "\" and "/" both separating folders. A text after the last
// dot that is no extension (none or more than 4 characters) stays part of
// the file name; a last part of more than 150 characters is no file name.
PathParts splitPathParts(const QString& path);

void SplitPath(const QString& path, QString& drive, QString& folder, QString& name, QString& ext);

// Writes `folder` + "schema.ini" (replacing it) with the section of
// `fileName` that lets the text driver read it: the header flag, ANSI,
// "." as decimal symbol, CSV, and, when dataText is exactly "yes", one text
// column "Data Text". On failure the box "Error #: <n>" with the error's
// description, the exit flag set, and false.
bool WriteSchemaIni(bool hasHeader, const QString& folder, const QString& fileName, const QString& dataText);

// The open dialog, titled "Open File", with `filter` ("desc|pattern" pairs)
// and the initial folder `initDir` when it is not blank. Returns 0 and the
// chosen file and filter number, or kDialogCancelled leaving both as they were.
int16_t ShowOpenDialog(QString& filterIndex, QString& fileName, const QString& filter, const QString& initDir);

// The save dialog, proposing `fileName`, titled after its filter ("Save
// Current Series", "Save Export Series", "Save As"; any other filter keeps
// the title the dialogs last had). Returns as ShowOpenDialog.
int16_t ShowSaveDialog(QString& filterIndex, QString& fileName, const QString& filter, const QString& initDir);

// Places `window` above the other windows (true) or releases it from that
// layer (false), without moving or resizing it, and shows it.
void SetTopMost(QWidget& window, bool onTop);

// Asks the desktop to open `path` (a file or a web address) with its default
// program; failures are not reported. Always 0.
int16_t OpenDocument(const QString& path);
