// TRIGGER, RPTZMT, ZMTCOP: the scan of the trigger files, the reports
// ZMT.RPT and ZMTA.RPT, and the value-carrying trigger files.
#include "engine/control/triggers.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

TriggerArea TRG;

namespace {

struct TriggerFile {
    std::string_view name;  // "" for a slot the list does not name
    bool echoed;            // ZMTA.RPT shows the file's lines
};

// The trigger list, slot 1 first.
constexpr std::array<TriggerFile, TRIGGER_SLOTS> kTriggerFiles{{
    {"2SEASON.ZMT", true},  // 1
    {"ARRAY.API", false},  // 2
    {"", false},  // 3
    {"SNOOP.ZMT", false},  // 4
    {"BREAK.ZMT", false},  // 5
    {"ENGINE.GO", true},  // 6
    {"ENGINE.ZMT", true},  // 7
    {"FORECONF.ZMT", true},  // 8
    {"ZMT2SIP.ZMT", true},  // 9
    {"COUNTRY.ZMT", true},  // 10
    {"STARTMOD.123", true},  // 11
    {"DELPHI.ZMT", true},  // 12
    {"NOMGMT.ZMT", false},  // 13
    {"CLASSIC.ZMT", true},  // 14
    {"MUTE.ZMT", false},  // 15
    {"SIMSIMP.ZMT", true},  // 16
    {"AR2.ZMT", false},  // 17
    {"MINUS.ZMT", true},  // 18
    {"SPARSE.ZMT", true},  // 19
    {"NOMOD.ZMT", false},  // 20
    {"PMML.ZMT", false},  // 21
    {"NOCSV.ZMT", false},  // 22
    {"INTRVENT.ZMT", false},  // 23
    {"DEADCUST.ZMT", true},  // 24
    {"CONSTRAN.ZMT", true},  // 25
    {"AGG.ZMT", false},  // 26
    {"PALONEX.ZMT", false},  // 27
    {"LOGICAL.ZMT", true},  // 28
    {"JUSTARMA.ZMT", false},  // 29
    {"", false},  // 30
    {"CONVERGE.ZMT", true},  // 31
    {"MININT.ZMT", true},  // 32
    {"NOARIMA.ZMT", true},  // 33
    {"NOSTEPDN.ZMT", false},  // 34
    {"LIMITVAL.ZMT", true},  // 35
    {"NOFIXDAY.ZMT", false},  // 36
    {"STEPDOWN.ZMT", true},  // 37
    {"NOHOLWEK.ZMT", false},  // 38
    {"POSITIVE.ZMT", false},  // 39
    {"STEPUPDE.ZMT", true},  // 40
    {"STEPUPST.ZMT", true},  // 41
    {"NOMONFRI.ZMT", true},  // 42
    {"MINCOUNT.ZMT", true},  // 43
    {"NUMBFORE.ZMT", true},  // 44
    {"INTERP.ZMT", false},  // 45
    {"PUL2STEP.ZMT", false},  // 46
    {"SAVEMOD.ZMT", false},  // 47
    {"RETFIXED.ZMT", false},  // 48
    {"BOX-COX.ZMT", true},  // 49
    {"USEMOD.ZMT", false},  // 50
    {"ADJUSTED.ZMT", false},  // 51
    {"NOTREND.ZMT", false},  // 52
    {"NOAUX.ZMT", false},  // 53
    {"SATSUN.ZMT", false},  // 54
    {"INTEGER.ZMT", false},  // 55
    {"ALLOWMOD.ZMT", false},  // 56
    {"ALLIN.ZMT", false},  // 57
    {"PUL2SPUL.ZMT", false},  // 58
    {"UCM.ZMT", true},  // 59
    {"MAXLAG.ZMT", true},  // 60
    {"NOPULADJ.ZMT", false},  // 61
    {"CHOWPCT.ZMT", true},  // 62
    {"LOGICAL1.ZMT", false},  // 63
    {"NOSEASAR.ZMT", false},  // 64
    {"NOWEEKLY.ZMT", false},  // 65
    {"MAXLEAD.ZMT", true},  // 66
    {"NOINTERM.ZMT", false},  // 67
    {"NOPULSE.ZMT", false},  // 68
    {"WEEKPCT.ZMT", true},  // 69
    {"CROSSCOR.ZMT", true},  // 70
    {"NOCAUSAL.ZMT", false},  // 71
    {"MAKEALLI.ZMT", false},  // 72
    {"NOLEAD.ZMT", false},  // 73
    {"COPSNOOP.ZMT", false},  // 74
    {"ROBUST.ZMT", false},  // 75
    {"INVERT.ZMT", false},  // 76
    {"BUCKET.ZMT", false},  // 77
    {"SETLEVEL.ZMT", true},  // 78
    {"SETTREND.ZMT", true},  // 79
    {"NOSIM.ZMT", false},  // 80
    {"MAKENOTR.ZMT", false},  // 81
    {"NOCONSTA.ZMT", false},  // 82
    {"MAKERFIL.ZMT", false},  // 83
    {"USEDUM11.ZMT", false},  // 84
    {"SIG.ZMT", false},  // 85
    {"ECM.ZMT", false},  // 86
    {"SEED.ZMT", true},  // 87
    {"RETAINED.ZMT", true},  // 88
    {"CURRENT.INP", false},  // 89
    {"USEACT.ZMT", false},  // 90
    {"", false},  // 91
    {"NOFIXED.ZMT", false},  // 92
    {"MODELNOP.ZMT", false},  // 93
    {"NOMONDUM.ZMT", false},  // 94
    {"NOHOLDUM.ZMT", false},  // 95
    {"REMAIN.ZMT", true},  // 96
    {"NOINT.ZMT", false},  // 97
    {"PARGROUP.ZMT", true},  // 98
    {"NOTSAY.ZMT", false},  // 99
    {"ELAST.ZMT", false},  // 100
    {"NOLEVEL.ZMT", false},  // 101
    {"NOPARCON.ZMT", false},  // 102
    {"NOVARCON.ZMT", false},  // 103
    {"USEDATE.ZMT", true},  // 104
    {"NODIF.ZMT", false},  // 105
    {"SAVELITE.ZMT", false},  // 106
    {"PVALHT.ZMT", true},  // 107
    {"MINSTEP.ZMT", true},  // 108
    {"POOL.ZMT", false},  // 109
    {"CLEANSED.ZMT", false},  // 110
    {"NOSEASP.ZMT", false},  // 111
    {"NODATE.ZMT", true},  // 112
    {"NOINTER.ZMT", false},  // 113
    {"EARLYOUT.ZMT", false},  // 114
    {"FORE-MON.ZMT", false},  // 115
    {"OSPRINAL.ZMT", true},  // 116
    {"NODAY.ZMT", false},  // 117
    {"OPTIMIZE.ZMT", false},  // 118
    {"NOB2MEAN.ZMT", true},  // 119
    {"MAXLEVEL.ZMT", true},  // 120
    {"SMOOTHY.ZMT", false},  // 121
    {"YESPLOT.ZMT", false},  // 122
    {"NODROP.ZMT", false},  // 123
    {"PROB.ZMT", true},  // 124
    {"NORULE.ZMT", false},  // 125
    {"LASTPULS.ZMT", false},  // 126
    {"NUMBINT.ZMT", true},  // 127
    {"ROLLING.ZMT", true},  // 128
    {"STEPNUMB.ZMT", true},  // 129
    {"USEWHOL.ZMT", false},  // 130
    {"", false},  // 131
    {"", false},  // 132
    {"", false},  // 133
    {"", false},  // 134
    {"", false},  // 135
    {"", false},  // 136
    {"", false},  // 137
    {"", false},  // 138
    {"USEARIMA.ZMT", false},  // 139
    {"MAKEX11.ZMT", false},  // 140
    {"NOINTEGR.ZMT", true},  // 141
    {"PARTWEEK.ZMT", true},  // 142
    {"DISABLES.ZMT", false},  // 143
    {"CORNER.ZMT", false},  // 144
    {"NODYN.ZMT", false},  // 145
    {"MAKENOTR.ZMT", false},  // 146
    {"WEEKINMO.ZMT", false},  // 147
    {"SIMFORE.ZMT", false},  // 148
    {"MAXDEL.ZMT", true},  // 149
    {"Qo_Ferstane", false},  // 150
}};

const TriggerFile& fileOf(int slot) { return kTriggerFiles[static_cast<std::size_t>(slot - 1)]; }
bool validSlot(int slot) { return slot >= 1 && slot <= TRIGGER_SLOTS; }

// Sets every slot from the files in the current folder and gives the slots
// found, in slot order. ZMTCOP leaves DISABLES.ZMT out.
std::vector<int> scan(bool withDisables) {
    // One look at the folder leaves only the few names it holds to test.
    std::vector<std::string> names;
    for (const TriggerFile& file : kTriggerFiles)
        if (!file.name.empty()) names.emplace_back(file.name);
    const std::vector<std::string> candidates = files::mayBePresent(names);
    std::vector<int> found;
    for (int k = 1; k <= TRIGGER_SLOTS; ++k) {
        TRG.ITRIGGER(static_cast<std::size_t>(k)) = 0;
        if (k == TRIG_DISABLES && !withDisables) continue;
        const std::string_view name = fileOf(k).name;
        if (name.empty() || std::find(candidates.begin(), candidates.end(), name) == candidates.end() ||
            !fileExists(name))
            continue;
        TRG.ITRIGGER(static_cast<std::size_t>(k)) = 1;
        found.push_back(k);
    }
    return found;
}

// These routines never fail the run: a file service that could not open a
// file has logged it, and the return code stays as the caller had it.
class KeepReturnCode {
public:
    KeepReturnCode() : kept_(IRETC) {}
    ~KeepReturnCode() { IRETC = kept_; }
    KeepReturnCode(const KeepReturnCode&) = delete;
    KeepReturnCode& operator=(const KeepReturnCode&) = delete;

private:
    int kept_;
};

bool echoedName(std::string_view name) {
    for (const TriggerFile& file : kTriggerFiles)
        if (!file.name.empty() && text::equalsNoCase(file.name, name)) return file.echoed;
    return false;
}

// ZMTA.RPT: for each name of ZMT.RPT a line "*name"; for a file whose content
// is echoed, a line "**", the 12-character name and the file's line count in
// columns 30-33, then the file's lines. MAXCOMBO.ZMT's assumed switches are
// appended to ZMT.RPT.
void writeEchoReport() {
    const int names = openPoolFile("ZMT.RPT");
    if (names == 0) return;
    const int echo = openPoolFile("ZMTA.RPT");
    if (echo == 0) {
        FILECL(names, 0, 99999);
        return;
    }
    std::string line;
    while (io::readLine(names, line)) {
        const std::string name = text::trimRight(line);
        io::writeLine(echo, "*" + name);
        if (!echoedName(name)) continue;
        int count = 0;
        GET(0, echo, name, count);
        std::string heading(35, ' ');
        text::putAt(heading, 1, "**");
        text::putAt(heading, 3, text::fixed(name, 12));
        text::putAt(heading, 30, fmt::write(FMTTAB.BN_I4, {count}));
        heading.resize(35, ' ');
        io::writeLine(echo, heading);
        GET(1, echo, name, count);
    }
    if (fileExists("MAXCOMBO.ZMT")) {
        const SwitchCombination assumed = maxComboSwitches(SER.SERNAM(static_cast<std::size_t>(std::max(1, SER.NSERIE))));
        if (assumed.noArima) io::writeLine(names, " NOARIMA.ZMT IS ASSUMED ");
        if (assumed.noFixed) io::writeLine(names, " NOFIXED.ZMT IS ASSUMED ");
        if (assumed.noPulse) io::writeLine(names, " NOPULSE.ZMT IS ASSUMED ");
        if (assumed.noDif) io::writeLine(names, " NODIF.ZMT IS ASSUMED ");
    }
    FILECL(names, 0, 99999);
    FILECL(echo, 0, 99999);
}

template <class T>
bool readFirstValue(std::string_view name, T& value) {
    if (!fileExists(name)) return false;
    const int unit = openPoolFile(name);
    if (unit == 0) return false;
    T read{};
    const bool ok = io::readList(unit, {&read}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 99999);
    if (ok) {
        value = read;
    } else {
        logLine(" NO VALUE READ FROM " + std::string(name));
    }
    return ok;
}

}  // namespace

