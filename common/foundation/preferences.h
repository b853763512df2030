// The preferences file UserPreferences.xml and its schema UserPrefschema.xsd
// in the application folder's DEFAULTXSD folder. The workbench keeps one
// preference there: the decimal places of its grids (iDecimals). None of
// these routines traps errors: they reach the caller.
#pragma once

#include <QString>

// The preferences file and the schema file of the application folder.
QString preferencesFile();
QString preferencesSchemaFile();

// Writes the schema file (it is written only when missing).
void CreatPrefXSD();

// Writes the preferences document to `path`: root "Pref_Variables" with the
// folder attributes and the schema location, the comment "user preferences
// for processing" and "Decimals" holding iDecimals (2 while it is 0). Says
// so in a box when the file is not there afterwards.
void SavePrefXmlFile(const QString& path);

// Reads iDecimals from the preferences file: the text of the root's second
// child, rounded to the nearest integer. A file that does not parse is
// reported in a box with the parser's reason and leaves iDecimals unchanged.
void LoadPrefXmlFile();
