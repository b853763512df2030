// ADDDET, BDDDET and the intervention series names.
#include "engine/model/interventions.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/data_units.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

constexpr int OUTPUT_NAME_PART = 14;  // characters of the output's name in an intervention name
constexpr double TREND_COEFFICIENT = 1.1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double* rawBlock(int series) { return SER.ZRAW.data() + static_cast<std::size_t>((series - 1) * SER.NOB); }

// The output's equation entries from index from to index to; the safe slot
// carries its factor orders, lags and coefficients at the new index too.
void moveOutputModel(int from, int to) {
    moveEquationEntries(from, to);
    moveEntry(INPMOD.PWLAM, from, to);
    moveEntry(INPMOD.PWLAMC, from, to);
    moveEntry(FIN.ISHIFT, from, to);
    moveEntry(SER.SERNAM, from, to);
    // The output's retained rows after NOB go with it; rows 1..NOB come back from ZRAW below.
    moveColumn(SER.XVAL, from, to);

    ModelTable& e = MODTAB;
    EquationSlot& safe = SVS.safe;
    if (!safe.filled) return;
    if (safe.series.size() < at(to)) safe.series.resize(at(to));
    SeriesEntryCopy& entry = safe.series[at(to - 1)];
    const int factors = e.NFAC(1, at(to)) + e.NFAC(2, at(to));
    entry.ncoef.assign(e.NCOF.column(at(to)), e.NCOF.column(at(to)) + factors);
    int ncoef = 0;
    for (int f : entry.ncoef) ncoef += f;
    entry.lags.assign(e.LAGS.column(at(to)), e.LAGS.column(at(to)) + ncoef);
    entry.coef.assign(e.COEF.column(at(to)), e.COEF.column(at(to)) + ncoef);
}

// Values of an intervention at observation p in every row of its column.
void fillPattern(int u, int kind, int p) {
    double* x = SER.XVAL.column(at(u));
    std::fill(x, x + XVAL_ROWS, 0.0);
    if (p < 1 || p > XVAL_ROWS) return;
    switch (kind) {
    case INT_PULSE: x[p - 1] = 1.0; break;
    case INT_LEVEL: std::fill(x + p - 1, x + XVAL_ROWS, 1.0); break;
    case INT_SEASONAL_PULSE: {
        // Without a periodicity the seasonal pulse is a plain pulse.
        const int step = SER.NPER > 0 ? SER.NPER : XVAL_ROWS;
        for (int r = p; r <= XVAL_ROWS; r += step) x[r - 1] = 1.0;
        break;
    }
    case INT_TREND:
        for (int r = p; r <= XVAL_ROWS; ++r) x[r - 1] = r - p + 1;
        break;
    default: break;
    }
}

// Series u becomes the intervention of (kind, p) with a lag-0 coefficient
// starting at coef, differenced like the output (index d).
void makeIntervention(int u, int d, int kind, int p, double coef, const std::string& outputName) {
    ModelTable& e = MODTAB;
    FIN.ISHIFT(at(u)) = 0;
    SER.SERNAM(at(u)) = interventionName(kind, p, outputName);
    e.XLAM(at(u)) = 1.0;
    e.XLAMC(at(u)) = 0.0;
    INPMOD.PWLAM(at(u)) = 1.0;
    INPMOD.PWLAMC(at(u)) = 0.0;
    e.NFAC(1, at(u)) = 0;
    e.NFAC(2, at(u)) = 1;
    e.NCOF(1, at(u)) = 1;
    e.LAGS(1, at(u)) = 0;
    e.COEF(1, at(u)) = coef;
    e.COEFSE(1, at(u)) = 0.0;
    e.NDIF(at(u)) = e.NDIF(at(d));
    for (std::size_t k = 1; k <= MAXDIF; ++k) e.LDIF(k, at(u)) = e.LDIF(k, at(d));
    fillPattern(u, kind, p);
    std::copy(SER.XVAL.column(at(u)), SER.XVAL.column(at(u)) + SER.NOB, rawBlock(u));
    SER.ITYP(at(u)) = TYPE_SUPPLIED;
}

