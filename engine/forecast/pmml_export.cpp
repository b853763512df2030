// ECM, pmmlExport.
#include "engine/forecast/pmml_export.h"

#include <algorithm>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

// Shared state: pmmlExport fills it, and writeData and ECM read it. After a fill, REGB has one
// entry more than the sum of NLAGS, the intercept, and the readers rely on that order.
PmmlModel PMM;

namespace {

constexpr int LU_PMML = 81;
constexpr int LU_PMML_DATA = 82;
constexpr const char* kNamespace = "http://www.dmg.org/PMML-4_1";

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
std::string number(double v) { return quoted(fmt::write("(1F25.10)", {v})); }

// I2.2 has room for two digits only, so larger numbers go through to_string: 7 gives 07 and 100
// gives 100.
std::string twoDigits(int n) { return n < 100 ? fmt::write("(I2.2)", {n}) : std::to_string(n); }

}  // namespace

std::string pmmlFieldName(int k, int l, int nblk) {
    // With five blocks, block 2 at lag 3 is x02t-03 and block 5, the output, at lag 3 is yt-03.
    if (k == nblk) return "yt-" + twoDigits(l);
    return "x" + twoDigits(k) + "t-" + twoDigits(l);
}

// In: PMM; out: PMMLMOD.TXT on unit 81.
void ECM(int nblk, int nfield, int) {
    Routine routine("ECM");
    // If the file can't be opened, nothing is written and PMM stays as it was.
    if (!io::open(LU_PMML, "PMMLMOD.TXT")) return;
    const auto line = [](const std::string& l) { io::writeLine(LU_PMML, l); };
    // Blocks count from 1 and the vector from 0, so PMM.NLAGS must hold at least nblk entries.
    const auto lags = [&](int k) { return PMM.NLAGS[static_cast<std::size_t>(k - 1)]; };
    line("<PMML version=" + quoted("4.1") + " xmlns=" + quoted(kNamespace) +
         " xmlns:xsi=" + quoted("http://www.w3.org/2001/XMLSchema-instance") +
         " xsi:schemaLocation=" + quoted(std::string(kNamespace) + " http://www.dmg.org/v4-1/pmml-4-1.xsd") + ">");
    line("<Header copyright=" + quoted("VELTRIX") + ">");
    line("<Application name=" + quoted("VELTRIX") + " version=" + quoted("1.0") + "/>");
    line("</Header>");
    line("<DataDictionary numberOfFields=" + quoted(twoDigits(nfield)) + " >");
    const auto dataField = [&](const std::string& name) {
        line("<DataField name=" + quoted(name) + " optype=" + quoted("continuous") + " dataType=" + quoted("double") + "/>");
    };
    // This field is the one that pmmlExport's count starts from. Lags of 2, 0 and 3 give 1 + 2 + 0
    // + 3 = 6 fields, and the block with no lags adds none.
    dataField("constant");
    for (int k = 1; k <= nblk; ++k)
        for (int l = 0; l < lags(k); ++l) dataField(pmmlFieldName(k, l, nblk));
    line("</DataDictionary>");
    line("<RegressionModel functionName=" + quoted("regression") + ">");
    line("<MiningSchema>");
    for (int k = 1; k <= nblk; ++k)
        for (int l = 0; l < lags(k); ++l) {
            const bool target = k == nblk && l == 0;
            line("<MiningField name=" + quoted(pmmlFieldName(k, l, nblk)) +
                 (target ? " usageType=" + quoted("predicted") : std::string()) + "/>");
        }
    line("</MiningSchema>");
    line("<Output>");
    line("<OutputField name=" + quoted("prediction") + " feature=" + quoted("predictedValue") + "/>");
    line("<OutputField name=" + quoted("error") + " feature=" + quoted("residual") + "/>");
    line("</Output>");
    // An empty REGB gives an intercept of zero instead of a read past its end.
    line("<RegressionTable intercept=" + number(PMM.REGB.empty() ? 0.0 : PMM.REGB[0]) + ">");
    std::size_t b = 1;
    // b steps with every field, even the target that is skipped, because its step is in the loop
    // header. With lags 2 and 3, entries 1 and 2 belong to x01, 3 is passed over for yt-00, and 4
    // and 5 go to yt-01 and yt-02.
    for (int k = 1; k <= nblk; ++k)
        for (int l = 0; l < lags(k); ++l, ++b) {
            if (k == nblk && l == 0) continue;  // the target is no predictor of itself
            const double c = b < PMM.REGB.size() ? PMM.REGB[b] : 0.0;
            line("<NumericPredictor name=" + quoted(pmmlFieldName(k, l, nblk)) + " coefficient=" + number(c) + "/>");
        }
    line("</RegressionTable>");
    line("</RegressionModel>");
    line("</PMML>");
    io::close(LU_PMML);
}

