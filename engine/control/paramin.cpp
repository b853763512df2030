// PARAMIN: the input argument dump PARAMIN.TXT.
#include "engine/control/paramin.h"

#include <algorithm>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/entry/capacity.h"

namespace tamberly {

namespace {

constexpr int LU_PARAMIN = 96;
constexpr int NAME_SHOWN = 20;  // characters of a name the dump spells out

// The three value sections share one layout: heading, count, then one
// numbered value a line in storage order.
void writeValues(const char* heading, const double* values, long count) {
    io::writeLine(LU_PARAMIN, heading);
    io::writeList(LU_PARAMIN, {count});
    for (long i = 1; i <= count; ++i) io::writeList(LU_PARAMIN, {i, values[i - 1]});
}

// Every count is bounded by its argument's capacity, so that a count the
// checks have not yet refused never walks past the caller's array.
long bounded(std::int16_t count, int limit) { return std::clamp<long>(count, 0, limit); }

void writeDump(const std::int16_t* objectives, const std::int16_t* dataprop, const std::int16_t* datatype,
               const char* dataname, const double* hist, const double* ret, const double* fut) {
    io::writeList(LU_PARAMIN, {OPT.OPTINT(opt::AUTOMATIC), OPT.OPTINT(opt::ESTIMATION),
                               OPT.OPTINT(opt::SUFF_STOCHASTIC), OPT.OPTINT(opt::NECESSITY)});
    io::writeList(LU_PARAMIN, {ENT.IMODE, ENT.IMODE0});
    int timeForm = 1;
    NOW1(timeForm);
    io::writeLine(LU_PARAMIN, "[  OBJECTIVES  ] " + FSV.TSTAMP);
    for (int k = 1; k <= VX_OBJECTIVES; ++k) io::writeList(LU_PARAMIN, {k, objectives[k - 1]});
    io::writeLine(LU_PARAMIN, "[ DATA PROPERTIES]");
    for (int k = 1; k <= VX_DATA_PROPERTIES; ++k) io::writeList(LU_PARAMIN, {k, dataprop[k - 1]});

    const long n = bounded(dataprop[0], VX_MAX_SERIES);
    if (n == 0) return;
    io::writeLine(LU_PARAMIN, "[ DATANAME       ]");
    for (long g = 1; g <= n; ++g) {
        const std::string name(dataname + (g - 1) * VX_NAME_LEN, NAME_SHOWN);
        io::writef(LU_PARAMIN, FMTTAB.I5_X3_A, {g, name});
        for (int i = 1; i <= NAME_SHOWN; ++i) {
            const char c = name[static_cast<std::size_t>(i - 1)];
            io::writeLine(LU_PARAMIN, std::string(" ") + c);
            io::writeList(LU_PARAMIN, {g, i, static_cast<int>(static_cast<unsigned char>(c))});
        }
    }
    io::writeLine(LU_PARAMIN, "[ DATATYPE       ]");
    for (long g = 1; g <= n; ++g) io::writeList(LU_PARAMIN, {g, datatype[g - 1]});

    const long nob = bounded(dataprop[4], VX_MAX_OBSERVATIONS);
    const long nfut = bounded(dataprop[5], VX_MAX_FORECASTS);
    const long nret = bounded(dataprop[6], VX_MAX_RETAINED);
    // Only the inputs with a type other than 0 bring future values.
    const long typedInputs = std::count_if(datatype, datatype + (n - 1), [](std::int16_t t) { return t != 0; });
    if (nob > 0) writeValues("[ HISTDATA]", hist, n * nob);
    if (nfut > 0) writeValues("[ FUTDATA]", fut, typedInputs * nfut);
    if (nret > 0) writeValues("[ RETDATA]", ret, n * nret);
}

}  // namespace

void PARAMIN(int imode, const std::int16_t* objectives, const std::int16_t* dataprop, const std::int16_t* datatype,
             const char* dataname, const double* hist, const double* ret, const double* fut) {
    if (ENT.NPASS != 0) return;

    const char* file = imode == 2 ? "PARAMIR.TXT" : "PARAMIN.TXT";
    if (imode != 1) IRIDA(file);
    // The run does not depend on the dump: a file that cannot be opened is skipped.
    if (io::open(LU_PARAMIN, file)) {
        writeDump(objectives, dataprop, datatype, dataname, hist, ret, fut);
        io::close(LU_PARAMIN);
    }

    // Without a series there is no output name to choose a combination by.
    const long n = bounded(dataprop[0], VX_MAX_SERIES);
    if (n > 0) applyMaxCombo(std::string_view(dataname + (n - 1) * VX_NAME_LEN, VX_NAME_LEN));
}

}  // namespace tamberly
