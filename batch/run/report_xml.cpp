/*
 * Holds the wording of return codes in two built-in tables, writes them as report.xml into a given
 * folder and looks single codes up in that file. The lookup reads the file and not the tables, so
 * a text edited on disk is the one returned. Writer and reader share one layout: a root, the
 * engine's section first, the problem-set section second, one element per code. The usability
 * check runs the same lookup and remembers the last file state that passed. Folder arguments are
 * joined to the file name as they stand, so they must end in a separator.
 */
#include "batch/run/report_xml.h"

#include <sys/stat.h>

#include <QFile>
#include <QXmlStreamReader>
#include <mutex>

#include "common/foundation/whole_file.h"

namespace batchrun {
namespace {

// One row of a code table. The text reaches the file byte for byte, and the file carries no XML
// declaration, so a parser takes it as UTF-8; a text outside ASCII would have to be stored in that
// encoding.
struct CodeText {
    int code;
    const char* text;
};

// The batch program's own wording of the engine's return codes.
const CodeText kEngineCodes[] = {
    {1, "A stop in BJUID; please report this error to ZMT."},
    {3, "A stop in BJEST; please report this error to ZMT"},
    {5, "A stop in BETAIN; please report this error to ZMT."},
    {6, "MAXNP exceeded in EXPM1; please report this error to ZMT."},
    {9, "A stop in BJFOR; please report this error to ZMT."},
    {12, "IDLOOP greater than 3; please report this error to ZMT."},
    {15, "MAXRWS exceeded in BJEST; please report this error to ZMT."},
    {20, "In ESTNLS ( HUGE ERROR SOS ); please report this error to ZMT."},
    {21, "User terminated the process."},
    {25, "In RMMATI; please report this error to ZMT."},
    {28, "Consider scaling your data."},
    {29, "Model is over-parameterized. Reduse number of input series."},
    {31, "In the Z-value matrix; please report this error to ZMT"},
    {32, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {36, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {37, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {52, "EXCEEDS MAXRWS IN BJMAIN (BJTFID) REPORT THIS ERROR TO ZMT"},
    {53, "EXCEEDS MAXRWS IN BJMAIN (BJUID) REPORT THIS ERROR TO ZMT"},
    {54, "EXCEEDS MAXRWS IN BJMAIN (BJDC) REPORT THIS ERROR TO ZMT"},
    {55, "EXCEEDS MAXRWS IN BJMAIN (BJAID) REPORT THIS ERROR TO ZMT"},
    {57, "EXCEEDS MAXRWS IN BJMAIN (BJSIM) REPORT THIS ERROR TO ZMT"},
    {62, "EXCEEDS MAXIWS IN BJMAIN (BJTFID) REPORT THIS ERROR TO ZMT"},
    {63, "EXCEEDS MAXIWS IN BJMAIN (BJUID) REPORT THIS ERROR TO ZMT"},
    {64, "EXCEEDS MAXIWS IN BJMAIN (BJDC) REPORT THIS ERROR TO ZMT"},
    {65, "EXCEEDS MAXIWS IN BJMAIN (BJAID) REPORT THIS ERROR TO ZMT"},
    {66, "TOTAL NUMBER OF PARAMETERS (MAXTNP) EXCEEDED REPORT THIS ERROR TO ZMT"},
    {67, "IN MSFILT REPORT THIS ERROR TO ZMT"},
    {81, "THE INITIAL MODEL SUGGESTED BY THE USER COULD NOT BE USED REPORT THIS ERROR TO ZMT"},
    {1005, "THE FILE FAST.DAT INDICATES 0 OBSERVATIONS."},
    {1006, " THE FILE FAST.DAT INDICATES 0 SERIES."},
    {1007, " FILE FAST.DAT INDICATES THAT PERIODICITY IS INVALID."},
    {1008, "  FIRST YEAR IS LESS THAN 2001"},
    {1009, " FAST.DAT INDICATES THAT THE FIRST YEAR EXCEEDS LIMITS."},
    {1010, " NUMBER OF OBSERVATIONS EXCEEDS MAXIMUM ALLOWED"},
    {1014, " THE FILE FAST.DAT HAS TOO FEW SERIES NAMES."},
    {1015, " THE FILE FAST.DAT HAS TOO FEW OBSERVATIONS."},
    {1033, " THE CAUSE SERIES COULD NOT BE READ."},
    {1035, " A PROBLEM WAS ENCOUNTERED IN PREPARING FOR SIMULATION."},
    {1036, " FAST.DAT DOES NOT EXIST"},
    {1051, " NUMBER OF SERIES EXCEEDS MAXIMUM ALLOWED"},
    {1054, " NON-NUL REF FOR FUTURE VALUES FOR CAUSE SERIES IS EXPCTED (A)ADVIS ZMT"},
    {1055, " CAUSE SERIES FILE DOES NOT EXIST REPORT THIS ERROR TO ZMT"},
    {1056, " NON-NUL REF FOR FUTURE VALUES FOR CAUSE SERIES IS EXPCTED (B) ADVISE ZMT"},
    {1058, " FAILED CALLED TO DETCHK AT 1 REPORT THIS TO ZMT"},
    {1061, " FAILED CALLED TO DETCHK AT 2 REPORT THIS TO ZMT"},
    {1070, " THE FILE  FAST.DAT  IS MALFORMED. ISERCB:DEL FILE AND REBOOT SYS ADVISE ZMT"},
    {1073, " FAST.DAT DOES NOT EXIST."},
    {1074, " QUICKF.MOD DOES NOT EXIST."},
    {1079, " THE NUMBER OF OBSERVATIONS IS TOO SMALL FOR THE SIMULATION."},
    {2002, " ERR READ ENGINE.ZMT  USE ROBUST AUTOCORRELATION FUNCTION ADVISE ZMT"},
    {2015, " ERR READ ENGINE.ZMT  MAXIMUM LEAD FOR SERIES NAMED MOVE+ ADVISE ZMT"},
    {2018, " ERR READ ENGINE.ZMT  USE DIFFERENCE FACTORS FROM ARIMA IN TF MODEL ADVISE ZMT"},
    {2020, " ERR READ ENGINE.ZMT  ENABLE MODEL ESTIMATION ADVISE ZMT"},
    {2024, " ERR READ ENGINE.ZMT  % CHANGE IN ERROR SUM OF SQUARES ADVISE ZMT"},
    {2025, " ERR READ ENGINE.ZMT  % CHANGE IN THE PARAMETER VALUES ADVISE ZMT"},
    {2026, " ERR READ ENGINE.ZMT  MAXIMUM # OF ITERATIONS ADVISE ZMT"},
    {2027, " ERR READ ENGINE.ZMT  NECESSITY TEST: ADVISE ZMT"},
    {2028, " ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR NECESSITY ADVISE ZMT"},
    {2029, " ERR READ ENGINE.ZMT  CONSTRAIN  CAUSAL COEFFICIENTS  IN MODEL ADVISE ZMT"},
    {2030, " ERR READ ENGINE.ZMT  SUFFICIENCY (STOCHASTIC STRUCTURE ) : ADVISE ZMT"},
    {2031, " ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR SUFFICIENCY (SS) ADVISE ZMT"},
    {2035, " ERR READ ENGINE.ZMT  SUFFICIENCY (DETERMINISTIC STRUCTURE ) : ADVISE ZMT"},
    {2037, " ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR SUFFICIENCY (DS) ADVISE ZMT"},
    {2038, " ERR READ ENGINE.ZMT  MAXIMUM NUM OF OUTLIERS TO BE IDENTIFIED ADVISE ZMT"},
    {2039, " ERR READ ENGINE.ZMT  INCLUDE PULSE VARIABLES ADVISE ZMT"},
    {2041, " ERR READ ENGINE.ZMT  INCLUDE STEP VARIABLES ADVISE ZMT"},
    {2042, " ERR READ ENGINE.ZMT  MINIMUM NUMBER OF OBSERVATIONS IN GROUP ADVISE ZMT"},
    {2043, " ERR READ ENGINE.ZMT  INCLUDE SEASONAL PULSE VARIABLES ADVISE ZMT"},
    {2044, " ERR READ ENGINE.ZMT  INCLUDE LOCAL TRENDS ADVISE ZMT"},
    {2047, " ERR READ ENGINE.ZMT  ENABLE AUTO FIXUP FOR FIXED EFFECTS ADVISE ZMT"},
    {2050, " ERR READ ENGINE.ZMT  NUMBER OF LAMBDA VAL TO EVALUATE IN EST ADVISE ZMT"},
    {2051, " ERR READ ENGINE.ZMT  LAMBDA VALUES TO EVALUATE (4F4.0) ADVISE ZMT"},
    {2052, " ERR READ ENGINE.ZMT  LAMBDA VALUES TO EVALUATE (4F4.0) ADVISE ZMT"},
    {2053, " ERR READ ENGINE.ZMT  DISCRETE CHANGE TEST FOR VARIANCE ADVISE ZMT"},
    {2054, " ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR VARIANCE TEST ADVISE ZMT"},
    {2055, " ERR READ ENGINE.ZMT  MINIMUM NUMBER OF RESIDUALS TO POOL ADVISE ZMT"},
    {2056, " ERR READ ENGINE.ZMT  CONSTANCY OF PARAMETERS: ADVISE ZMT"},
    {2057, " ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR CONSTANCY TEST ADVISE ZMT"},
    {2058, " ERR READ ENGINE.ZMT  ENABLE MODEL FORECASTING ADVISE ZMT"},
    {2060, " ERR READ ENGINE.ZMT  # OF FORECAST VALUES TO COMPUTE ADVISE ZMT"},
    {2061, " ERR READ ENGINE.ZMT  CONFIDENCE LIMIT FOR THE FORECASTS (%) ADVISE ZMT"},
    {2062, " ERR READ ENGINE.ZMT  CONVERT THE FORECASTS TO POSITIVE VALUES ADVISE ZMT"},
    {2063, " ERR READ ENGINE.ZMT  CONVERT THE FORECAST VALUES TO INTEGERS ADVISE ZMT"},
    {2064, " ERR READ ENGINE.ZMT  CONVERT PULSE AT LAST OBSERVATION TO STEP ADVISE ZMT"},
    {2065, " ERR READ ENGINE.ZMT  CONVERT PULSE TO SEASONAL PULSE (SAVE LAST OBS) ADVISE ZMT"},
    {2066, " ERR READ ENGINE.ZMT  SIMULATION ENABLED (0=NO 1=YES) ADVISE ZMT"},
    {2067, " ERR READ ENGINE.ZMT  VARIANCE OF THE NOISE SERIES ADVISE ZMT"},
    {2068, " ERR READ ENGINE.ZMT  SEED VALUE TO START ( 0 FOR CLOCK ) ADVISE ZMT"},
    {2098, " ERR READ ENGINE.ZMT  OPTION OF LINE 98 ADVISE ZMT"},
    {2099, " ERR READ ENGINE.ZMT  OPTION OF LINE 99 ADVISE ZMT"},
    {2103, " ERR READ ENGINE.ZMT  POOLED ANALYSIS REQUIRES A USER SPECIFIED MODEL ADVISE ZMT"},
    {2104, " ERR READ ENGINE.ZMT  OPTION OF LINE 104 ADVISE ZMT"},
    {2112, " ERR READ ENGINE.ZMT  STORE  MODEL FORM (YES/NO) ADVISE ZMT"},
    {2121, " ERR READ ENGINE.ZMT   PRINT EXCEPTION REPORT"},
    {2127, " THE ENGINE STOPPED ON CONDITION 2127; SEE THE DETAILS REPORT"},
    {2128, " ERROR CLOSING OPENTEST.ZMT"},
    {2143, " LOGARITHMIC TRANSFORMATION DID NOT HELP IN TOURNAMENT"},
    {2147, " PROBLEM B"},
    {2148, " PROBLEM C"},
    {2149, " TEMP ERROR CODE TO ALLOW ME TO EXIT CLEANLY . I RESET THIS TO 0"},
    {2151, " WHEN SPECIFYING FUTURE VALUES DATAYOU.123 MUST EXIST"},
    {2155, " VELTRIX HAS IDENTIFIED A LINEAR REDUNDANCY. DELETE REDUNDANT VARIABLES."},
    {2157, " PROBLEM WITH FAST.DAT"},
    {2159, " PROBLEMS WITH TIME TREND MODEL. REQUIRES THAT USER PREPARE NONCAUSAL."},
    {2162, " SPARSE ANALYSIS PROBLEM."},
    {2163, " PROBLEMS WITH SEASONAL TIME TREND MODEL. NOT VALID FOR THIS SEASONALITY."},
    {2164, " PROBLEMS WITH OLS OR OLSP MODEL. REQUIRES CAUSAL VARIABLES."},
    {2174, " THE ENGINE STOPPED ON CONDITION 2174; SEE THE DETAILS REPORT"},
    {2177, " PROBLEMS WITH DATAYOU.123 (A)"},
    {2180, " ARRAY.API HAS INCORRECT # OF OBSERVATIONS."},
    {2181, " ARRAY.API HAS INCORRECT # OF FUTURE VALUES."},
    {2182, " ARRAY.API HAS INCORRECT # OF RETAINED VALUES OR FUTURE VALUES."},
    {2186, " THE ENGINE STOPPED ON CONDITION 2186; SEE THE DETAILS REPORT"},
    {2189, " THE ENGINE STOPPED ON CONDITION 2189; SEE THE DETAILS REPORT"},
    {2190, " STARTMOD.123 MALFORMED           ."},
    {2191, " DATAPROP (6) IS NOT CORRECT. FUTURE VALUES FOR INPUT SERIES ARE NEEDED."},
    {2192, " DATAPROP(6)=(8)LESS THAN>(7)"},
    {2193, " THE NUMBER OF RETAINED VALUES CAN NOT EXCEED 52. PLEASE RESET"},
    {2195, " AUTO-ARIMA NOT ALLOWED FOR CAUSAL."},
    {2196, " THE ENGINE STOPPED ON CONDITION 2196; SEE THE DETAILS REPORT"},
    {2199, " MODEL REUSE IS NOT COMPATIBLE      WITH RETAINED DATA."},
    {2201, " THE ENGINE STOPPED ON CONDITION 2201; SEE THE DETAILS REPORT"},
    {2208, " THE ENGINE STOPPED ON CONDITION 2208; SEE THE DETAILS REPORT"},
    {2209, " THE ENGINE STOPPED ON CONDITION 2209; SEE THE DETAILS REPORT"},
    {2210, " PROBLEM WITH DEGREES OF FREEDOM    SIMPLIFY MODEL"},
    {2211, " THE ENGINE STOPPED ON CONDITION 2211; SEE THE DETAILS REPORT"},
    {2214, " STARTING MODEL REQUIRES AN ENGINE.ZMT FILE."},
    {2217, " PROBLEMS WITH A SERIES NAME"},
    {2218, " PROBLEMS WITH DATAYOU.123 (B)"},
    {2219, " OUTPUT SERIES MUST BE TYPE 0"},
    {2220, " DATAPROP(6) EXCEEDS (7)=(8)"},
    {2221, " MAX DIFFERENCING HAS BEEN VIOLATED"},
    {2222, " THE ENGINE STOPPED ON CONDITION 2222; SEE THE DETAILS REPORT"},
    {2223, " THE ENGINE STOPPED ON CONDITION 2223; SEE THE DETAILS REPORT"},
    {2224, " UNABLE TO PURGE AN UNNEEDED SERIES"},
    {2225, " ROSETTA.ZMT"},
    {2226, " MODEL DOES NOT MATCH THE DATA"},
    {2228, " THE ENGINE STOPPED ON CONDITION 2228; SEE THE DETAILS REPORT"},
    // The codes of this engine's own checks.
    {2229, "A file of the run could not be written or closed (the disk may be full); the results of this file are incomplete."},
    {2973, "The stored light model is beyond its limits or the caller's arrays."},
    {2991, "A series value is not a number (NaN or infinite)."},
    {2992, "A count among the data properties is negative."},
    {2993, "The run folder could not be entered."},
    {2994, "The final model has more usable residuals than observations."},
    {2995, "The final residuals are not those of the final model's coefficients."},
    {2996, "The run folder is in use by another run. Wait until that run has ended, or run this project in another folder."},
    {2997, "The run folder named in SPATH.TXT is longer than 64 characters."},
    {2998, "The run folder may not be written: it is read-only, or on a read-only disk."},
};

// Wording for the codes of the problem-set file. `reportCodeText` searches this section for codes
// above 4999 and the engine's section for all others, so a row added here with a lower code would
// be written to the file but not found by a lookup.
const CodeText kAscCodes[] = {
    {5000, "ASC file not found!"},
    {5001, "The total size of your .asc file does not agree with the anticipated size based on the individual DataProp()s;DataNames; Datatypes and the fixed number of objectives;3. You must determine if the problem lies in the values supplied or the DataProp()s and correct your .asc file accordingly."},
    {5002, "Invalid value given for the model form (objective #1; line 1 in ASC file).  Valid values are: 0-15;51-52;97-99;199;and 200.  Please correct this before running again."},
    {5003, "Invalid value given for conditions to be used (objective #2; line 2 in ASC file).  Valid values are 0.  Please correct this before running again."},
    {5004, "Invalid value given for level of verbosity (objective #3; line 3 in ASC file).  Valid values are 0 .  If this space contains a 9 or 13; it will automatically be changed to a 0.  Please correct this before running again."},
    {5005, "Non-numerical value given for the number of series in ASC file (line 4 in ASC file).  Please correct this before running again."},
    {5006, "Invalid value given for the number of series in ASC file (line 4 in ASC file).  The maximum number of series is 150; and the minimum is 1.  Please correct this before running again."},
    {5007, "Non-numerical value given for the seasonality (line 5 in ASC file).  Please correct this before running again."},
    {5008, "Invalid value given for the seasonality (line 5 in ASC file).  The maximum value is 200; and the minimum is 1.  Please correct this before running again."},
    {5009, "Invalid value given for \"beginning; Year\" (line 6 in ASC file).  Valid values are 1 to 9999.  Please correct this before running again."},
    {5010, "Non-numerical number given for \"beginning; period\" (line 7 in ASC file).  Please correct this before running again."},
    {5011, "Invalid value given for \"beginning; period\" (line 7 in ASC file).  The given number is below 0.  This number should be above (but not including) 0.  This number can also be 0; if the given seasonality (line 5) is 1.  Please correct this before running again."},
    {5012, "Invalid value given for \"beginning; period\" (line 7 in ASC file).  When seasonality >1; the range is from 1 to seasonality (line 5).  Please correct this before running again."},
    {5013, "Non-numerical value given for number of observations (line 8 in ASC file).  Please correct this before running again."},
    {5014, "Invalid value given for number of observations (line 8 in ASC file). The range is from 1 to 10000. Please change this to the correct value before running again."},
    {5015, "Non-numerical value given for number of future values (line 9 in ASC file).  Please correct this before running again."},
    {5016, "Invalid value given for number of future values (line 9 in ASC file).  The range is from 0 and 600.  Please change this to the correct value before running again."},
    {5017, "Non-numerical value given for number of retained values (line 10 in ASC file).  Please correct this before running again."},
    {5018, "Invalid value given for number of retained values (line 10 in ASC file).  Your number of observations is greater than or equal to 52; so this value must be between (and including) 0 and 52.  Please change this to the correct value before running again."},
    {5019, "Invalid value given for number of retained values (line 10 in ASC file).  Your number of observations is less than 52; so this value must be between (and including) 0 and your number of observations - 1.  Please change this to the correct value before running again."},
    {5020, "Non-numerical value given for number of forecasts (line 11 in ASC file).  Please correct this before running again."},
    {5021, "Invalid value given for number of forecasts (line 11 in ASC file).  Please change this the correct value(the range is 0 and 600) before running again."},
    {5022, "The given output series name (the last series name given in the file) contains too many letters/symbols.  The limit is 14.  Please shorten the name before running again."},
    {5023, "One or more of the given input series names contains too many letters/symbols.  The limit is 22.  Please shorten the name(s) before running again."},
    {5024, "One or more of the given data names contains invalid letters or symbols.  Data names may not contain any spaces(\" \"); periods(\".\"); exclamation points(\"!\"); backquotes(\"`\"); brackets(\"[\"; \"]\"); wild card characters such as \"*\" and \"?\"; or control characters.  Please correct this before running again."},
    {5025, "Invalid value found in one of the data types in the ASC file.  Please correct this; so that all listed data types are between (and including) 0-3 before running again."},
};

// Turns one row into one line of the file: the row with code 21 becomes an error element whose
// code attribute is 21 and whose content is the text. Nothing is escaped, so a text must not hold
// an ampersand or a less-than sign; either would make the whole file unreadable to the parser.
// Quotes and greater-than signs, which some rows have, are allowed in element content.
QByteArray element(const CodeText& c) {
    return "<error code=\"" + QByteArray::number(c.code) + "\">" + QByteArray(c.text) + "</error>\r\n";
}

}  // namespace

// Builds the whole file in memory, in table order. The engine's section has to come first and the
// problem-set section second, because the reader tells them apart by position and does not look at
// their names.
QByteArray reportXmlContent() {
    QByteArray out = "<report>\r\n<engine>\r\n";
    for (const CodeText& c : kEngineCodes) out += element(c);
    // From here on the reader counts section 2. Another element put between the two sections at
    // this level would shift that count, and the codes from 5000 up would no longer be found.
    out += "</engine>\r\n<asc>\r\n";
    for (const CodeText& c : kAscCodes) out += element(c);
    out += "</asc>\r\n</report>\r\n";
    return out;
}

// The content comes from the tables at each call, so edits made to an existing report.xml are gone
// after a successful write. False comes back with the reason in `error`. The state remembered by
// `reportXmlUsable` needs no reset here, since it is compared with the file's present state at
// each check.
bool writeReportXml(const QString& folder, QString& error) {
    // Written whole and then renamed, so a failed write never leaves half a
    // table in use; the first file of a run does not wait for the disk.
    return writeWholeFile(folder + QStringLiteral("report.xml"), reportXmlContent(), Durability::Unforced, error);
}

// Three outcomes have to be kept apart. No value means that the file could not be opened or
// parsed, with the reason in `error`; an empty text means that the file is well formed but gave no
// text for the code; anything else is the wording. `error` may be null, and is cleared when the
// file was read to its end without an error.
std::optional<QString> reportCodeText(const QString& folder, int code, QString* error) {
    QFile file(folder + QStringLiteral("report.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    // Counts the elements directly under the root, whatever they are called. It stays 0 until the
    // first of them opens, so nothing can match before that.
    int section = 0;  // 1 the engine's codes, 2 the problem-set file codes
    // The border lies between 4999 and 5000: code 2998 is looked for in section 1, code 5000 in
    // section 2. A code beyond both tables, such as 6000, still picks a section and ends as an
    // empty text.
    const int wanted = code > 4999 ? 2 : 1;
    std::optional<QString> found;
    // Number of elements open at the moment: 1 inside the root, 2 inside a section, 3 inside a
    // code's element. It must return to the same level after each element, or later sections and
    // codes would be taken for something else.
    int depth = 0;
    // The loop does not stop at a match. It reads on to the end so that damage further down, such
    // as a file cut short, is still reported. A parse error also makes `atEnd` true, so a
    // malformed file ends the loop as well.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // For code 5001 the engine's section opens at depth 2 and makes this 1, its elements
            // go to depth 3 and back, and the next section makes it 2. There the second element
            // matches.
            if (depth == 2) ++section;
            // With a code listed twice in its section the first entry wins, as `found` is then
            // already set. A code attribute that is absent or not a number reads as 0, which
            // equals none of the codes in the tables.
            if (depth == 3 && section == wanted && !found && xml.attributes().value(QStringLiteral("code")).toInt() == code) {
                found = xml.readElementText();
                // `readElementText` has already consumed the end tag of this element, so the
                // branch below will not see it. Without this step the depth would stay one too
                // high, and a section that follows would be missed.
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Checked before `found` is used: a text that was read ahead of the damage is dropped, and the
    // caller gets the parser's message instead. An empty file also ends here.
    if (xml.hasError()) {
        if (error) *error = xml.errorString();
        return std::nullopt;
    }
    if (error) error->clear();
    // A code that is not listed gives an empty text and not an empty optional, which is kept for a
    // file that cannot be read. `reportXmlUsable` relies on this difference.
    return found ? found : std::optional<QString>(QString());
}

namespace {

// What identifies one state of a file: a file found usable is not parsed
// again after every engine run of a project while it stays as it was.
struct FileState {
    QString path;
    // Device and inode together name the file itself and not just its path. A file put in place by
    // a rename is thus normally noticed even when its size is the same.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Kept to the nanosecond, as far as the file system records it, so that two writes within the
    // same second can still be told apart.
    timespec modified{};
    // The time is compared part by part because `timespec` has no equality operator of its own. A
    // single differing member is enough to have the file parsed again.
    bool operator==(const FileState& o) const {
        return path == o.path && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// Gives no value when `stat` fails, for instance because the file does not exist. The call follows
// symbolic links, so the state is that of the file a link points to.
std::optional<FileState> stateOf(const QString& path) {
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileState{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

}  // namespace

// Usable means that report.xml can be opened and parsed to its end. Only one state is remembered
// for the whole process, so checks that alternate between two folders parse the file each time. A
// failed check is not remembered and is made anew at the next call.
bool reportXmlUsable(const QString& folder) {
    static std::mutex guard;
    static std::optional<FileState> lastUsable;
    // Taken before the parse on purpose. If the file is replaced while it is being read, the older
    // state is what gets remembered; it differs from the new file's, and the next call parses
    // again.
    const std::optional<FileState> now = stateOf(folder + QStringLiteral("report.xml"));
    if (!now) return false;
    {
        const std::lock_guard lock(guard);
        // `now` holds a value at this point, so the comparison fails while nothing has been
        // remembered yet.
        if (lastUsable == now) return true;
    }
    QString error;
    // Parsed without the lock, so a slow read does not hold up other threads; two of them may then
    // parse the same file, which costs time but changes no result. The code asked for does not
    // matter: a file without code 21 still gives an empty text, which counts as a value, and only
    // a failure to open or parse gives none.
    if (!reportCodeText(folder, 21, &error).has_value()) return false;
    const std::lock_guard lock(guard);
    // Replaces whatever state was remembered, also one for another folder. When two threads get
    // here together, the later one stays.
    lastUsable = now;
    return true;
}

}  // namespace batchrun
