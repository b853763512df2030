// Trigger switches: the presence of a named file in the run folder switches
// an engine behaviour, tested by its slot number.
//
// The list of 150 names is fixed; a scan sets slot k when the k-th file
// exists, then derived rules switch further slots on and off. TRIGGER builds
// the switches on the first pass of a call, RPTZMT at every pass (with the
// reports ZMT.RPT and ZMTA.RPT), ZMTCOP before the entry moves into the run
// folder (copying the trigger files there).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int TRIGGER_SLOTS = 150;
constexpr int FMON_MAX = 600;  // values of the forecast-month table, one per forecast period at most

struct TriggerArea {
    Array1<int, TRIGGER_SLOTS> ITRIGGER;  // 1 when the slot's trigger file is in force
    int ICTLFL = 0;                       // 1 when ENGINE.ZMT was present at TRIGGER's scan
    int ISNOOP = 0;                       // 1 while SNOOP.ZMT is in force
    int NFMON = 0;                        // values in FMONV
    Array1<double, FMON_MAX> FMONV;       // forecast-month table read from FORE-MON.ZMT
};

extern TriggerArea TRG;

// Slots of the trigger list. Slots 3, 30, 91 and 131-138 name no file.
constexpr int TRIG_2SEASON = 1;
constexpr int TRIG_ARRAY_API = 2;   // ARRAY.API: the array file of array mode
constexpr int TRIG_SNOOP = 4;
constexpr int TRIG_BREAK = 5;
constexpr int TRIG_ENGINE_GO = 6;   // ENGINE.GO: the rules of the run
constexpr int TRIG_ENGINE_ZMT = 7;  // ENGINE.ZMT: the control file
constexpr int TRIG_FORECONF = 8;
constexpr int TRIG_ZMT2SIP = 9;
constexpr int TRIG_COUNTRY = 10;
constexpr int TRIG_STARTMOD = 11;   // STARTMOD.123: the starting model
constexpr int TRIG_DELPHI = 12;
constexpr int TRIG_NOMGMT = 13;
constexpr int TRIG_CLASSIC = 14;
constexpr int TRIG_MUTE = 15;
constexpr int TRIG_SIMSIMP = 16;
constexpr int TRIG_AR2 = 17;
constexpr int TRIG_MINUS = 18;
constexpr int TRIG_SPARSE = 19;
constexpr int TRIG_NOMOD = 20;
constexpr int TRIG_PMML = 21;
constexpr int TRIG_NOCSV = 22;
constexpr int TRIG_INTRVENT = 23;
constexpr int TRIG_DEADCUST = 24;
constexpr int TRIG_CONSTRAN = 25;
constexpr int TRIG_AGG = 26;
constexpr int TRIG_PALONEX = 27;
constexpr int TRIG_LOGICAL = 28;
constexpr int TRIG_JUSTARMA = 29;
constexpr int TRIG_CONVERGE = 31;
constexpr int TRIG_MININT = 32;
constexpr int TRIG_NOARIMA = 33;
constexpr int TRIG_NOSTEPDN = 34;
constexpr int TRIG_LIMITVAL = 35;
constexpr int TRIG_NOFIXDAY = 36;
constexpr int TRIG_STEPDOWN = 37;
constexpr int TRIG_NOHOLWEK = 38;
constexpr int TRIG_POSITIVE = 39;
constexpr int TRIG_STEPUPDE = 40;
constexpr int TRIG_STEPUPST = 41;
constexpr int TRIG_NOMONFRI = 42;
constexpr int TRIG_MINCOUNT = 43;
constexpr int TRIG_NUMBFORE = 44;
constexpr int TRIG_INTERP = 45;
constexpr int TRIG_PUL2STEP = 46;
constexpr int TRIG_SAVEMOD = 47;
constexpr int TRIG_RETFIXED = 48;
constexpr int TRIG_BOX_COX = 49;
constexpr int TRIG_USEMOD = 50;
constexpr int TRIG_ADJUSTED = 51;
constexpr int TRIG_NOTREND = 52;
constexpr int TRIG_NOAUX = 53;
constexpr int TRIG_SATSUN = 54;
constexpr int TRIG_INTEGER = 55;
constexpr int TRIG_ALLOWMOD = 56;
constexpr int TRIG_ALLIN = 57;
constexpr int TRIG_PUL2SPUL = 58;
constexpr int TRIG_UCM = 59;
constexpr int TRIG_MAXLAG = 60;
constexpr int TRIG_NOPULADJ = 61;
constexpr int TRIG_CHOWPCT = 62;
constexpr int TRIG_LOGICAL1 = 63;
constexpr int TRIG_NOSEASAR = 64;
constexpr int TRIG_NOWEEKLY = 65;
constexpr int TRIG_MAXLEAD = 66;
constexpr int TRIG_NOINTERM = 67;
constexpr int TRIG_NOPULSE = 68;
constexpr int TRIG_WEEKPCT = 69;
constexpr int TRIG_CROSSCOR = 70;
constexpr int TRIG_NOCAUSAL = 71;
constexpr int TRIG_MAKEALLI = 72;
constexpr int TRIG_NOLEAD = 73;
constexpr int TRIG_COPSNOOP = 74;
constexpr int TRIG_ROBUST = 75;
constexpr int TRIG_INVERT = 76;
constexpr int TRIG_BUCKET = 77;
constexpr int TRIG_SETLEVEL = 78;
constexpr int TRIG_SETTREND = 79;
constexpr int TRIG_NOSIM = 80;
constexpr int TRIG_MAKENOTR = 81;   // MAKENOTR.ZMT: MAKENOTR.ZMT, a second slot of the same name (always equal to TRIG_MAKENOTR after a scan)
constexpr int TRIG_NOCONSTA = 82;
constexpr int TRIG_MAKERFIL = 83;
constexpr int TRIG_USEDUM11 = 84;
constexpr int TRIG_SIG = 85;
constexpr int TRIG_ECM = 86;
constexpr int TRIG_SEED = 87;
constexpr int TRIG_RETAINED = 88;
constexpr int TRIG_CURRENT_INP = 89;// CURRENT.INP: the current input file
constexpr int TRIG_USEACT = 90;
constexpr int TRIG_NOFIXED = 92;
constexpr int TRIG_MODELNOP = 93;
constexpr int TRIG_NOMONDUM = 94;
constexpr int TRIG_NOHOLDUM = 95;
constexpr int TRIG_REMAIN = 96;
constexpr int TRIG_NOINT = 97;
constexpr int TRIG_PARGROUP = 98;
constexpr int TRIG_NOTSAY = 99;
constexpr int TRIG_ELAST = 100;
constexpr int TRIG_NOLEVEL = 101;
constexpr int TRIG_NOPARCON = 102;
constexpr int TRIG_NOVARCON = 103;
constexpr int TRIG_USEDATE = 104;
constexpr int TRIG_NODIF = 105;
constexpr int TRIG_SAVELITE = 106;
constexpr int TRIG_PVALHT = 107;
constexpr int TRIG_MINSTEP = 108;
constexpr int TRIG_POOL = 109;
constexpr int TRIG_CLEANSED = 110;
constexpr int TRIG_NOSEASP = 111;
constexpr int TRIG_NODATE = 112;
constexpr int TRIG_NOINTER = 113;
constexpr int TRIG_EARLYOUT = 114;
constexpr int TRIG_FORE_MON = 115;
constexpr int TRIG_OSPRINAL = 116;
constexpr int TRIG_NODAY = 117;
constexpr int TRIG_OPTIMIZE = 118;
constexpr int TRIG_NOB2MEAN = 119;
constexpr int TRIG_MAXLEVEL = 120;
constexpr int TRIG_SMOOTHY = 121;
constexpr int TRIG_YESPLOT = 122;
constexpr int TRIG_NODROP = 123;
constexpr int TRIG_PROB = 124;
constexpr int TRIG_NORULE = 125;
constexpr int TRIG_LASTPULS = 126;
constexpr int TRIG_NUMBINT = 127;
constexpr int TRIG_ROLLING = 128;
constexpr int TRIG_STEPNUMB = 129;
constexpr int TRIG_USEWHOL = 130;
constexpr int TRIG_USEARIMA = 139;
constexpr int TRIG_MAKEX11 = 140;
constexpr int TRIG_NOINTEGR = 141;
constexpr int TRIG_PARTWEEK = 142;
constexpr int TRIG_DISABLES = 143;
constexpr int TRIG_CORNER = 144;
constexpr int TRIG_NODYN = 145;
constexpr int TRIG_MAKENOTR2 = 146; // MAKENOTR.ZMT again: equal to TRIG_MAKENOTR after every scan
constexpr int TRIG_WEEKINMO = 147;
constexpr int TRIG_SIMFORE = 148;
constexpr int TRIG_MAXDEL = 149;
constexpr int TRIG_QO_FERSTANE = 150;// Qo_Ferstane: a bare name

