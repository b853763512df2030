/*
 * Copies a loaded light model into the global LXT, as tables indexed from 1 by row and series.
 * fillTables empties LXT, takes the scalar values, sizes the tables for the longest series, then
 * gives each input its own column and the output the last one.
 */
#include "lite/tables.h"

#include <algorithm>

namespace vxlite {

LiteTables LXT;

void clearTables() { LXT = LiteTables{}; }

void fillTables(const tamberly::lightmodel::Model& m) {
    clearTables();
    LXT.NOB = m.NOB;
    LXT.NF = m.NF;
    LXT.NPER = m.NPER;
    LXT.IYEAR0 = m.IYEAR0;
    LXT.IPER0 = m.IPER0;
    LXT.NINP = m.NINP();
    LXT.LAMBDA = m.LAMBDA;
    LXT.integerForecasts = m.integerForecasts;
    LXT.K0 = static_cast<int>(m.output.terms.size());
    LXT.outputName = m.output.name;

    const std::size_t series = static_cast<std::size_t>(LXT.NINP) + 1;
    std::size_t rows = static_cast<std::size_t>(m.NOB + m.NF);
    std::size_t terms = std::max<std::size_t>(1, m.output.terms.size());
    // An input may bring more future values or terms than the output: with NOB 100, NF 12 and an
    // input with 18 future values, the tables get 118 rows.
    for (const auto& s : m.inputs) {
        rows = std::max(rows, static_cast<std::size_t>(m.NOB + s.futureCount));
        terms = std::max(terms, s.terms.size());
    }
    LXT.LXVAL.reset(rows, series);
    LXT.LAGTAB.reset(terms, series);
    LXT.COEFTAB.reset(terms, series);
    LXT.NHIST.assign(series, 0);
    LXT.NFUT.assign(series, 0);
    LXT.NSHIFT.assign(series, 0);
    LXT.NTERM.assign(series, 0);

    auto place = [&](const tamberly::lightmodel::Series& s, std::size_t i) {
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            LXT.LAGTAB(k + 1, i) = s.terms[k].lag;
            LXT.COEFTAB(k + 1, i) = s.terms[k].coefficient;
        }
        LXT.NHIST(i) = s.historyCount;
        // Right-aligns the history so that its last value falls in row NOB: 24 values with NOB 100
        // fill rows 77 to 100. It must not be longer than NOB.
        const std::size_t first = static_cast<std::size_t>(m.NOB) - s.history.size() + 1;
        for (std::size_t u = 0; u < s.history.size(); ++u) LXT.LXVAL(first + u, i) = s.history[u];
    };
    for (std::size_t i = 1; i < series; ++i) {
        const auto& s = m.inputs[i - 1];
        place(s, i);
        LXT.NFUT(i) = s.futureCount;
        LXT.NSHIFT(i) = s.lead;
        LXT.NTERM(i) = static_cast<int>(s.terms.size());
        for (std::size_t u = 0; u < s.future.size(); ++u) LXT.LXVAL(static_cast<std::size_t>(m.NOB) + 1 + u, i) = s.future[u];
    }
    // The output's NFUT, NSHIFT and NTERM stay 0; its term count is in K0.
    place(m.output, series);
    for (std::size_t h = 0; h < m.baseline.size(); ++h)
        LXT.LXVAL(static_cast<std::size_t>(m.NOB) + 1 + h, series) = m.baseline[h];
}

}  // namespace vxlite
