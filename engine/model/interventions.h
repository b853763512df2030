// Detected interventions as input series of the data set: the found list
// that the candidate search fills, the "I~" names, and the two routines
// that add a found list (ADDDET) or a single pulse (BDDDET) in front of the
// output series, which always stays last.
//
// Routines: ADDDET, BDDDET; interventionName, interventionKindLetter,
// interventionObservation.
#pragma once

#include <string>

#include "engine/core/array1.h"
#include "engine/data/series_table.h"
#include "engine/identify/local_trend.h"

namespace tamberly {

// Entries of one found list at most: one per series place of the data set.
constexpr int MAX_FOUND = MAX_SERIES;

// The interventions one search found, in the order they were recorded.
// Entries past count are zero.
struct FoundList {
    int count = 0;                         // number of entries
    Array1<int, MAX_FOUND> position;       // residual index, or observation number once the caller added the lost start
    Array1<int, MAX_FOUND> kind;           // InterventionType (local_trend.h) 1..4; 0 is skipped by ADDDET
    Array1<double, MAX_FOUND> coef;        // estimated effect, the new series' starting coefficient
    Array1<double, MAX_FOUND> prob;        // F-test tail probability that admitted the entry
    Array1<int, MAX_FOUND> period;         // NPER for a seasonal pulse, else 0

    void clear();  // count 0 and every entry zero
};

// The 22-character name of an intervention series: "I~", the kind letter
// (P, L, S, T for kinds 1-4), obs as five digits with leading zeros, the
// output's name without trailing blanks cut to 14 characters, blank-padded.
std::string interventionName(int kind, int obs, const std::string& outputName);

// 'P', 'L', 'S' or 'T' when name is an intervention series ("~" in column
// 2 and one of those letters in column 3), else 0.
char interventionKindLetter(const std::string& name);

// The observation number in columns 4-8 of an intervention name, read as
// "(I5.5)"; 0 when the columns hold no number.
int interventionObservation(const std::string& name);

// Adds the entries of list (positions are observation numbers) as new
// input series in front of the output series, each with a one-coefficient
// lag-0 transfer function starting at its coefficient and the output's
// differencing, and refreshes every series' observation rows from ZRAW.
// imode 1 adds the list as it is; imode 2 adds one local trend from
// observation 1 with coefficient 1.1 instead and clears the output's
// differencing. Entries of kind 0 are skipped; the list is cut to what the
// table takes (nothing is added with NSERIE = 150). The output keeps its
// rows after NOB. itag is shown in the routine trace. Sets no return code.
void ADDDET(int itag, int imode, const FoundList& list);

// Adds one intervention of the given kind (a pulse unless asked) at
// observation position with starting coefficient coef, as ADDDET does.
void BDDDET(int itag, int position, double coef, int kind = INT_PULSE);

}  // namespace tamberly
