/*
 * Turns a record set and its series properties into the text of a problem-set file and hands it to
 * writeFileGroup. Write_File settles the path, has fileText build the whole text in memory and
 * writes after that, so a bad cell is found before any writing starts. The caller sets
 * ADO_Recordset and SeriesProperties first. Success clears the Dirty flag of the properties;
 * failure shows a box and raises bAscWriteFailed.
 */
#include "common/import/clsCreateASC.h"

#include <QDir>
#include <QLocale>

#include "common/foundation/clSeriesProperties.h"
#include "common/import/bulk_import_files.h"
#include "common/import/import_file_writer.h"
#include "common/problemset/asc_format.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

namespace {

void addLine(QByteArray& text, const QString& line) {
    text += line.toLatin1();
    text += "\r\n";
}

bool cellValue(const QVariant& cell, double& value) {
    // A null cell counts as missing and passes. Text that is blank after trimming is not null and
    // fails as nonnumeric.
    if (cell.isNull()) {
        value = bulkimport::kMissingValue;
        return true;
    }
    bool ok = false;
    value = QLocale::c().toDouble(cell.toString().trimmed(), &ok);
    return ok;
}

}  // namespace

bool clsCreateASC::fileText(const data::RecordSet& rst, const clSeriesProperties& p, QByteArray& text) {
    text.clear();
    for (int i = 0; i < problemset::kObjectives; ++i) addLine(text, problemset::numberLine(0));
    addLine(text, problemset::countLine(p.NumberOfSeries()));
    addLine(text, problemset::countLine(p.Seasonality()));
    addLine(text, p.BeginningYear.trimmed());
    addLine(text, QString::number(p.BeginningPeriod));
    addLine(text, problemset::countLine(p.NumberOfObservations()));
    addLine(text, problemset::countLine(p.NumberOfFurtureValues));
    addLine(text, problemset::countLine(p.NumberOfRetainedValues));
    addLine(text, problemset::countLine(p.NumberOfForecasts));
    for (const data::RecordField& field : rst.fields) addLine(text, field.name);
    // These lines are counted by the properties, the names and values by the record set, so both
    // must describe the same series.
    for (int i = 0; i < p.NumberOfSeries(); ++i) addLine(text, QStringLiteral("0"));
    // Values go out field by field: two fields of three rows give a1 a2 a3 b1 b2 b3.
    for (int f = 0; f < rst.fieldCount(); ++f)
        for (const auto& row : rst.rows) {
            double value = 0;
            if (!cellValue(row[f], value)) return false;
            addLine(text, problemset::numberLine(value));
        }
    return true;
}

void clsCreateASC::Write_File(const QString& fname) {
    if (!fname.isEmpty()) FileName = fname;
    if (sCurrentDir.isEmpty()) sCurrentDir = forms::App().Path;
    // An absolute FileName is kept and sCurrentDir has no effect on it.
    const QString path = QDir(sCurrentDir).absoluteFilePath(FileName);
    QByteArray text;
    const bool ready = ADO_Recordset && SeriesProperties;
    // Without a record set or properties numbers stays true, so the box gives the general message
    // and not the nonnumeric one.
    const bool numbers = !ready || fileText(*ADO_Recordset, *SeriesProperties, text);
    bulkimport::FileWriteFailure failure;
    if (ready && numbers && bulkimport::writeFileGroup({{path, text}}, failure)) {
        SeriesProperties->Dirty = false;
        return;
    }
    forms::MsgBox((numbers ? QStringLiteral("An error has been detected with the file you have selected; and the asc "
                                            "file could not be created.")
                           : QStringLiteral("The file you have selected contains nonnumeric data; and the asc file "
                                            "could not be created.")) +
                      QStringLiteral("\r\nPlease check the file and try to import it again."),
                  forms::vbOKOnly, QStringLiteral("Error with Import File"));
    bAscWriteFailed = true;
}
