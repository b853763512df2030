// RDATA3: ARRAY.API into the entry's arrays and the series header.
#include "engine/data/array_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/day_serial.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr int kMaxRetained = 52;
constexpr int OPT_FORECASTING = 20;        // option word: model forecasting enabled
constexpr std::size_t kNameChars = 18;     // characters of a name that the arrays receive
constexpr std::size_t kBlankHead = 60;     // a history record blank this far reads as 0
constexpr std::size_t kRecordChars = 251;  // characters of a history record looked at
constexpr std::size_t kArrayModeStem = 8;  // file stems in array mode (IMODE 0)
constexpr int kShortDailySpan = 730;       // daily data this short have no lead effects
constexpr int kMinObsForInputChecks = 7;
constexpr int kOnesGap = 6;                // two 1s at most this far apart mark a type-3 input as an event
constexpr int kOnesLatest = 7;             // ... the later of them at this observation or after
constexpr double kOneTolerance = 1e-6;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isDynamicInput(std::string_view name) { return startsWith(name, "DYN") || startsWith(name, "M_DYN"); }

// A history record as a number: see the file layout in array_api.h.
bool historyValue(std::string record, bool forward, double& value) {
    if (forward && record.substr(0, kBlankHead).find_first_not_of(' ') == std::string::npos) {
        value = 0.0;
        return true;
    }
    record = record.substr(0, kRecordChars);
    if (const std::size_t comma = record.find(','); comma != std::string::npos) {
        record[comma] = '.';
        record.erase(std::remove(record.begin(), record.end(), ','), record.end());
    }
    value = 0.0;
    return fmt::listRead(record, {&value}) == fmt::ReadStatus::Ok && std::isfinite(value);
}

}  // namespace

bool hasCloseOnes(std::span<const double> values) {
    int last = 0;
    for (int t = 1; t <= static_cast<int>(values.size()); ++t) {
        if (std::abs(values[static_cast<std::size_t>(t - 1)] - 1.0) > kOneTolerance) continue;
        if (last > 0 && t >= kOnesLatest && t - last <= kOnesGap) return true;
        last = t;
    }
    return false;
}

namespace {

enum class Outcome {
    Done,        // read through, or refused with IRETC set
    Unreadable,  // a record could not be read: the whole read may be tried again
};

// One read of the file, from its first record.
class ArrayRead {
public:
    ArrayRead(std::span<std::int16_t, 3> objectives, std::span<std::int16_t, 8> dataprop,
              std::span<std::int16_t> datatype, std::span<char> dataname, int namelen,
              std::span<double> hist, std::span<double> ret, std::span<double> fut,
              std::int16_t& status, int& stage)
        : objectives_(objectives), dataprop_(dataprop), datatype_(datatype), dataname_(dataname),
          namelen_(static_cast<std::size_t>(std::max(namelen, 0))), hist_(hist), ret_(ret), fut_(fut),
          status_(status), stage_(stage) {}

    Outcome run();
    // The output series' name in the name array (blank when not yet read).
    std::string outputName() const { return name(std::max(SER.NSERIE, 1)); }
    void countFailure(int code, int stage);

private:
    std::int16_t& prop(int i) { return dataprop_[static_cast<std::size_t>(i - 1)]; }
    std::string name(int i) const;
    void setName(int i, const std::string& s);
    bool readCodes();
    int propertyCode();
    void takeHeader();
    Outcome readNames();
    Outcome readTypes();
    Outcome readHistory();
    bool datedOutputRefused();
    bool readFutureValues();
    bool readRetainedValues();
    void checkInputs();
    void close() { FILECL(unit_, 0, 99999); unit_ = 0; }
    bool readValue(double& v) { return io::readList(unit_, {&v}) == fmt::ReadStatus::Ok; }

    std::span<std::int16_t, 3> objectives_;
    std::span<std::int16_t, 8> dataprop_;
    std::span<std::int16_t> datatype_;
    std::span<char> dataname_;
    std::size_t namelen_;
    std::span<double> hist_, ret_, fut_;
    std::int16_t& status_;
    int& stage_;
    int unit_ = 0;
    std::string file_;
};

std::string ArrayRead::name(int i) const {
    const std::size_t at = static_cast<std::size_t>(i - 1) * namelen_;
    if (i < 1 || at + namelen_ > dataname_.size()) return std::string();
    return text::trimRight(std::string_view(dataname_.data() + at, namelen_));
}

void ArrayRead::setName(int i, const std::string& s) {
    const std::string padded = text::fixed(s, namelen_);
    std::copy(padded.begin(), padded.end(), dataname_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * namelen_));
}

bool ArrayRead::readCodes() {
    for (std::int16_t& code : objectives_)
        if (io::readList(unit_, {&code}) != fmt::ReadStatus::Ok) return false;
    for (std::int16_t& p : dataprop_)
        if (io::readList(unit_, {&p}) != fmt::ReadStatus::Ok) return false;
    if (prop(4) < 1) prop(4) = 1;
    return true;
}

