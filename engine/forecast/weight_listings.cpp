#include "engine/forecast/weight_listings.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// A fresh file on a pool unit; 0 when it does not open.
int openFresh(std::string_view name) {
    IRIDA(name);
    return openPoolFile(name);
}

// A weight in "(F8.3)", or in exponent form where that does not hold it
// (an input's weight on a large scale).
std::string weightField(double w) {
    const std::string fixed = fmt::write("(F8.3)", {w});
    return fixed.find('*') == std::string::npos ? fixed : fmt::write("(1PE8.1)", {w});
}

// The field of the weight written last, kept: most weights of a long listing
// are the same zero.
class LastWeight {
public:
    const std::string& field(double w) {
        const auto bits = std::bit_cast<std::uint64_t>(w);
        if (!held_ || bits != bits_) {
            text_ = weightField(w);
            bits_ = bits;
            held_ = true;
        }
        return text_;
    }

private:
    std::uint64_t bits_ = 0;
    bool held_ = false;
    std::string text_;
};

void emptyRecords(int unit, int n) {
    for (int i = 0; i < n; ++i) io::writeLine(unit, "");
}

// The weights a standing HeldThetaReport holds for THETA.RPT.
struct HeldWeights {
    int depth = 0;
    bool held = false;
    std::vector<double> psi;
};

HeldWeights& heldWeights() {
    static HeldWeights h;
    return h;
}

void listTheta(const double* psi, int m) {
    const int unit = openFresh("THETA.RPT");
    if (unit == 0) return;
    io::writeReals(unit, psi, m);
    FILECL(unit, 0, 0);
}

}  // namespace

void writeThetaReport(const double* psi, int ntot, int nf) {
    int m = ntot;
    while (m > nf && std::fabs(psi[m - 1]) <= 1e-6) --m;
    if (m < 1) return;
    HeldWeights& h = heldWeights();
    if (h.depth == 0) {
        listTheta(psi, m);
        return;
    }
    // The file is made fresh as before (the open log records each open);
    // its weights follow when the last standing one ends.
    const int unit = openFresh("THETA.RPT");
    h.held = false;  // a listing that does not open leaves no file, as before
    if (unit == 0) return;
    FILECL(unit, 0, 0);
    h.psi.assign(psi, psi + m);
    h.held = true;
}

HeldThetaReport::HeldThetaReport() { ++heldWeights().depth; }

HeldThetaReport::~HeldThetaReport() {
    HeldWeights& h = heldWeights();
    if (--h.depth > 0 || !h.held) return;
    h.held = false;
    // Into the file the last listing made, with no open of its own.
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    if (io::open(unit, "THETA.RPT")) io::writeReals(unit, h.psi.data(), static_cast<int>(h.psi.size()));
    FILECL(unit, 0, 0);
}

void writeWeightListing(const double* piwt, int ldw, int nob, int nserie, double constant) {
    const int unit = openFresh("PI.TXT");
    if (unit == 0) return;
    const int report = FSV.LUOUT;
    FSV.LUOUT = unit;
    PRTMSG(128, 5, 2);
    FSV.LUOUT = report;
    emptyRecords(unit, 2);
    std::string line = text::fixed(" RIGHT-HAND SIDE CONSTANT IS = ", 31) + numberField(constant, 25, 10);
    io::writeLine(unit, text::fixed(line, 80));
    emptyRecords(unit, 2);
    line = "   LAG     ";
    for (int k = 1; k <= nserie; ++k) line += text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), 8);
    io::writeLine(unit, line);
    emptyRecords(unit, 2);

    auto weight = [&](int lag, int k) {
        const double* column = piwt + static_cast<std::ptrdiff_t>(k - 1) * ldw;
        if (k < nserie) return column[lag];
        return lag == 0 ? 0.0 : column[lag - 1];
    };
    LastWeight last;
    for (int lag = 0; lag < nob; ++lag) {
        std::string row = fmt::write("(I5)", {lag});
        for (int k = 1; k <= nserie; ++k) row += last.field(weight(lag, k));
        io::writeLine(unit, row);
    }
    FILECL(unit, 0, 0);
}

}  // namespace tamberly
