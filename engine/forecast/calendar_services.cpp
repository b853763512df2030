// RECONA, RECONB: the rule-made inputs over the forecast periods, by the
// same rules their history was built by.
#include "engine/forecast/calendar_services.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/getwu.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"

namespace tamberly {

namespace {

// Row t counts from 1 and series k up to NSERIE, the output's column; the reference lets callers
// assign through it.
double& value(int t, int k) { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)); }

// The first input whose name begins with the prefix wins. The output is not searched, and 0 can
// mean "not found" because series count from 1.
int seriesNamed(const std::string& prefix) {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.SERNAM(static_cast<std::size_t>(k)).starts_with(prefix)) return k;
    return 0;
}

bool isIntervention(const std::string& name) { return name.starts_with("I~"); }

// An input with a lead takes its value `lead` rows later; the last rows repeat the last value.
void shiftByLead(int k, int lead, int lastRow) {
    std::vector<double> copy(static_cast<std::size_t>(lastRow));
    for (int t = 1; t <= lastRow; ++t) copy[static_cast<std::size_t>(t - 1)] = value(t, k);
    // With lastRow 10 and lead 3, row 7 takes row 10, and rows 8 to 10 repeat row 10 because the
    // index is held at lastRow.
    for (int t = 1; t <= lastRow; ++t) value(t, k) = copy[static_cast<std::size_t>(std::min(t + lead, lastRow) - 1)];
}

}  // namespace

void rebuildRuleInputs(int lastRow) {
    lastRow = std::min(lastRow, XVAL_ROWS);
    const RuleContext context = tableRuleContext();
    std::vector<double> v;
    // Inputs are taken in table order, so an interaction multiplies components already rebuilt
    // when they stand before it.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        std::string first, second;
        if (interactionComponents(name, first, second)) {
            // Components missing from the table leave the interaction at 0.
            const int a = seriesNamed(first), b = seriesNamed(second);
            for (int t = 1; t <= lastRow; ++t) value(t, k) = a != 0 && b != 0 ? value(t, a) * value(t, b) : 0.0;
            continue;
        }
        // A name that no rule recognises keeps its column as it is.
        if (!ruleValues(name, lastRow, context, v)) continue;
        // RECONB writes back only inputs whose ITYP is not 0, so this mark also puts an
        // intervention's future values on the unit.
        if (isIntervention(name)) SER.ITYP(static_cast<std::size_t>(k)) = 1;
        for (int t = 1; t <= lastRow; ++t) value(t, k) = v[static_cast<std::size_t>(t - 1)];
    }
}

void RECONA(int m) {
    Routine r("RECONA");
    const int nob = SER.NOB;
    const int lastRow = std::min(nob + m, XVAL_ROWS);
    rebuildRuleInputs(lastRow);
    const RuleContext context = tableRuleContext();
    std::vector<double> v;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const int lead = FIN.ISHIFT(static_cast<std::size_t>(k));
        std::string a, b;
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        // Rule-made inputs and interactions were just rebuilt for their own rows, so only the
        // remaining inputs are shifted. The one-row ruleValues call serves purely as a test of the
        // name; its values are not used.
        if (lead > 0 && !ruleValues(name, 1, context, v) && !interactionComponents(name, a, b))
            shiftByLead(k, lead, lastRow);
    }

    // Asked before the open, since afterwards a file made by the open could not be told from an
    // older one. The close below needs the answer.
    const bool existed = fileExists("DATAYOU.123");
    const int unit = openPoolFile("DATAYOU.123");
    if (IRETC != RC_OK) return;
    bool wrote = false;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        if (!name.starts_with("FIXED_EFF")) continue;
        wrote = true;
        io::writeLine(unit, text::fixed(name, NAME_LENGTH));
        // One value a line follows the name: with NOB 100 and m 12, rows 101 to 112.
        for (int t = nob + 1; t <= lastRow; ++t) io::writef(unit, "(1F25.10)", {value(t, k)});
    }
    FILECL(unit, !wrote && !existed ? 1 : 0, 0);
    // The observations must be back in the output's column before copyValuesToRaw takes the table
    // over.
    for (int t = 1; t <= nob; ++t) value(t, SER.NSERIE) = SER.WRKVEC(static_cast<std::size_t>(t));
    copyValuesToRaw();
    MAKEFDAT(2200);
    if (IRETC != RC_OK) return;
    RDATA1(151);
}

void RECONB(int iunit, int nf) {
    Routine r("RECONB");
    int extra = WDS.ISNU;
    bool interventions = false;
    for (int k = 1; k < SER.NSERIE; ++k) interventions = interventions || isIntervention(SER.SERNAM(static_cast<std::size_t>(k)));
    // The additional rows count only when ISNU is neither 0 nor equal to IWNU, and with
    // interventions in the table only when IWNUSV is not 0.
    if (WDS.ISNU == WDS.IWNU || WDS.ISNU == 0 || (WDS.IWNUSV == 0 && interventions)) extra = 0;
    const int nob = SER.NOB;
    const int lastRow = std::min(nob + nf + extra, XVAL_ROWS);
    // With supplied future values the unit holds them: they are read from
    // it, and the inputs' values over the forecast periods, the rebuilt ones
    // among them, are written back in their place.
    const bool supplied = WDS.IWNU > 0 && io::isConnected(iunit);
    const int n = SER.NSERIE;
    if (supplied) {
        // The output is kept in WRKVEC across the read and the rebuild and put back at the end, so
        // its observations come out unchanged whatever the read leaves in that column.
        for (int t = 1; t <= nob; ++t) SER.WRKVEC(static_cast<std::size_t>(t)) = value(t, n);
        GETWU2(iunit);
        io::rewind(iunit);
    }
    // This follows the read so that the rules have the last word over values supplied for
    // rule-made inputs.
    rebuildRuleInputs(lastRow);
    if (!supplied) return;
    io::rewind(iunit);
    for (int k = 1; k < n; ++k) {
        if (SER.ITYP(static_cast<std::size_t>(k)) == 0) continue;
        io::writeLine(iunit, text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), NAME_LENGTH));
        for (int t = nob + 1; t <= lastRow; ++t) io::writeList(iunit, {value(t, k)});
    }
    io::rewind(iunit);
    for (int t = 1; t <= nob; ++t) value(t, n) = SER.WRKVEC(static_cast<std::size_t>(t));
}

}  // namespace tamberly
