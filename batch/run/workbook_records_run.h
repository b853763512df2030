// The workbook run over records of the data layer: one record a series, the
// calendar from the name of its first value field. It runs the engine in
// the application folder for each record and keeps the results only; it
// writes no forecasts, moves no reports and draws no images.
#pragma once

#include <QString>
#include <vector>

#include "batch/run/engine_call.h"
#include "platform/data/table_query.h"

class clsData;

namespace batchrun {

// The table `strWkShName` of the table list (a sheet "Sales" is "Sales$") as
// a read-only record set of the open connection (with the header setting, its first
// row the field names); a failure leaves `rst` closed.
void OpenTable(clsData& data, const QString& strWkShName, data::RecordSet& rst);

// True when more than half of the fields of the record are not numbers.
bool CheckHeader(const data::RecordSet& rs, int record = 0);

// The driver's test workbook, in the application folder.
QString testWorkbookName();

// The driver's test routine: creates the table tblCustomers (CustomerID, Last
// Name, First Name, Phone, Email) as a sheet of the test workbook, the
// workbook's other sheets kept. A workbook that cannot be read or written,
// or already holds the table, shows its error and nothing changes.
void CreateXLS();

// Runs every record of `mrst` (field 0 the name, fields 1 on the values);
// each failure shows its error and the run goes on. The results of each
// record, in record order.
std::vector<EngineOutcome> XLSEngineADO(const QString& strBatchPath, const data::RecordSet& mrst);

}  // namespace batchrun
