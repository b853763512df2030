// CHKARG: the argument guard of the entry.
#include "engine/control/argument_checks.h"

#include <cmath>
#include <string_view>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"

namespace tamberly {

namespace {

// A name is its 22 characters without trailing blanks; it may not be empty
// nor hold blanks, control characters or the characters that the problem-set
// files and file names cannot carry.
bool validName(std::string_view name) {
    std::size_t n = name.size();
    while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\0')) --n;
    if (n == 0) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c <= ' ' || c == 127) return false;
        if (std::string_view(".!`[]*?/\\").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

bool allFinite(const double* values, long count) {
    for (long i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

int fail(int code) {
    IRETC = code;
    logLine(" ARGUMENT CHECK FAILED WITH CODE" + fmt::write("(I6)", {code}));
    return code;
}

}  // namespace

int typedInputCount(const EntryArgs& args) {
    int q = 0;
    for (int i = 0; i < args.dataProperties[0] - 1; ++i)
        if (args.dataTypes[i] >= 1 && args.dataTypes[i] <= 3) ++q;
    return q;
}

void CHKARG(const EntryArgs& args) {
    Routine routine("CHKARG");
    std::int16_t* prop = args.dataProperties;
    const int nser = prop[0];
    if (nser < 1) { fail(1006); return; }
    if (nser > MAXSER) { fail(1051); return; }
    if (prop[1] < 1 || prop[1] > MAXPER) { fail(1007); return; }
    if (prop[4] < 1) { fail(RC_FAST_ZERO_OBS); return; }
    if (prop[4] > MAXNOB) { fail(1010); return; }
    if (prop[5] < 0 || prop[6] < 0 || prop[7] < 0) { fail(RC_BAD_PROPERTY); return; }

    if (prop[3] < 1) prop[3] = 1;
    if (nser == 1) prop[5] = 0;
    if (prop[6] > MAXRET) { fail(RC_RETAINED_MAX); return; }
    if (prop[7] > MAXFORE) {
        if (nser > 1) { fail(RC_MAX_FORECASTS); return; }
        prop[7] = MAXFORE;
        prop[6] = 0;
    }
    if (prop[5] > MAXFORE) { fail(RC_MAX_FORECASTS); return; }
    if (prop[4] + prop[7] > MAXNOB) { fail(16); return; }

    for (int i = 0; i < nser; ++i) {
        if (args.dataTypes[i] < 0 || args.dataTypes[i] > 3) { fail(1070); return; }
    }
    if (args.dataTypes[nser - 1] != 0) { fail(RC_OUTPUT_TYPE); return; }
    const int q = typedInputCount(args);
    if (!fileExists("ROLLING.ZMT") && prop[5] < prop[7] && q > 0) { fail(RC_FUTURE_VALUES_NEEDED); return; }
    if (prop[7] == prop[5] && prop[6] != 0 && prop[6] != prop[5]) { fail(RC_FUTURE_COUNTS); return; }

    for (int i = 0; i < nser; ++i) {
        if (!validName(std::string_view(args.seriesNames + static_cast<long>(i) * NAMELEN, NAMELEN))) {
            fail(RC_SERIES_NAME);
            return;
        }
    }
    if (!allFinite(args.historical, static_cast<long>(nser) * prop[4]) ||
        !allFinite(args.future, static_cast<long>(q) * prop[5]) ||
        !allFinite(args.retained, static_cast<long>(nser) * prop[6])) {
        fail(RC_VALUE_NOT_NUMBER);
        return;
    }
}

}  // namespace tamberly
