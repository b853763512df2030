// What the forms run time knows of the running program: its folder, title,
// executable name, version and build stamp.
#pragma once

#include <QString>

namespace forms {

struct AppInfo {
    QString Path;                            // the application folder, without a final separator
    QString Title;                           // the program's title, as windows and the settings store show it
    QString EXEName;                         // the executable's name without its folder
    QString CompanyName;                     // the maker's name from the version information
    int Major = 1, Minor = 0, Revision = 0;  // version numbers
    QString BuildDate;                       // build date and time, as the splash and About box show them
};

// The program's information: on first use the folder and name of the running
// executable and the build stamp of this library; programs set their title
// and version at start, tests their own application folder.
AppInfo& App();

// "<major>.<minor>.<revision>".
QString versionText();

// The application folder, a separator and `name`.
QString appFile(const QString& name);

}  // namespace forms
