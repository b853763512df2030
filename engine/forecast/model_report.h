// PRTMOD (declared in report_printers.h): the parameter table of a model
// and its equation.
//
// The table takes its layout from page 5 of the template table: parameter
// number, factor number, lag, value, standard error, P value, then the T
// value after column 66. P = FPROB(t*t, 1, NOB - NPMOD), "NA" when there
// are no degrees of freedom.
#pragma once

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"

namespace tamberly {

constexpr double SE_PLACEHOLDER = static_cast<double>(0.1f);  // standard error of a parameter not estimated

// What PRTMOD leaves of the estimated parameters it printed, the constant
// first: P value, series number and standard error, NPAR entries.
struct ParameterStatistics {
    Array1<double, MAXTNP> PARPVAL;
    Array1<int, MAXTNP> PARSER;
    Array1<double, MAXTNP> PARSTDE;
    int NPAR = 0;
    double CFSCAL = 1.0;  // factor by which the equation shows the constant
};

extern ParameterStatistics PST;

// The P value of t with df degrees of freedom; 9999.99 when df < 1.
double parameterPValue(double t, int df);

}  // namespace tamberly