// The data properties' limits; also what the caller's arrays can hold.
int ArrayRead::propertyCode() {
    const int nseries = prop(1);
    const int nobs = std::abs(static_cast<int>(prop(5)));
    const int iwnu = nseries == 1 ? 0 : prop(6);
    const int isnu = prop(7);
    const int nf = prop(8);
    if (isnu > kMaxRetained) return RC_RETAINED_MAX;
    if (nseries > MAX_SERIES) return RC_TOO_MANY_SERIES;
    if (nobs > MAX_OBS) return RC_TOO_MANY_OBS;
    if (isnu == nf && isnu < iwnu && iwnu != isnu + nf) return RC_ARRAY_FUTURE_COUNT;
    // Without series there is no output series and no name to read.
    if (nseries < 1) return RC_SERIES_NAME;
    if (datatype_.size() < static_cast<std::size_t>(nseries) ||
        dataname_.size() < static_cast<std::size_t>(nseries) * namelen_ || namelen_ == 0)
        return RC_TOO_MANY_SERIES;
    return RC_OK;
}

void ArrayRead::takeHeader() {
    SER.NPER = prop(2);
    SER.NSERIE = prop(1);
    SER.NSERIN = prop(1);
    SER.NOB = prop(5);
    SER.NINP = SER.NSERIE - 1;
    if (TRG.ICTLFL == 0 && prop(7) != 0 && objectives_[0] != 51 && objectives_[0] != 52) {
        ENT.NF = prop(8);
        OPT.OPTINT(OPT_FORECASTING) = ENT.NF > 0 ? 1 : 0;
    }
}

Outcome ArrayRead::readNames() {
    std::string record;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        SER.ISERNO(i) = i;
        if (!io::readLine(unit_, record)) return Outcome::Unreadable;
        const std::string asRead = text::fixed(record, NAME_LENGTH);
        if (i == SER.NSERIE) SER.OUTNAM = asRead;
        std::string head = text::trimRight(asRead.substr(0, kNameChars));
        if (head.empty()) {
            IRETC = RC_SERIES_NAME;
            return Outcome::Done;
        }
        if (i == SER.NSERIE && head == "CON") head = "CONN";
        for (char& c : head)
            if (std::string_view("#., */?").find(c) != std::string_view::npos) c = '_';
        setName(i, head);
    }
    return Outcome::Done;
}

Outcome ArrayRead::readTypes() {
    bool outputTyped = false;
    const int nobs = std::abs(SER.NOB);
    for (int i = 1; i <= SER.NSERIE; ++i) {
        std::int16_t type = 0;
        if (io::readList(unit_, {&type}) != fmt::ReadStatus::Ok) return Outcome::Unreadable;
        const std::string nm = name(i);
        if ((SER.NPER == 5 || SER.NPER == 7) && nobs <= kShortDailySpan && type == TYPE_LEADING && !isDynamicInput(nm))
            type = TYPE_SUPPLIED;
        datatype_[static_cast<std::size_t>(i - 1)] = type;
        SER.ITYP(i) = type;
        if (i == SER.NSERIE && type != TYPE_PROJECTED) outputTyped = true;
        if (type != TYPE_SUPPLIED) {
            // The series' stored forecasts are stale; its name stays inside the run folder.
            const std::string stem =
                files::plainStem(ENT.IMODE == 0 ? nm.substr(0, std::min(nm.size(), kArrayModeStem)) : nm);
            for (const char* ext : {".ARI", ".ORP", ".QUE"}) IRIDA(stem + ext);
        }
    }
    if (outputTyped) IRETC = RC_OUTPUT_TYPE;
    return Outcome::Done;
}

Outcome ArrayRead::readHistory() {
    const bool forward = SER.NOB >= 0;
    const int n = std::abs(SER.NOB);
    const std::size_t total = static_cast<std::size_t>(SER.NSERIE) * static_cast<std::size_t>(n);
    if (total > hist_.size()) return Outcome::Unreadable;
    std::string record;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        for (int j = 1; j <= n; ++j) {
            double v = 0.0;
            if (!io::readLine(unit_, record) || !historyValue(record, forward, v)) return Outcome::Unreadable;
            const int pos = forward ? (k - 1) * n + j : k * n - j + 1;
            hist_[static_cast<std::size_t>(pos - 1)] = v;
        }
    }
    return Outcome::Done;
}

// A dated output series: a two-digit year of 1 to 30, and no start after today.
bool ArrayRead::datedOutputRefused() {
    NameDate d;
    if (!nameDate(name(SER.NSERIE), d)) return false;
    if (d.year2 < 1 || d.year2 > 30) {
        IRETC = RC_DAILY_FIRST_YEAR;
        logLine(" BAD LEAVE IN RDATA3 ");
        return true;
    }
    int year = 0, month = 0, day = 0;
    DOSGD(year, month, day);
    if ((year - 2000) * 365 + month * 30 + day < d.year2 * 365 + d.month * 30 + d.day) {
        IRETC = RC_FIRST_PERIOD;
        logLine(" SET 1009 SWITCH AT A3 IN RDATA3");
        return true;
    }
    return false;
}