std::string triggerFileName(int slot) {
    return text::fixed(validSlot(slot) ? fileOf(slot).name : std::string_view{}, 12);
}

bool triggerEchoed(int slot) { return validSlot(slot) && fileOf(slot).echoed; }

bool readTriggerValue(std::string_view name, int& value) { return readFirstValue(name, value); }
bool readTriggerValue(std::string_view name, double& value) { return readFirstValue(name, value); }

// TRIGGER: the switches of the run set-up. MAKENOTR.ZMT is copied to
// NOTREND.ZMT and a rolling run drops UCM.ZMT before the scan; ICTLFL records
// that the control file was there.
void TRIGGER() {
    Routine routine("TRIGGER");
    KeepReturnCode keep;
    COPY("MAKENOTR.ZMT", "NOTREND.ZMT");
    if (fileExists("ROLLING.ZMT")) IRIDA("UCM.ZMT");
    scan(true);
    applyDerivedRules(TriggerScan::Trigger);
    if (TRG.ITRIGGER(TRIG_ENGINE_ZMT) == 1) TRG.ICTLFL = 1;
}

// RPTZMT: the switches in force for the modelling; ZMT.RPT lists the trigger
// files present, ZMTA.RPT echoes them.
void RPTZMT() {
    Routine routine("RPTZMT");
    KeepReturnCode keep;
    // Both reports start empty: an open alone would leave an earlier pass's lines.
    IRIDA("ZMT.RPT");
    IRIDA("ZMTA.RPT");
    const int report = openPoolFile("ZMT.RPT");
    for (int slot : scan(true))
        if (report != 0) io::writeLine(report, triggerFileName(slot));
    applyDerivedRules(TriggerScan::Report);
    if (report != 0) FILECL(report, 0, 99999);
    if (fileExists("ZMT.RPT")) writeEchoReport();
}

// ZMTCOP: copies the trigger files of the current folder into the run folder
// (the first nfolder characters of `folder`), replacing those there, and sets
// the switches from the current folder. Each target goes to the run log.
void ZMTCOP(std::string_view folder, int nfolder) {
    Routine routine("ZMTCOP");
    KeepReturnCode keep;
    const std::string base(folder.substr(0, static_cast<std::size_t>(std::clamp<int>(nfolder, 0, static_cast<int>(folder.size())))));
    std::vector<int> found = scan(false);
    // No folder is no target: "/" alone would be the root of the file system.
    if (base.empty()) found.clear();
    for (int slot : found) {
        const std::string name = text::trimRight(fileOf(slot).name);
        const std::string target = base + "/" + name;
        const int length = static_cast<int>(name.size());
        logLine(target);
        logLine(fmt::listWrite({static_cast<int>(base.size()) + length + 1, length}));
        COPY(name, target);
    }
    applyDerivedRules(TriggerScan::Copy);
}

}  // namespace tamberly
