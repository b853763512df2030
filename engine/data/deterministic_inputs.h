// The rules of the inputs whose values follow from their name: the
// interventions "I~P/L/S/Tnnnnn", the seasonal fixed effects
// "FIXED_EFF_Ndees", the day-of-month dummies "FIXED_DAYdd", the month
// dummies "MONTH_EFFmm", the week-of-month dummies "WKINM0w" and the
// end-of-month series "FIXED_EFF_EOM". The generators and the rebuild for the
// forecast periods both take their values from here, so history and forecast
// periods follow one rule.
#pragma once

#include <string_view>
#include <vector>

namespace tamberly {

struct RuleContext {
    int nper = 0;         // periodicity (seasonal pulses repeat at it)
    int firstSerial = 0;  // day serial of row 1; 0 when the data carry no date
    int innerPeriod = 0;  // period of the second-level fixed effects in the table, 0 when there are none
};

// Fixed-effect dummy k of a level over row t: with one level (inner 0),
// 1 when t mod s = k; with two, the outer level (period s) marks the k-th
// block of `inner` rows of each s x inner cycle, the inner level t mod inner = k.
double fixedEffect(int level, int k, int s, int inner, int t);

// Values over rows 1..nrows of a rule-made input, or false when the name
// follows no rule here (or an interaction, whose values are the product of
// its components' columns, see interactionComponents).
bool ruleValues(std::string_view name, int nrows, const RuleContext& c, std::vector<double>& values);

// The name prefixes of an interaction's two components ("FIXED_EFF_N4eeff":
// FIXED_EFF_N1ee and FIXED_EFF_N2ff; "FIXED_EFF_N5mmee": MONTH_EFFmm and
// FIXED_EFF_N1ee); false for any other name.
bool interactionComponents(std::string_view name, std::string& first, std::string& second);

// The rule context of the current series table.
RuleContext tableRuleContext();

}  // namespace tamberly