bool ArrayRead::readFutureValues() {
    const int iwnu = prop(6);
    if (iwnu <= 0) return true;
    std::size_t typed = 0;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(i) != TYPE_PROJECTED) ++typed;
    if (typed * static_cast<std::size_t>(iwnu) > fut_.size()) return false;
    std::size_t pos = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        if (SER.ITYP(i) == TYPE_PROJECTED) continue;
        for (int j = 1; j <= iwnu; ++j)
            if (!readValue(fut_[pos++])) return false;
    }
    return true;
}

bool ArrayRead::readRetainedValues() {
    const int isnu = prop(7);
    if (isnu <= 0) return true;
    if (static_cast<std::size_t>(SER.NSERIE) * static_cast<std::size_t>(isnu) > ret_.size()) return false;
    for (int k = 1; k <= SER.NSERIE; ++k)
        for (int j = 1; j <= isnu; ++j)
            if (!readValue(ret_[static_cast<std::size_t>((k - 1) * isnu + j - 1)])) return false;
    return true;
}

// Inputs that mark events become type 1; dynamic inputs must be supplied
// (1075 for a dynamic input of type 0).
void ArrayRead::checkInputs() {
    if (SER.NSERIE <= 1 || SER.NOB <= kMinObsForInputChecks) return;
    for (int i = 1; i < SER.NSERIE; ++i) {
        int type = SER.ITYP(i);
        const std::span<const double> values = hist_.subspan(static_cast<std::size_t>((i - 1) * SER.NOB),
                                                             static_cast<std::size_t>(SER.NOB));
        if (type == TYPE_LEADING && hasCloseOnes(values)) type = TYPE_SUPPLIED;
        if (isDynamicInput(name(i))) {
            if (type == TYPE_PROJECTED) {
                IRETC = RC_DYN_TYPE;
                return;
            }
            type = TYPE_SUPPLIED;
        }
        SER.ITYP(i) = type;
        datatype_[static_cast<std::size_t>(i - 1)] = static_cast<std::int16_t>(type);
    }
}

void ArrayRead::countFailure(int code, int stage) {
    IRETC = code;
    status_ = static_cast<std::int16_t>(code);
    if (stage != 0) stage_ = stage;
    setOutputStem(outputName());
}

Outcome ArrayRead::run() {
    SER.NSERIE = 1;
    file_ = fileExists("ARRAY.API") ? "ARRAY.API" : "array.api";
    // A missing file is not created by the open: it reads as unreadable.
    if (!fileExists(file_)) return Outcome::Unreadable;

    if (!openOnPoolUnit(file_, unit_)) return Outcome::Done;
    const bool codesRead = readCodes();
    close();
    if (!codesRead) return Outcome::Unreadable;
    if ((IRETC = propertyCode()) != RC_OK) return Outcome::Done;

    // The file is read again from its start for the whole problem set; its
    // properties are checked again, since they size every read below.
    if (!openOnPoolUnit(file_, unit_)) return Outcome::Done;
    if (!readCodes()) {
        close();
        return Outcome::Unreadable;
    }
    if ((IRETC = propertyCode()) != RC_OK) {
        close();
        return Outcome::Done;
    }
    takeHeader();

    for (Outcome (ArrayRead::*step)() : {&ArrayRead::readNames, &ArrayRead::readTypes, &ArrayRead::readHistory}) {
        const Outcome o = (this->*step)();
        if (o == Outcome::Unreadable || IRETC != RC_OK) {
            close();
            return o;
        }
    }
    if (datedOutputRefused()) {
        close();
        return Outcome::Done;
    }
    prop(5) = static_cast<std::int16_t>(std::abs(SER.NOB));
    SER.NOB = prop(5);
    // Zero runs are filled once the history stands in forward order.
    int interpolated = 0;
    INTERP(hist_, dataprop_, interpolated);

    if (!readFutureValues()) {
        close();
        countFailure(RC_ARRAY_FUTURE, STAGE_FUTURE_VALUES);
        return Outcome::Done;
    }
    if (!readRetainedValues()) {
        close();
        countFailure(RC_ARRAY_RETAINED, STAGE_RETAINED_VALUES);
        return Outcome::Done;
    }
    checkInputs();
    close();
    return Outcome::Done;
}

}  // namespace

// RDATA3: the array-mode reader.
//   in:  ARRAY.API (or array.api); ICTLFL; IMODE
//   out: the entry's arrays, the series header, NF and the forecasting
//        switch (retained values without a control file); IRETC, status, stage
void RDATA3(std::span<std::int16_t, 3> objectives, std::span<std::int16_t, 8> dataprop,
            std::span<std::int16_t> datatype, std::span<char> dataname, int namelen,
            std::span<double> hist, std::span<double> ret, std::span<double> fut,
            std::int16_t& status, int& stage) {
    Routine r("RDATA3");
    ArrayRead read(objectives, dataprop, datatype, dataname, namelen, hist, ret, fut, status, stage);
    // A record that does not read starts the whole read again, once.
    for (int attempt = 1; attempt <= 2; ++attempt)
        if (read.run() == Outcome::Done) return;
    read.countFailure(RC_ARRAY_HISTORY, 0);
}

}  // namespace tamberly
