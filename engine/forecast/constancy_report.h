// The parameter-constancy page of the details report: the F test of each
// candidate break point, with the most recent significant one marked; from
// page 19 of the report template.
//
// Routine: PRTCON.
#pragma once

namespace tamberly {

// iunit the open break-point file (records "(I10,2F20.10)": break point,
// F value, P value; more columns are ignored); latest the last break point
// that may be chosen (a later one keeps too short a span). Out: ibreak the
// most recent break point up to latest with F above 1e-5 and P below crit
// (0 when none), crit = (1 - CONFIDENCE/100 of the constancy test) / the
// number of records, every record counted. Rows to DETAILS.HTM (unit 14),
// the summary also to the run log.
void PRTCON(int iunit, int& ibreak, double& crit, int latest);

// The critical P each break point of the open break-point file `iunit` is
// tested at: (1 - CONFIDENCE/100) over the number of records. Leaves the
// file rewound.
double constancyCritical(int iunit);

}  // namespace tamberly
