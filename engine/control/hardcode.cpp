// HARDCODE: the short-series customer set-up.
#include "engine/control/hardcode.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/model/canned_models.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr int CUSTOMER_FAMILY = 11;     // OSPRINAL.ZMT's family of the customer model
constexpr int CLEARED_OBJECTIVE = 98;   // skips straight to the forecast count
constexpr int MONTHLY = 12;
constexpr int WEEKLY = 52;
constexpr int SHORT_SERIES = 24;        // observations of a series the mode is for
constexpr int MANY_SERIES_FAMILY = 51;  // families above 15 with more than two series
constexpr double NO_LEVEL = 0.00001;

int& optint(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
int& slot(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)); }
bool isOn(int k) { return slot(k) == 1; }

void writeValue(const char* name, int value) {
    if (int unit = openPoolFile(name); unit != 0) {
        io::writeList(unit, {value});
        FILECL(unit, 0, 99999);
    }
}

void customerModel(int& choice, std::int16_t& objcode) {
    optint(opt::PULSES) = 1;
    optint(opt::STEPS) = 1;
    optint(opt::SEASONAL_PULSES) = 0;
    optint(opt::LOCAL_TRENDS) = 1;
    optint(opt::FIXUP) = 0;
    objcode = CUSTOMER_FAMILY;
    MBS.IHARD = 1;
    slot(TRIG_ALLOWMOD) = 1;
    choice = 1;
    MAKEBJ4(CUSTOMER_FAMILY);
    optint(opt::MAX_OUTLIERS) = CUSTOMER_FAMILY;
}

void restoreAutomatic(int& choice) {
    optint(opt::AUTOMATIC) = 1;
    choice = 0;
    MBS.IHARD = 0;
    slot(TRIG_ALLOWMOD) = 0;
}

// The mode is in force: the family K of OSPRINAL.ZMT decides.
void familyModel(int nchange, int& choice, std::int16_t& objcode) {
    bool wroteCount = false;
    if (!isOn(TRIG_NUMBFORE)) {
        writeValue("NUMBFORE.ZMT", SER.NOB);
        slot(TRIG_NUMBFORE) = 1;
        wroteCount = true;
    }
    int family = 0;
    readTriggerValue("OSPRINAL.ZMT", family);
    if (family == 0) return;
    MBS.IHARD = 1;
    slot(TRIG_ALLOWMOD) = 1;
    optint(opt::AUTOMATIC) = 0;
    choice = 1;
    if (family == CUSTOMER_FAMILY) {
        if (SER.NPER + 4 >= SER.NOB || SER.NOB - SER.NPER >= nchange) {
            restoreAutomatic(choice);
        } else if (2 * SER.NPER > SER.NOB) {
            slot(TRIG_OSPRINAL) = 0;
            slot(TRIG_NUMBFORE) = 0;
            // A count written for this run only must not steer later runs.
            if (wroteCount) IRIDA("NUMBFORE.ZMT");
        } else {
            customerModel(choice, objcode);
        }
        return;
    }
    if (SER.NSERIE > 2 && family > 15) family = MANY_SERIES_FAMILY;
    MAKEBJ4(family);
    if (IRETC != 0) return;
    optint(opt::SEASONAL_PULSES) = 0;
    optint(opt::LOCAL_TRENDS) = 0;
    if (TRG.ICTLFL == 0) {
        for (int word : {opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::MAX_OUTLIERS,
                         opt::PULSES, opt::STEPS, 16, opt::FIXUP, opt::VARIANCE_TEST, opt::CONSTANCY})
            optint(word) = 0;
    }
}

}  // namespace

// HARDCODE: the customer set-up.
//   in:  itag, level, nchange; OBJ1, the series table, the options, the
//        switches of OSPRINAL.ZMT, NUMBFORE.ZMT and STARTMOD.123
//   out: choice, objcode; OBJ1, IHARD, the options, OSPRINAL.ZMT,
//        OSPRINAL.000, NUMBFORE.ZMT, SPECIAL.MDL; IRETC from MAKEBJ4
void HARDCODE(int itag, double level, int nchange, int& choice, std::int16_t& objcode) {
    Routine routine("HARD" + fmt::write("(I2.2)", {itag}));
    if (OPT.OBJ1 == 0 && SER.NSERIE > 1) return;
    if (OPT.OBJ1 != CLEARED_OBJECTIVE) {
        if (OPT.OBJ1 == 0 && SER.NPER == MONTHLY && SER.NOB <= SHORT_SERIES && SER.NSERIE == 1 &&
            optint(opt::SIMULATION) == 0 && optint(opt::INTERMITTENT) == 0 && !isOn(TRIG_NUMBFORE)) {
            MBS.IHARD = 0;
            slot(TRIG_OSPRINAL) = 1;
            writeValue("OSPRINAL.ZMT", CUSTOMER_FAMILY);
            OPT.OBJ1 = CUSTOMER_FAMILY;
            COPY("OSPRINAL.ZMT", "OSPRINAL.000");
        }
        // Weekly data are left to the calendar phase's seasonal road, which
        // sets the trend-and-week form up where the weekly level is allowed:
        // the form chosen here is never prepared, and a model search from its
        // empty equation explains nothing (57 to 104 weeks ended with 2364).
        if (isOn(TRIG_OSPRINAL)) {
            familyModel(nchange, choice, objcode);
            if (IRETC != 0) return;
        } else if (SER.NSERIE == 1 && OPT.OBJ1 == 0 && TRG.ICTLFL == 0 && optint(opt::AUTOMATIC) == 1 &&
                   level > NO_LEVEL && SER.NOB <= 2 * SER.NPER && !isOn(TRIG_STARTMOD) &&
                   SER.NPER + 4 < SER.NOB && SER.NOB - SER.NPER < nchange && SER.NPER != WEEKLY) {
            optint(opt::AUTOMATIC) = 0;
            optint(opt::SUFF_DETERMINISTIC) = 1;
            OPT.OBJ1 = CUSTOMER_FAMILY;
            customerModel(choice, objcode);
            if (IRETC != 0) return;
        }
    }
    if (isOn(TRIG_OSPRINAL) && !isOn(TRIG_NUMBFORE)) {
        writeValue("NUMBFORE.ZMT", SER.NPER);
        slot(TRIG_NUMBFORE) = 1;
    }
}

}  // namespace tamberly
