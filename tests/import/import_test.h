// Shared pieces of the import tests: workbooks written with libxlsxwriter,
// the three-series table the workbook fixtures hold, and a reader of the
// problem-set files the imports write.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "common/problemset/asc_format.h"

namespace vxtest {

// A sheet to write: its name and its cells, row by row; a cell that reads
// as a number is written as a number.
struct SheetCells {
    QString name;
    std::vector<std::vector<QString>> rows;
};
// `names` are defined names, each its name and its reference ("=Data!$A$1:$B$3").
void writeXlsx(const QString& path, const std::vector<SheetCells>& sheets,
               const std::vector<std::pair<QString, QString>>& names = {});
// The same by hand, for a sheet name the writer refuses (inline text cells).
void writeXlsxByHand(const QString& path, const SheetCells& sheet);
// A one-sheet workbook of the given sheet part and, when not empty, shared strings part.
void writeXlsxParts(const QString& path, const QString& sheetName, const QByteArray& sheetXml,
                    const QByteArray& sharedStringsXml = {});

// The series of THREE.xls (tests/fixtures/import/make_xls.py): SALES,
// PRICE and ADVERT, 16 observations, down the columns of sheet "Data".
std::vector<double> fixtureSeries(int which);  // 0 SALES, 1 PRICE, 2 ADVERT
SheetCells fixtureDataSheet();
SheetCells fixturePropertiesSheet();

// Reads a problem-set file with the workbench's reader; the refusal, or "".
QString readSet(const QString& path, problemset::ProblemSet& set);

}  // namespace vxtest