// The file name of slot k, 12 characters blank-padded; blank for a slot the
// list does not name or a k outside 1..150.
std::string triggerFileName(int slot);

// True when ZMTA.RPT echoes the content of slot k's file.
bool triggerEchoed(int slot);

// The switches for the run set-up and ICTLFL, from the current folder.
void TRIGGER();

// The switches in force for the modelling, from the current folder, and the
// reports ZMT.RPT and ZMTA.RPT of the trigger files in effect.
void RPTZMT();

// Copies every trigger file of the current folder (DISABLES.ZMT aside) into
// the run folder, the first nfolder characters of `folder`, and sets the
// switches from the current folder.
void ZMTCOP(std::string_view folder, int nfolder);

// Which routine applies the derived rules: they differ a little.
enum class TriggerScan { Trigger, Report, Copy };

// The derived rules after a scan, in their fixed order.
void applyDerivedRules(TriggerScan caller);

// The first free-form value of a value-carrying trigger file. False, with the
// value unchanged, when the file is missing or holds no number there.
bool readTriggerValue(std::string_view name, int& value);
bool readTriggerValue(std::string_view name, double& value);

// The switches MAXCOMBO.ZMT assumes, from the eighth character of the output
// series' name ("A" is combination 1, "P" 16).
struct SwitchCombination {
    bool noArima = false;
    bool noFixed = false;
    bool noPulse = false;
    bool noDif = false;
};
SwitchCombination maxComboSwitches(std::string_view outputName);

// With MAXCOMBO.ZMT present: deletes NOFIXED.ZMT, NOARIMA.ZMT, NOPULSE.ZMT
// and NODIF.ZMT, then switches on the slots of the combination of the output
// series named `outputName` (the argument dump applies it before the series
// table holds the names), with the pulse and differencing options that go
// with them.
void applyMaxCombo(std::string_view outputName);

}  // namespace tamberly