// The entries of list with a kind, in order, as many as the table still takes.
int entriesToAdd(const FoundList& list) {
    int n = 0;
    for (int k = 1; k <= std::min(list.count, MAX_FOUND); ++k)
        if (list.kind(at(k)) != 0) ++n;
    return std::min(n, MAX_SERIES - SER.NSERIE);
}

// Steps shared by ADDDET and BDDDET: the list in front of the output, then
// every series' observation rows refreshed from ZRAW.
void insertInterventions(const FoundList& list, int keptSequence) {
    const int o = SER.NSERIE;
    const int added = o < MAX_SERIES ? entriesToAdd(list) : 0;
    const int d = o + added;
    if (added > 0) {
        const int nob = SER.NOB;
        std::vector<double> saved(rawBlock(o), rawBlock(o) + nob);
        const std::string outputName = SER.SERNAM(at(o));
        SER.NSERIE = d;
        SER.NINP = d - 1;
        moveOutputModel(o, d);
        SER.ITYP(at(d)) = TYPE_PROJECTED;
        int u = o;
        for (int k = 1; k <= list.count && u < d; ++k) {
            if (list.kind(at(k)) == 0) continue;
            makeIntervention(u, d, list.kind(at(k)), list.position(at(k)), list.coef(at(k)), outputName);
            ++u;
        }
        std::copy(saved.begin(), saved.end(), SER.XVAL.column(at(d)));
        std::copy(saved.begin(), saved.end(), rawBlock(d));
    }
    for (int i = 1; i <= SER.NSERIE; ++i) std::copy(rawBlock(i), rawBlock(i) + SER.NOB, SER.XVAL.column(at(i)));
    for (int i = o; i < d; ++i) SER.ISERNO(at(i)) = 0;
    SER.ISERNO(at(d)) = keptSequence;
}

}  // namespace

void FoundList::clear() { *this = FoundList{}; }

std::string interventionName(int kind, int obs, const std::string& outputName) {
    static constexpr char letters[] = {'P', 'L', 'S', 'T'};
    const char letter = kind >= INT_PULSE && kind <= INT_TREND ? letters[kind - 1] : ' ';
    const std::string output = text::trimRight(outputName).substr(0, OUTPUT_NAME_PART);
    return text::fixed(std::string("I~") + letter + fmt::write("(I5.5)", {obs}) + output, NAME_LENGTH);
}

char interventionKindLetter(const std::string& name) {
    if (name.size() < 3 || name[1] != '~') return 0;
    const char letter = name[2];
    return letter == 'P' || letter == 'L' || letter == 'S' || letter == 'T' ? letter : 0;
}

int interventionObservation(const std::string& name) {
    if (name.size() < 8) return 0;
    int obs = 0;
    if (fmt::read("(I5)", name.substr(3, 5), {&obs}) != fmt::ReadStatus::Ok) return 0;
    return obs;
}

// ADDDET: the found list as new input series in front of the output.
//   in:  itag (trace), imode (1 the list, 2 one local trend from observation
//        1 in place of the output's differencing), list
//   out: the series table, MODTAB and the safe slot's output entry
void ADDDET(int itag, int imode, const FoundList& list) {
    Routine r(fmt::write("(A5,I1,I1)", {"ADDDE", itag % 10, imode % 10}));
    const int keptSequence = SER.ISERNO(at(SER.NSERIE));
    if (imode != 2) {
        insertInterventions(list, keptSequence);
        return;
    }
    FoundList trend;
    trend.count = 1;
    trend.position(1) = 1;
    trend.kind(1) = INT_TREND;
    trend.coef(1) = TREND_COEFFICIENT;
    MODTAB.NDIF(at(SER.NSERIE)) = 0;
    insertInterventions(trend, keptSequence);
}

// BDDDET: one intervention at position with starting coefficient coef.
void BDDDET(int itag, int position, double coef, int kind) {
    Routine r(taggedName("BDDDET", itag));
    FoundList one;
    one.count = 1;
    one.position(1) = position;
    one.kind(1) = kind;
    one.coef(1) = coef;
    insertInterventions(one, SER.ISERNO(at(SER.NSERIE)));
}

}  // namespace tamberly
