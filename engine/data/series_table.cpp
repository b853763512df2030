#include "engine/data/series_table.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/text.h"

namespace tamberly {

SeriesTable SER;

void setOutputStem(std::string_view name) {
    std::string stem = text::trimRight(name.substr(0, std::min<std::size_t>(name.size(), NAME_LENGTH)));
    if (!stem.empty()) stem = files::plainStem(stem);
    SER.LOUTST = static_cast<int>(stem.size());
    SER.OUTSTM = text::fixed(stem, NAME_LENGTH);
}

void copyValuesToRaw() {
    const int nob = SER.NOB;
    if (SER.NSERIE > MAX_SERIES || nob > MAX_OBS) return;  // the writer refuses such a table
    for (int k = 1; k <= SER.NSERIE; ++k)
        for (int i = 1; i <= nob; ++i)
            SER.ZRAW(static_cast<std::size_t>((k - 1) * nob + i)) = SER.XVAL(i, k);
}

bool outputIsWholeNumbers() {
    const std::size_t out = static_cast<std::size_t>(SER.NSERIE);
    if (out < 1 || out > MAX_SERIES) return false;
    // Values that all round to 0 are whole only when they are 0: a series in
    // small units lies within the tolerance of 0 throughout.
    bool nonZeroWhole = false, nonZero = false;
    for (int t = 1; t <= SER.NOB; ++t) {
        const double v = SER.XVAL(static_cast<std::size_t>(t), out);
        if (std::fabs(v - std::round(v)) > 0.000001) return false;
        nonZeroWhole = nonZeroWhole || std::round(v) != 0.0;
        nonZero = nonZero || v != 0.0;
    }
    return nonZeroWhole || !nonZero;
}

}  // namespace tamberly
