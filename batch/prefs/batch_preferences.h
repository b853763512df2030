// The batch program's preferences file UserPreferences.xml in the
// application folder's DEFAULTXSD folder: the decimal places and the graph
// choices, read back by position after the file's comment.
#pragma once

#include <QString>

QString preferencesFile();

// Writes the decimal places (2 while they are 0) and the 13 graph flags as
// "True" or "False"; says so when the file is not there afterwards.
void SavePrefXmlFile(const QString& path);

// Reads the 14 values. A file that does not parse is reported and changes
// nothing; a file with fewer values (the workbench's own holds only the
// decimals) is replaced by the defaults: 2 decimals and all graphs.
void LoadPrefXmlFile();