namespace {

// Pulse interventions ("I~P") stay out of the regression form and its data.
bool counted(int k) { return !text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))).starts_with("I~P"); }

// The data file's heading of block k at lag l: "Xkkt-ll", the output "Yt-ll".
std::string dataFieldName(int k, int l, int nblk) {
    if (k == nblk) return "Yt-" + twoDigits(l);
    return "X" + twoDigits(k) + "t-" + twoDigits(l);
}

// PMMLDAT.TXT: one comma-separated column per field but the constant, one
// row per period that has every lag, each value in 25 columns.
void writeData(int n, int maxLag) {
    if (!io::open(LU_PMML_DATA, "PMMLDAT.TXT")) return;
    std::string head;
    // The rows below use the same nested loops, which keeps each value under its heading.
    for (int k = 1; k <= n; ++k)
        for (int l = 0; l < PMM.NLAGS[static_cast<std::size_t>(k - 1)]; ++l)
            head += (head.empty() ? "" : ",") + dataFieldName(k, l, n);
    io::writeLine(LU_PMML_DATA, head);
    // The deepest lag reads period t - maxLag, so the first row is the first where that is at
    // least 1: with maxLag 2, row 3 reads back to period 1.
    for (int t = maxLag + 1; t <= SER.NOB; ++t) {
        std::string row;
        for (int k = 1; k <= n; ++k)
            for (int l = 0; l < PMM.NLAGS[static_cast<std::size_t>(k - 1)]; ++l)
                row += (row.empty() ? "" : ",") +
                       fmt::write("(1F25.10)", {SER.XVAL(static_cast<std::size_t>(t - l), static_cast<std::size_t>(k))});
        io::writeLine(LU_PMML_DATA, row);
    }
    io::close(LU_PMML_DATA);
}

}  // namespace

// In: the current equation, XVAL; out: PMM, PMMLDAT.TXT, PMMLMOD.TXT.
void pmmlExport() {
    const int n = SER.NSERIE;
    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, n, n, currentEquation(), np, WEQ, 700);
    // Leaves before PMM is touched, so a failed expansion writes neither file.
    if (IRETC != RC_OK) return;
    PMM.NLAGS.assign(static_cast<std::size_t>(n), 0);
    PMM.REGB.assign(1, MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0);
    for (int k = 1; k < n; ++k) {
        // A skipped input keeps zero lags and adds no coefficient, so both vectors still agree.
        // The other inputs keep their numbers: with the second one skipped, names go from x01 to
        // x03.
        if (!counted(k)) continue;
        const int len = WEQ.NEQPOL(static_cast<std::size_t>(k));
        PMM.NLAGS[static_cast<std::size_t>(k - 1)] = len;
        for (int f = 1; f <= len; ++f) PMM.REGB.push_back(WEQ.EQPOLY(static_cast<std::size_t>(f), static_cast<std::size_t>(k)));
    }
    // At least one, so that yt-00 exists as the target even when the left side has no terms.
    const int nleft = std::max(WEQ.NEQLFT, 1);
    PMM.NLAGS[static_cast<std::size_t>(n - 1)] = nleft;
    PMM.REGB.push_back(0.0);  // yt-00, the target
    // The output's lags move from the left side to the right, hence the minus: left coefficients 1
    // and -0.6 give the target's zero, then 0.6 for yt-01. Entry 1 is the output at lag 0 and is
    // not copied.
    for (int i = 2; i <= nleft; ++i) PMM.REGB.push_back(-WEQ.EQLEFT(static_cast<std::size_t>(i)));

    int maxLag = 0, nfield = 1;
    for (int lags : PMM.NLAGS) {
        // A block without lags would give -1 here, and the starting zero keeps that from counting.
        maxLag = std::max(maxLag, lags - 1);
        nfield += lags;
    }
    writeData(n, maxLag);
    ECM(n, nfield, 0);
}

}  // namespace tamberly
