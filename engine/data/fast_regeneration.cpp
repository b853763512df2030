/*
 * Rebuilds the series table around a stored model before a forecast. FASTFOR1 loads the data set,
 * copies its columns aside by name, lets the model file replace the series list, and refills the
 * columns in the model's order before RECONA runs. Failures are reported through IRETC, and the
 * two file checks come first so that a missing file leaves the table as it was.
 */
#include "engine/data/fast_regeneration.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/getwu.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/calendar_services.h"
#include "engine/model/model_file.h"

namespace tamberly {

namespace {

constexpr int RC_FAST_DAT_GONE = 1073;   // the fast re-forecast found no FAST.DAT
constexpr int RC_QUICKF_MISSING = 1074;  // nor the stored model QUICKF.MOD

std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool generated(const std::string& name) { return name.starts_with("I~") || name.starts_with("FIXED_DAY"); }

}  // namespace

int modelFileSeries(std::string_view name) {
    const int unit = fileExists(name) ? openPoolFile(name) : 0;
    if (unit == 0) return 0;
    std::string first;
    int count = 0;
    // The line is brought to 41 characters first, so that taking columns 38 to 41 of a short line
    // stays in range.
    const bool read = io::readLine(unit, first) &&
                      fmt::read("(I4)", text::fixed(first, 41).substr(37, 4), {&count}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 0);
    return read && count >= 1 && count <= MAX_SERIES ? count : 0;
}

void FASTFOR1() {
    Routine routine("FASTFOR1");
    if (!fileExists("FAST.DAT")) {
        IRETC = RC_FAST_DAT_GONE;
        return;
    }
    if (!fileExists("QUICKF.MOD")) {
        IRETC = RC_QUICKF_MISSING;
        return;
    }
    RDATA2(0);
    if (IRETC != RC_OK) return;
    GETWU4();
    if (IRETC != RC_OK) return;
    // Each series of the data set by its name, with every row it holds.
    struct Saved {
        std::vector<double> values;
        int type = 0;
    };
    // The copy is needed because the model may list the series in another order, and filling
    // columns in place would overwrite ones still to be read. If two series share a name, the
    // later one wins.
    std::map<std::string, Saved> saved;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const double* column = SER.XVAL.column(at(k));
        saved[text::trimRight(SER.SERNAM(at(k)))] = {std::vector<double>(column, column + XVAL_ROWS), SER.ITYP(at(k))};
    }
    const int count = modelFileSeries("QUICKF.MOD");
    if (count == 0) {
        IRETC = RC_MODEL_FILE;
        return;
    }
    const int dataSeries = SER.NSERIE;
    // The count is set before the model is read and put back if reading fails; a more specific
    // IRETC from the reader is kept.
    SER.NSERIE = count;
    if (!readModelFile("QUICKF.MOD", 0)) {
        SER.NSERIE = dataSeries;
        if (IRETC == RC_OK) IRETC = RC_MODEL_FILE;
        return;
    }
    SER.NINP = SER.NSERIE - 1;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const std::string name = text::trimRight(SER.SERNAM(at(k)));
        double* column = SER.XVAL.column(at(k));
        const auto found = saved.find(name);
        if (found != saved.end()) {
            std::copy(found->second.values.begin(), found->second.values.end(), column);
            SER.ITYP(at(k)) = found->second.type;
        } else {
            std::fill(column, column + XVAL_ROWS, 0.0);
            SER.ITYP(at(k)) = 0;
        }
        // Type 1 is set even where the data set holds the series, replacing the type just copied.
        if (generated(name)) SER.ITYP(at(k)) = 1;
    }
    // RECONA puts the output's observations back from here.
    for (int t = 1; t <= SER.NOB; ++t) SER.WRKVEC(at(t)) = SER.XVAL(at(t), at(SER.NSERIE));
    RECONA(ENT.NF);
}

}  // namespace tamberly
