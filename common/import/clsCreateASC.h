// Writes a record set as a problem-set file: every field a series named
// after the field, its values in record order, the property lines from a
// series-properties object.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/data/table_query.h"

class clSeriesProperties;

// Set by Write_File when the file could not be written; the caller clears it.
inline bool bAscWriteFailed = false;

class clsCreateASC {
public:
    const data::RecordSet* ADO_Recordset = nullptr;
    clSeriesProperties* SeriesProperties = nullptr;
    QString FileName;     // a relative name is taken from sCurrentDir
    QString ErrorString;  // the caller's; the writer leaves it alone
    // The folder a relative FileName lies in; an empty one becomes the
    // application folder.
    QString sCurrentDir;

    // Writes the file whole or not at all. A cell that is not a number (or
    // any other failure) shows the import error box and sets bAscWriteFailed;
    // no file is left then. An empty cell is written as the missing marker.
    void Write_File(const QString& fname);

    // The file's text; false with a type mismatch when a cell is not a number.
    static bool fileText(const data::RecordSet& rst, const clSeriesProperties& properties, QByteArray& text);
};
