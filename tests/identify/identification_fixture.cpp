/*
 * Puts the shared tables and control words into a known state for one identification test, and
 * turns operator forms into text that is easy to compare. loadTables overwrites words that
 * SharedState saves, so the guard must be constructed first; as a member of the test base class it
 * is, and its destructor runs after the test body.
 */
#include "tests/identify/identification_fixture.h"

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/form_search.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "tests/identify/model_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace vxident {

namespace {
constexpr int kReportUnit = 14;
}

// Just these two words are saved, because the destructor resets the return code and the triggers
// to fixed values.
SharedState::SharedState() : luout_(FSV.LUOUT), iprsw17_(OPT.IPRSW(17)) {}

SharedState::~SharedState() {
    IRETC = 0;
    TRG = TriggerArea{};
    FSV.LUOUT = luout_;
    OPT.IPRSW(17) = iprsw17_;
}

void loadTables(const std::vector<double>& output, int nper, const std::vector<int>& dif, int nser) {
    const int nob = static_cast<int>(output.size());
    // Must come first, since it clears the model table and XVAL that are filled below.
    vxmodel::resetTables(nser, nob);
    SER.NPER = nper;
    SER.NSERIN = nser;
    // Filler for every series as read; the output's block is then overwritten. Input series keep
    // zeros in XVAL.
    for (int k = 1; k <= nser * nob; ++k) SER.ZRAW(k) = 1.0 + 0.01 * k;
    for (int t = 1; t <= nob; ++t) {
        // ZRAW is flat, series after series: with nser 2 and nob 100 the output takes elements 101
        // to 200.
        SER.ZRAW((nser - 1) * nob + t) = output[t - 1];
        SER.XVAL(t, nser) = output[t - 1];
    }
    MODTAB.XLAM(nser) = 1.0;
    MODTAB.NDIF(nser) = static_cast<int>(dif.size());
    for (std::size_t k = 0; k < dif.size(); ++k) MODTAB.LDIF(k + 1, nser) = dif[k];
    TRG = TriggerArea{};
    OPT.IPRSW.fill(0);
    FSV.LUOUT = kReportUnit;
    FSR.NCALLS = 0;
    FSR.NTRIAL = 0;
    FSR.NOBFS = nob;
    STG.NSTAGE = 0;
    clearWorkSpace();
}

std::string formText(const int* nfac, const int* ncoef, const int* lags, bool transfer) {
    std::string s;
    // Runs on across factors because lags is one flat list: nfac {1,1}, ncoef {2,1} and lags
    // {1,2,12} give AR(1,2)MA(12).
    int k = 0;
    for (int f = 1; f <= nfac[0] + nfac[1]; ++f) {
        s += f <= nfac[0] ? (transfer ? "D(" : "AR(") : (transfer ? "N(" : "MA(");
        for (int q = 1; q <= ncoef[f - 1]; ++q) s += (q > 1 ? "," : "") + std::to_string(lags[k++]);
        s += ")";
    }
    return s.empty() ? "none" : s;
}

std::vector<double> identifyColumn(const std::string& file, const std::string& column) {
    return vxstats::ReferenceTable("../identify/" + file).column(column);
}

}  // namespace vxident
