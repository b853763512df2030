// STOCON, STORDAT2: one second slot each for the option store and for the
// working data set, so that the run loop can try a modelling strategy and
// return to the state before it. A second save overwrites the first; a
// restore without a save copies the zeros of the empty slot.
#include <algorithm>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// The parts of the option store the slot keeps.
struct OptionSlot {
    Array1<int, 146> OPTINT;
    Array1<double, 42> OPTREAL;
    Array1<int, 60> IPRSW;
    double CONFNEC = 0;
    double CONFSS = 0;
};

OptionSlot& optionSlot() {
    static OptionSlot slot;
    return slot;
}

// The working data set as the slot keeps it.
struct DataSlot {
    int IYEAR0 = 0, IPER0 = 0, NSERIE = 0, NOB = 0;
    Array1<int, MAX_SERIES> ITYP;
    Array1<int, MAX_SERIES> ISERNO;
    Array1<std::string, MAX_SERIES> SERNAM;
    ZeroPageArray<double, ZRAW_SIZE> observations;                   // ZRAW as saved
    ZeroPageArray<double, MAX_SERIES * MAX_FORECASTS> future;        // rows NOB+1..NOB+600 of XVAL
};

DataSlot& dataSlot() {
    static DataSlot slot;
    return slot;
}

template <class A, class B>
void copyRange(const A& from, B& to, int first, int last) {
    for (int k = first; k <= last; ++k) to(static_cast<std::size_t>(k)) = from(static_cast<std::size_t>(k));
}

// Copies the kept parts from one shape to the other (store to slot or back).
template <class From, class To>
void copyOptions(const From& from, To& to) {
    copyRange(from.OPTINT, to.OPTINT, 1, 30);
    copyRange(from.OPTINT, to.OPTINT, 132, 138);
    copyRange(from.OPTINT, to.OPTINT, 140, 143);
    copyRange(from.OPTREAL, to.OPTREAL, 1, 42);
    to.CONFNEC = from.CONFNEC;
    to.CONFSS = from.CONFSS;
    copyRange(from.IPRSW, to.IPRSW, 17, 33);
    copyRange(from.IPRSW, to.IPRSW, 35, 57);
}

}  // namespace

// STOCON: idir 1 saves OPTINT 1-30, 132-138 and 140-143, OPTREAL 1-42,
// CONFNEC, CONFSS and IPRSW 17-33 and 35-57; any other idir restores them.
// OPTINT 139 and 144-146, NGROUP and STOREMF are not part of the slot.
void STOCON(int idir, int itag) {
    Routine routine(std::string(idir == 1 ? "STO1-" : "STO2-") + fmt::write("(I3)", {itag}));
    if (idir == 1) {
        copyOptions(OPT, optionSlot());
    } else {
        copyOptions(optionSlot(), OPT);
    }
}

// STORDAT2: idir 1 saves the working data set (first year and period, the
// series and observation counts, and per series its type, number, name, NOB
// observations as read and 600 future-period values); any other idir
// restores it and sets NINP to NSERIE - 1.
void STORDAT2(int idir, int itag) {
    Routine routine(std::string(idir == 1 ? "DA1-" : "DA2-") + fmt::write("(I4)", {itag}));
    DataSlot& slot = dataSlot();
    const bool save = idir == 1;
    if (save) {
        slot.IYEAR0 = SER.IYEAR0;
        slot.IPER0 = SER.IPER0;
        slot.NSERIE = SER.NSERIE;
        slot.NOB = SER.NOB;
    } else {
        SER.IYEAR0 = slot.IYEAR0;
        SER.IPER0 = slot.IPER0;
        SER.NSERIE = slot.NSERIE;
        SER.NOB = slot.NOB;
    }
    const int nseries = std::clamp(slot.NSERIE, 0, MAX_SERIES);
    const int nob = std::clamp(slot.NOB, 0, MAX_OBS);
    for (int k = 1; k <= nseries; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const std::size_t firstObs = static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(nob);
        const std::size_t firstFuture = static_cast<std::size_t>(k - 1) * MAX_FORECASTS;
        if (save) {
            slot.ITYP(s) = SER.ITYP(s);
            slot.ISERNO(s) = SER.ISERNO(s);
            slot.SERNAM(s) = SER.SERNAM(s);
            for (int i = 1; i <= nob; ++i) slot.observations[firstObs + static_cast<std::size_t>(i - 1)] = SER.ZRAW(firstObs + static_cast<std::size_t>(i));
            for (int i = 1; i <= MAX_FORECASTS; ++i)
                slot.future[firstFuture + static_cast<std::size_t>(i - 1)] = SER.XVAL(static_cast<std::size_t>(nob + i), s);
        } else {
            SER.ITYP(s) = slot.ITYP(s);
            SER.ISERNO(s) = slot.ISERNO(s);
            SER.SERNAM(s) = slot.SERNAM(s).empty() ? std::string(NAME_LENGTH, ' ') : slot.SERNAM(s);
            // The observation rows too: a stage that added or moved series
            // (detected interventions) left other series in these columns.
            for (int i = 1; i <= nob; ++i) {
                const double v = slot.observations[firstObs + static_cast<std::size_t>(i - 1)];
                SER.ZRAW(firstObs + static_cast<std::size_t>(i)) = v;
                SER.XVAL(static_cast<std::size_t>(i), s) = v;
            }
            for (int i = 1; i <= MAX_FORECASTS; ++i)
                SER.XVAL(static_cast<std::size_t>(nob + i), s) = slot.future[firstFuture + static_cast<std::size_t>(i - 1)];
        }
    }
    if (!save) SER.NINP = SER.NSERIE - 1;
}

}  // namespace tamberly
