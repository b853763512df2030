// DELSE.
#include "engine/model/delse.h"

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/series_removal.h"

namespace tamberly {

namespace {

constexpr int OPT_NECESSITY = 7;
// While either word is set the stored forecast files of a removed series stay.
constexpr int OPT_SCRATCH_MODE = 30;
constexpr int OPT_SUBRUN = 143;

bool on(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }

// Coefficients of series i in the current equation, all its factors together.
int coefficientCount(int i) {
    const std::size_t col = static_cast<std::size_t>(i);
    const int factors = MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col);
    int n = 0;
    for (int f = 1; f <= factors && f <= MAXFAC; ++f) n += MODTAB.NCOF(static_cast<std::size_t>(f), col);
    return n;
}

// The series model building must keep: a fixed effect while RETFIXED.ZMT is
// on, or a one-coefficient series that CONSTRAN.ZMT protects.
bool protectedSeries(int iser) {
    const std::string name = text::trimRight(SER.SERNAM(static_cast<std::size_t>(iser)));
    if (on(TRIG_RETFIXED) && name.rfind("FIXED_EFF", 0) == 0) return true;
    return on(TRIG_CONSTRAN) && coefficientCount(iser) == 1 && listedInConstran(name);
}

}  // namespace

bool listedInConstran(const std::string& name) {
    if (!fileExists("CONSTRAN.ZMT")) return false;
    const int unit = openPoolFile("CONSTRAN.ZMT");
    if (unit == 0) return false;
    bool listed = false;
    std::string record;
    while (!listed && io::readLine(unit, record)) listed = text::trimRight(text::fixed(record, NAME_LENGTH)) == name;
    FILECL(unit, 0, 99999);
    return listed;
}

// DELSE: the removal of a series.
//   in:  iser, names, namelen, itag; the trigger switches, OPTINT(30), OPTINT(143)
//   out: the series table and model tables without the series, or OPTINT(7) 0
void DELSE(int iser, std::string* names, int namelen, int itag) {
    Routine r(taggedName("DELSE", itag));
    if (iser < 1 || iser > SER.NSERIE) return;
    if (protectedSeries(iser)) {
        OPT.OPTINT(OPT_NECESSITY) = 0;
        return;
    }
    if (OPT.OPTINT(OPT_SCRATCH_MODE) == 0 && OPT.OPTINT(OPT_SUBRUN) == 0)
        deleteStoredForecasts(SER.SERNAM(static_cast<std::size_t>(iser)));
    DEZ(iser, names, namelen, itag);
}

}  // namespace tamberly
