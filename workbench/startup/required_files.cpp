/*
 * Walks a fixed list of files, tracing each before it is looked for, and stops at the first one
 * missing. The list's order therefore decides which message the user sees when several are absent.
 */
#include "workbench/startup/required_files.h"

#include <vector>

#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/help/help_window.h"

namespace {

const std::vector<RequiredFile>& requiredFiles() {
    // Built on the first call and kept for the life of the process, so helpContentsPage() is not
    // called during static initialisation.
    static const std::vector<RequiredFile> files = {
        {QStringLiteral("Checking TamberlyDllSmall"), QStringLiteral("libtamberly.so"),
         QStringLiteral("libtamberly.so a required library is Missing")},
        {QStringLiteral("Checking libvelxlite.so"), QStringLiteral("libvelxlite.so"),
         QStringLiteral("libvelxlite.so a required library is Missing")},
        {QStringLiteral("Checking the help pages"), helpContentsPage(),
         QStringLiteral("The help file ") + helpContentsPage() +
             QStringLiteral(" is Missing from the application directory")},
    };
    return files;
}

}  // namespace

std::optional<QString> missingRequiredFileMessage(const QString& folder) {
    for (const RequiredFile& file : requiredFiles()) {
        Trace(QStringLiteral("vxmain"), QStringLiteral("Main"), file.traceText);
        if (!FileExists(folder + QLatin1Char('/') + file.name))
            return file.firstLine + QStringLiteral("\r\nThe program will now exit.");
    }
    // An empty optional, not an empty text, means that nothing is missing.
    return std::nullopt;
}
