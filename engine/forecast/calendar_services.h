// The rebuild of the rule-made inputs for the forecast periods: the
// interventions, the seasonal fixed effects and their interactions, the
// day-of-month, month and week-of-month dummies, the end-of-month series
// (engine/data/deterministic_inputs.h holds the rules), and inputs shifted
// by a lead.
#pragma once

namespace tamberly {

// Rebuilds every rule-made input over rows 1..lastRow of XVAL; the output
// and the other inputs stay as they are.
void rebuildRuleInputs(int lastRow);

// The fast re-forecast path: rebuilds the inputs over rows 1..NOB+m (an input
// with a lead L takes its own value L rows later, the last L rows repeating
// the last), writes the fixed effects' future values to DATAYOU.123, puts
// the output's observations back from WRKVEC and commits the table
// (MAKEFDAT 2200, RDATA1 151).
void RECONA(int m);

// The forecasting stage: rebuilds the rule-made inputs over the nf forecast
// periods and the retained rows that precede them, in XVAL, where the stage
// reads them; the stage's unit iunit (its forecast file) is left alone.
// Inputs with a lead keep their rows, under a starting model too: the lead
// search shifted their history, and the forecast recursion shifts their
// future rows; a further shift here would move a holiday twice.
void RECONB(int iunit, int nf);

}  // namespace tamberly
