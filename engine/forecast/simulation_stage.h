// The simulation stage: the output series replaced by one simulated from the
// current model, written to SIMDATA.TXT and the problem set SIMDATA.ASC.
//
// Routines: BJMAINS, DELPHI, BJSIM, PRTSS.
#pragma once

namespace tamberly {

constexpr int SIMULATION_ROWS = 10000;      // rows of a simulation run
constexpr int SIMULATION_KEPT = 300;        // values a univariate simulation keeps
constexpr int SIMULATION_WORK_SPACE = 3237213;  // the real work space the matrix must fit

// The stage as the tournament runs it: the noise variance of the data set,
// a univariate set lengthened to 10000 periods, BJSIM, the series printed
// (PRTSS, a line plot) and listed in the run log. IRETC 1035 when the
// variance cannot be computed, 57 when the matrix does not fit, else BJSIM's.
void BJMAINS();

// The DELPHI mode: the variance and BJSIM only; the data set keeps its
// length and nothing is printed.
void DELPHI();

// The generator. varns (option 39, replaced by vardef when 1e-11 or less)
// and seedv (option 40) in and out; nfit leading rows are taken as given.
// The output's last NOB rows of a 10000-row run of the model's difference
// equation (inputs in the last NOB rows, normal deviates of variance
// varns, the constant when the model carries one or has no factors), back
// through the output's power transform; a univariate series keeps its last
// 300 values. The series replaces the output in XVAL and ZRAW and goes to
// SIMDATA.TXT and SIMDATA.ASC; the identification output follows.
void BJSIM(double& varns, double& seedv, double vardef, int nfit);

// The simulated series xss(1..nss) as the table of page 16 of the report,
// with the seed, when the simulation option is on.
void PRTSS(const double* xss, int nss, double seedv);

}  // namespace tamberly
