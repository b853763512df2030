// What the bulk import wizard writes: the combined problem-set file and
// one problem-set file per series, built from the source table and the
// choices of the wizard's pages, after every choice has been checked so that
// no file is begun that could not be finished.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/data/delimited_text.h"
#include "platform/data/workbook.h"

namespace bulkimport {

// How much of a text source the wizard reads: a little more than the largest
// set an import can give, 150 series of 10,000 values and their names, in
// either orientation.
data::TextLimits sourceLimits();

// The part of the source the grid shows.
constexpr int kPreviewRows = 500;
constexpr int kPreviewColumns = 100;

// What the note under the source grid says: that the file was read only in
// part, that the grid shows only a part; empty when neither holds.
QString previewNote(const data::Sheet& sheet);

// The value written for a cell that holds nothing.
constexpr double kMissingValue = -999.999;

// The texts of the properties page.
struct PropertyFields {
    QString seasonality, majorPeriod, minorPeriod, observations, forecasts;
};

// A column of the names grid: its name, its tick, and the row (series in
// rows) or column (series in columns) of the source that holds it, from 0.
struct SeriesColumn {
    QString name;
    bool ticked = true;
    int source = 0;
};

struct ImportRequest {
    bool seriesInRows = true;
    bool namesInFirstLine = false;
    PropertyFields fields;
    std::vector<SeriesColumn> series;  // names-grid column order
    QString outputSeries;              // the chosen output series
    QString outputName;                // the name it takes in the combined file
    QString directory;                 // folder of the per-series files
    bool combinedFile = true;          // the series also go into one problem set (the workbench's import)
};

struct ImportSeries {
    QString name;
    std::vector<double> values;
};

struct ImportPlan {
    int counted = 0;                    // ticked series with a name
    std::vector<ImportSeries> inputs;   // combined file: the inputs in column order
    std::optional<ImportSeries> output; // then the output series, under the output name
    std::vector<ImportSeries> single;   // one file each, under the names-grid name
};

// The message refusing a series name: longer than `limit`, or a character
// a name may not hold; empty when the name is good.
QString seriesNameMessage(const QString& name, int limit);
// The message refusing a name that two series share.
QString duplicateNameMessage(const QString& name);

// The message for the first property field out of range; empty when all hold.
QString checkFields(const PropertyFields& fields);

// Checks the whole request against the source and takes the values; the
// message for the user when it is refused (nothing is to be written then).
QString planImport(const data::Sheet& sheet, const ImportRequest& request, ImportPlan& plan);

QByteArray combinedFileText(const ImportPlan& plan, const PropertyFields& fields);
QByteArray seriesFileText(const ImportSeries& series, const PropertyFields& fields);

}  // namespace bulkimport
