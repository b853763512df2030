// DEZ.
#include "engine/identify/series_removal.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

bool zeroBytes(const double* v, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(v);
    const std::size_t bytes = n * sizeof(double);
    return bytes == 0 || (p[0] == 0 && std::memcmp(p, p + 1, bytes - 1) == 0);
}

// Rows of an XVAL column up to its last with a non-zero byte: the rest are
// zeros, most of a column's allocated length.
std::size_t heldRows(const double* column) {
    constexpr std::size_t kBlock = 512;
    std::size_t n = XVAL_ROWS;
    while (n > 0 && zeroBytes(column + (n > kBlock ? n - kBlock : 0), std::min(n, kBlock))) n -= std::min(n, kBlock);
    while (n > 0 && zeroBytes(column + n - 1, 1)) --n;
    return n;
}

// Column from over column to, which holds `held` rows, exactly: past the
// rows either holds, both are zeros. The rows column from held.
std::size_t moveValues(int from, int to, std::size_t held) {
    const double* source = SER.XVAL.column(static_cast<std::size_t>(from));
    const std::size_t rows = heldRows(source);
    std::copy(source, source + std::max(rows, held), SER.XVAL.column(static_cast<std::size_t>(to)));
    return rows;
}

// Series from over series to, whose values hold `held` rows; the rows series
// from's values held.
std::size_t moveSeries(int from, int to, std::size_t held, std::string* names, int namelength) {
    held = moveValues(from, to, held);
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
    return held;
}

}  // namespace

// Removes series k from the series table and the model tables.
// In: k, names, namelength, itag. Out: the tables, NSERIE, NINP.
void DEZ(int k, std::string* names, int namelength, int itag) {
    Routine r(fmt::write("(A3,I3,I4)", {"DEZ", itag, k}));
    if (k < 1 || k > SER.NSERIE) return;
    // each column moved over is the one moved the step before, as it held
    std::size_t held = heldRows(SER.XVAL.column(static_cast<std::size_t>(k)));
    for (int j = k + 1; j <= SER.NSERIE; ++j) held = moveSeries(j, j - 1, held, names, namelength);
    --SER.NSERIE;
    SER.NINP = SER.NSERIE - 1;
}

}  // namespace tamberly
