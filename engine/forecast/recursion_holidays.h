// The holiday rules of the fit-and-forecast recursion of daily data: the
// New Year and Christmas inputs marked on their dates, the holiday inputs
// silenced in the week a holiday falls on a weekend (NOHOLWEK.ZMT), and a
// holiday that replaces the day-of-week effect of its forecast period.
#pragma once

#include <vector>

#include "engine/identify/working_equation.h"

namespace tamberly {

class RecursionHolidays {
public:
    // The inputs 1..ns-1 of x (ldx rows) and their leads (may be null);
    // nobs the last observed period.
    RecursionHolidays(int ns, int nobs, double* x, int ldx, const int* lead);

    // Before the loop: inputs named as New Year or Christmas inputs get 1.0
    // on the rows of their dates, lead-shifted, over periods 1..ntot.
    void markDates(int ntot);

    // Period j of the loop: notes the holiday events of a forecast period.
    void enterPeriod(int j, const WorkingEquation& eq);

    // Whether input w's term at weight index i (lag i - 1) is left out of
    // period j: a holiday input in a silenced week, or a day-of-week dummy
    // where a holiday of the period takes its place (that holiday is then used).
    bool leftOut(int j, int w, int i);

private:
    double value(int t, int k) const;
    int leadOf(int k) const { return lead_ ? lead_[k - 1] : 0; }
    int weekday(int j) const;  // day serial of period j modulo 7

    int ns_, nobs_, ldx_;
    double* x_;
    const int* lead_;
    bool rules_ = false;       // forecast-period rules apply (daily, inputs, no NORULE.ZMT)
    bool weekRule_ = false;    // NOHOLWEK.ZMT with a day-of-week dummy in the table
    bool silenced_ = false;    // the current period's holiday inputs are silenced
    std::vector<int> events_;  // holiday inputs with an event in the current period
};

}  // namespace tamberly
