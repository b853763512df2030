/*
 * Appends lines to a text file named after the date. CreateFile must come first, since it opens
 * the file and stores the title; the header and footer blocks go through WriteLine, which records
 * error 1000 while no file is open. Error holds the latest recorded failure, and a later success
 * does not clear it.
 */
#include "common/foundation/Log.h"

#include "platform/forms/runtime_error.h"
#include "platform/sys/clock.h"
#include "platform/sys/file_lookup.h"

namespace {
const QString kNoFile = QStringLiteral("No file has been assigned");
}

Log::~Log() {
    if (open_) file_.close();
}

void Log::WriteLine(const QString& vsLine) {
    if (!open_) {
        error_.set(1000, kNoFile);
        return;
    }
    file_.write((vsLine + QStringLiteral("\r\n")).toUtf8());
    file_.flush();  // a trace must survive a crash of the program
}

void Log::CloseFile() {
    if (!open_) {
        error_.set(1000, kNoFile);
        return;
    }
    file_.close();
    open_ = false;
}

void Log::writeStars() { WriteLine(QString(47, QLatin1Char('*'))); }

QString Log::stamp() const { return sys::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

void Log::WriteHeader() {
    writeStars();
    WriteLine(QStringLiteral("START ") + title_ + QStringLiteral(" ON ") + stamp());
    writeStars();
    WriteLine(QStringLiteral(" "));
    WriteLine(QStringLiteral(" "));
}

void Log::WriteFooter() {
    WriteLine(QStringLiteral(" "));
    WriteLine(QStringLiteral(" "));
    writeStars();
    WriteLine(QStringLiteral("END ") + title_ + QStringLiteral(" ON ") + stamp());
    writeStars();
}

void Log::CreateFile(const QString& path, const QString& vsTitle) {
    QString folder = sys::fromStoredPath(path.trimmed());
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // A second call switches files: the old one is closed first, and open_ stays false if the new
    // open throws.
    if (open_) file_.close();
    open_ = false;
    // The day is fixed at opening, so a run that passes midnight stays in the same file.
    file_.setFileName(folder + sys::now().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    if (file_.exists())
        open_ = true;
    else
        error_.set(1001, QStringLiteral("File Creation failed"));
    title_ = vsTitle;
}
