// DEZ.
#include "engine/identify/series_removal.h"

#include <cstddef>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

void moveSeries(int from, int to, std::string* names, int namelength) {
    moveColumn(SER.XVAL, from, to);
    const int nob = SER.NOB;
    for (int t = 1; t <= nob; ++t)
        SER.ZRAW(static_cast<std::size_t>((to - 1) * nob + t)) = SER.ZRAW(static_cast<std::size_t>((from - 1) * nob + t));
    moveEntry(SER.SERNAM, from, to);
    if (names) names[to - 1] = text::fixed(names[from - 1], static_cast<std::size_t>(namelength));
    moveEntry(SER.ITYP, from, to);
    moveEntry(SER.ISERNO, from, to);

    moveEquationEntries(from, to);

    InputModelTable& u = INPMOD;
    moveColumn(u.PWCOEF, from, to);
    moveEntry(u.PWCON, from, to);
    moveEntry(u.PWLAM, from, to);
    moveEntry(u.PWLAMC, from, to);
    moveColumn(u.NPWFAC, from, to);
    moveColumn(u.NPWCOF, from, to);
    moveColumn(u.LPWLAG, from, to);
    moveEntry(u.NPWDIF, from, to);
    moveColumn(u.LPWDIF, from, to);
    moveEntry(u.IPWCON, from, to);
}

}  // namespace

// Removes series k from the series table and the model tables.
// In: k, names, namelength, itag. Out: the tables, NSERIE, NINP.
void DEZ(int k, std::string* names, int namelength, int itag) {
    Routine r(fmt::write("(A3,I3,I4)", {"DEZ", itag, k}));
    if (k < 1 || k > SER.NSERIE) return;
    for (int j = k + 1; j <= SER.NSERIE; ++j) moveSeries(j, j - 1, names, namelength);
    --SER.NSERIE;
    SER.NINP = SER.NSERIE - 1;
}

}  // namespace tamberly
