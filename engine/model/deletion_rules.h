// The series deletion rules of the model-building loop: each removes whole
// input series (through DELSE) that cannot be estimated, do not fit the
// span, or contradict other series, and says so in one report record.
//
// Routines: deletionRecord, deleteByRule, deletionRule.
#pragma once

#include <string>

namespace tamberly {

// Rules without a report record.
constexpr int RULE_SILENT_UNSTARTED = 20;  // an over-parameterised fit left a start value
constexpr int RULE_SILENT_TRIMMED = 26;    // interventions and constant inputs after a trim

// The report record of rule (1-8, 11-18) for a series named name
// (22 characters); "" for a rule without one.
std::string deletionRecord(int rule, const std::string& name);

// Writes rule's record ("(/)" then the record, to LUOUT) and removes series
// k with the rule's DELSE tag; a removed local trend ("I~T") switches the
// constant on (rules 2 and 3 also start it at 0.1). True when the series
// went (DELSE may keep it).
bool deleteByRule(int rule, int k);

// Applies a scanning rule to the current model and data set:
//  1 insignificant fixed-effect inputs (one per call, the caller
//    re-estimates and calls again), 2 the first marked pulse of the causal
//    pre-pass with rules 3 and 4 after it, 5 too few observations, 6 too
//    many parameters, 11 an over-parameterised fit's unestimated series,
//    12 pulses before the fitted span, 15 the pulses and fixed effects
//    before the constancy test, 17 after a trim (the silent removals first),
//    18 interventions whose differenced column is zero over the span the
//    output's differencing leaves.
// deleted: the number of series removed. IRETC as DELSE left it.
void deletionRule(int rule, int& deleted);

}  // namespace tamberly
