// The schema files of the application folder's DEFAULTXSD folder, written
// when missing: the project schema (the one project files are validated
// against), and the preferences and generated-series schemas, which are for
// outside tools only.
#pragma once

#include <QString>

// The DEFAULTXSD folder of the application folder, and a file in it.
QString schemaFolder();
QString schemaFile(const QString& name);

// The project schema's path.
QString batchSchemaFile();

// Each writes its file, a text line by line with CR LF line ends and an empty
// line after every line (the preferences schema: not after lines 7 to 9).
// They raise the path or file access error when the file cannot be written.
void CreateBATCHXSD();
void CreatPrefXSD();
void CreateBPXSD();

// Creates the folder and writes each schema file that is missing.
void ensureSchemaFiles();
