// MAKEFDAZ: the working data set of a pass.
#include "engine/data/makefdaz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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
#include "engine/data/getwu.h"
#include "engine/data/makefdat.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"
#include "engine/identify/series_removal.h"

namespace tamberly {

WorkingDataArea WDS;

namespace {

constexpr int kMaxRetained = 52;
constexpr int kShortDailySpan = 365;           // daily data this short have no lead effects
constexpr std::size_t kArrayModeStem = 8;      // names and file stems in array mode (IMODE 0)
constexpr std::size_t kUntypedNameChars = 14;  // names of series without supplied values
constexpr std::size_t kNameArrayChars = 20;    // characters of a cleaned name handed back
constexpr std::size_t kHolidayNameChars = 14;
constexpr std::size_t kLightModelChars = 22;
constexpr double kPriceFloor = 1e-21;
constexpr double kOutputFloor = 1e-6;
constexpr double kZeroValue = 1e-6;
constexpr int kDailySumWeekDays = 7;
constexpr int kDailySumSpan = 28;
constexpr float kDailySumFiller = 99.99f;

// Holiday variables that mark holiday dummies of the caller's own.
constexpr std::array<std::string_view, 17> kUserHolidays = {
    "M_CHRISTMAS",   "M_CINCODEMAYO", "M_GOODFRIDAY",  "M_FATHERSDAY",   "M_HALLOWEEN",    "JULY4TH",
    "M_JULY4TH",     "M_LABORDAY",    "M_MARTINLKING", "M_MEMORIALDAY",  "M_MOTHERSDAY",   "M_NEWYEARS",
    "M_PRESIDENTSDA", "M_STPATRICKS", "M_STVALENTINES", "M_THANKSGIVING", "M_VETERANSDAY",
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isDynamicInput(std::string_view name) { return startsWith(name, "DYN") || startsWith(name, "M_DYN"); }

bool isUserHoliday(const std::string& name) {
    const std::string head = text::fixed(name, kHolidayNameChars);
    return std::any_of(kUserHolidays.begin(), kUserHolidays.end(),
                       [&](std::string_view h) { return text::fixed(h, kHolidayNameChars) == head; });
}

// One item per record, free form.
void writeItems(int unit, fmt::Items items) {
    for (const fmt::Value& item : items) io::writeList(unit, {item});
}

// The two daily-sum files of hourly data; the sums also stay in WRKVEC.
void writeDailySums(std::span<const double> first) {
    const int h = SER.NPER;
    const int nob = SER.NOB;
    const int days = nob / h;
    std::vector<fmt::Value> sums;
    for (int d = 1; d <= days; ++d) {
        double sum = 0.0;
        for (int t = (d - 1) * h; t < d * h; ++t) sum += first[at(t)];
        SER.WRKVEC(at(d)) = sum;
        sums.emplace_back(sum);
    }
    const std::string stem = "DAILYSUM." + std::to_string(h);

    int unit = 0;
    IRIDA(stem + "U0");
    if (!openOnPoolUnit(stem + "U0", unit)) return;
    writeItems(unit, {"0", "0", "0", "1", kDailySumWeekDays, "1", "1", days, "0", "0", kDailySumSpan});
    writeItems(unit, sums);
    FILECL(unit, 0, 13);

    IRIDA(stem + "C0");
    if (!openOnPoolUnit(stem + "C0", unit)) return;
    const int week = kDailySumWeekDays * h;
    writeItems(unit, {"0", "0", "0", "2", h, "1", "1", nob, week, "0", week});
    for (const fmt::Value& sum : sums)
        for (int i = 1; i <= h; ++i) io::writeList(unit, {sum});
    for (int t = 0; t < nob; ++t) io::writeList(unit, {first[at(t)]});
    for (int i = 1; i <= week; ++i) io::writeList(unit, {kDailySumFiller});
    FILECL(unit, 0, 13);
}

// Light-model records are kept at their first 22 characters.
void trimLightModel() {
    COPY("VELXLITE.ZMT", "VELXLITE.ZZZ");
    int in = 0, out = 0;
    if (!openOnPoolUnit("VELXLITE.ZZZ", in)) return;
    if (openOnPoolUnit("VELXLITE.ZMT", out)) {
        std::string record;
        while (io::readLine(in, record)) io::writeLine(out, text::fixed(record, kLightModelChars));
        FILECL(out, 0, 11);
    }
    FILECL(in, 0, 11);
    IRIDA("VELXLITE.ZZZ");
}

class WorkingDataBuild {
public:
    WorkingDataBuild(int icall, std::span<const std::int16_t, 8> dataprop, std::span<std::int16_t> datatype,
                     std::span<char> dataname, int namelen, std::span<double> hist, std::span<const double> ret,
                     std::span<const double> fut, std::span<std::int16_t, 3> objectives)
        : icall_(icall), dataprop_(dataprop), datatype_(datatype), dataname_(dataname),
          namelen_(static_cast<std::size_t>(std::max(namelen, 0))), hist_(hist), ret_(ret), fut_(fut),
          objectives_(objectives), nserie_(dataprop[0]), nob_(dataprop[4]), nper_(dataprop[1]) {}

    void run();

private:
    int prop(int i) const { return dataprop_[at(i - 1)]; }
    std::int16_t& type(int k) { return datatype_[at(k - 1)]; }
    std::string handedName(int k) const {
        return std::string(dataname_.data() + at(k - 1) * namelen_, namelen_);
    }
    void setName(int k, std::string_view s) {
        const std::string padded = text::fixed(s, namelen_);
        std::copy(padded.begin(), padded.end(), dataname_.begin() + static_cast<std::ptrdiff_t>(at(k - 1) * namelen_));
    }
    double& value(int k, int t) { return hist_[at((k - 1) * nob_ + t - 1)]; }
    // The name as handed in, trimmed, cut to the array mode's 8 characters.
    std::string stemName(int k) const {
        std::string field = handedName(k);
        if (ENT.IMODE == 0) field.resize(std::min(field.size(), kArrayModeStem));
        return text::trim(field);
    }

    bool arraysHoldProperties();
    void decideElasticity();
    void fillZeros();
    bool applyTypes();
    bool writeSeries();
    bool cleanName(int k);
    bool countsConsistent();
    bool writeFutureBlock(int k);
    bool writeRetainedBlock();
    void closeFutureFile();
    bool commit();
    void closeUnits();
    bool dropInputs();

    int icall_;
    std::span<const std::int16_t, 8> dataprop_;
    std::span<std::int16_t> datatype_;
    std::span<char> dataname_;
    std::size_t namelen_;
    std::span<double> hist_;
    std::span<const double> ret_, fut_;
    std::span<std::int16_t, 3> objectives_;
    int nserie_, nob_, nper_;
    std::vector<char> price_;      // price(k): input k is a price series (name of 2 characters beginning "P")
    std::string outputName_;       // the output's name as handed in
    int futureUnit_ = 0, retainedUnit_ = 0;
    std::size_t futNext_ = 0, retNext_ = 0;  // next value of fut and ret to write
    bool blockWritten_ = false;    // DATAYOU.123 holds at least one block
    bool futureKept_ = false;      // DATAYOU.123 was closed with its blocks
};

// The counts of the properties against the arrays they index: nothing is
// read or written past a caller's array.
bool WorkingDataBuild::arraysHoldProperties() {
    if (nserie_ < 1) IRETC = RC_SERIES_NAME;  // no output series, no name
    else if (nserie_ > MAX_SERIES) IRETC = RC_TOO_MANY_SERIES;
    else if (nob_ < 0 || prop(6) < 0 || prop(7) < 0 || prop(8) < 0) IRETC = RC_BAD_PROPERTY;
    else if (nob_ > MAX_OBS) IRETC = RC_TOO_MANY_OBS;
    else if (namelen_ == 0 || datatype_.size() < at(nserie_) || dataname_.size() < at(nserie_) * namelen_)
        IRETC = RC_TOO_MANY_SERIES;
    else if (hist_.size() < at(nserie_) * at(nob_)) IRETC = RC_ARRAY_HISTORY;
    return IRETC == RC_OK;
}

// Logarithms of the price series and the output series, when ELAST.ZMT asks
// for them and every value has one.
void WorkingDataBuild::decideElasticity() {
    int& elastic = TRG.ITRIGGER(TRIG_ELAST);
    elastic = fileExists("ELAST.ZMT") ? 1 : 0;
    if (elastic == 0) return;
    price_.assign(at(nserie_ + 1), 0);
    bool anyPrice = false;
    for (int k = 1; k < nserie_; ++k) {
        const std::string name = text::trim(handedName(k));
        price_[at(k)] = name.size() == 2 && name[0] == 'P';
        anyPrice = anyPrice || price_[at(k)];
    }
    bool valid = WDS.ISNU == 0 && nserie_ >= 2 && anyPrice;
    std::size_t block = 0;  // supplied values of the typed inputs, block by block
    for (int k = 1; k < nserie_ && valid; ++k) {
        const std::size_t first = block;
        if (type(k) != TYPE_PROJECTED && WDS.IWNU > 0) block += at(WDS.IWNU);
        if (!price_[at(k)]) continue;
        for (int t = 1; t <= nob_; ++t) valid = valid && value(k, t) > kPriceFloor;
        // The supplied future prices are written as logarithms too.
        for (std::size_t i = first; i < block && i < fut_.size(); ++i) valid = valid && fut_[i] > kPriceFloor;
    }
    for (int t = 1; t <= nob_ && valid; ++t) valid = value(nserie_, t) > kOutputFloor;
    if (!valid) {
        elastic = 0;
        return;
    }
    for (int k = 1; k <= nserie_; ++k) {
        if (k < nserie_ && !price_[at(k)]) continue;
        for (int t = 1; t <= nob_; ++t) value(k, t) = std::log(value(k, t));
    }
}

// Zero values of the output series: carried forward within the first year
// and replaced by the mean of the year before afterwards (SMOOTHY.ZMT), or
// interpolated (INTERP.ZMT).
void WorkingDataBuild::fillZeros() {
    const bool smoothy = TRG.ITRIGGER(TRIG_SMOOTHY) == 1 && fileExists("SMOOTHY.ZMT");
    if (!smoothy) {
        int changed = 0;
        INTERP(hist_, dataprop_, changed);
        return;
    }
    if (nserie_ <= 1 || nper_ < 1) return;
    const int k = nserie_;
    for (int t = 2; t <= std::min(nper_, nob_); ++t)
        if (std::abs(value(k, t)) <= kZeroValue) value(k, t) = value(k, t - 1);
    for (int t = nper_ + 1; t <= nob_; ++t) {
        if (std::abs(value(k, t)) > kZeroValue) continue;
        double sum = 0.0;
        for (int s = t - nper_; s < t; ++s) sum += value(k, s);
        value(k, t) = sum / nper_;
    }
}

bool WorkingDataBuild::applyTypes() {
    for (int k = 1; k <= nserie_; ++k) {
        int t = type(k);
        if ((nper_ == 5 || nper_ == 7) && nob_ <= kShortDailySpan && t == TYPE_LEADING) t = TYPE_SUPPLIED;
        SER.ITYP(at(k)) = t;
        const std::string name = stemName(k);
        if (t != TYPE_SUPPLIED) deleteStoredForecasts(name);
        if (k == nserie_ || !isDynamicInput(name)) continue;
        if (t == TYPE_PROJECTED) {
            IRETC = RC_DYN_TYPE;
            return false;
        }
        type(k) = TYPE_SUPPLIED;
        SER.ITYP(at(k)) = TYPE_SUPPLIED;
    }
    return true;
}

bool WorkingDataBuild::cleanName(int k) {
    std::string name = stemName(k);
    if (name.empty()) {
        IRETC = RC_SERIES_NAME;
        return false;
    }
    if (type(k) != TYPE_SUPPLIED && name.size() > kUntypedNameChars) name.resize(kUntypedNameChars);
    if (k == nserie_ && name == "CON") name = "CONN";
    // The name becomes a file stem: nothing in it may separate or wildcard.
    for (char& c : name)
        if (std::string_view("#., */?").find(c) != std::string_view::npos) c = '_';
    SER.SERNAM(at(k)) = text::fixed(name, NAME_LENGTH);
    setName(k, SER.SERNAM(at(k)).substr(0, kNameArrayChars));
    return true;
}

bool WorkingDataBuild::countsConsistent() {
    if (WDS.ISNU == ENT.NF && WDS.ISNU < WDS.IWNU && WDS.IWNU != WDS.ISNU + ENT.NF) {
        IRETC = RC_ARRAY_FUTURE_COUNT;
        return false;
    }
    if (WDS.ISNU > kMaxRetained) {
        IRETC = RC_RETAINED_MAX;
        return false;
    }
    return true;
}

bool WorkingDataBuild::writeFutureBlock(int k) {
    if (WDS.IWNU <= 0 || SER.ITYP(at(k)) == TYPE_PROJECTED) return true;
    if (futNext_ + at(WDS.IWNU) > fut_.size()) {
        IRETC = RC_ARRAY_FUTURE;
        return false;
    }
    const bool logs = TRG.ITRIGGER(TRIG_ELAST) == 1 && !price_.empty() && price_[at(k)];
    io::writef(futureUnit_, "(200A)", {SER.SERNAM(at(k))});
    for (int j = 1; j <= WDS.IWNU; ++j) {
        const double v = fut_[futNext_++];
        io::writeList(futureUnit_, {logs ? std::log(v) : v});
    }
    blockWritten_ = true;
    return true;
}

bool WorkingDataBuild::writeRetainedBlock() {
    if (WDS.ISNU <= 0) return true;
    if (retNext_ + at(WDS.ISNU) > ret_.size()) {
        IRETC = RC_ARRAY_RETAINED;
        return false;
    }
    for (int j = 1; j <= WDS.ISNU; ++j) io::writeList(retainedUnit_, {ret_[retNext_++]});
    return true;
}

bool WorkingDataBuild::writeSeries() {
    if (WDS.IWNU > 0 && !openOnPoolUnit("DATAYOU.123", futureUnit_)) futureUnit_ = 0;
    if (WDS.ISNU > 0 && !openOnPoolUnit("DATARET.123", retainedUnit_)) retainedUnit_ = 0;
    for (int k = 1; k <= nserie_; ++k)
        if (!cleanName(k) || !countsConsistent() || !writeFutureBlock(k) || !writeRetainedBlock()) return false;
    return true;
}

// DATAYOU.123 is kept when it holds a block, else deleted.
void WorkingDataBuild::closeFutureFile() {
    if (futureUnit_ == 0) return;
    FILECL(futureUnit_, blockWritten_ ? 0 : 1, 12);
    futureKept_ = blockWritten_;
    futureUnit_ = 0;
}

void WorkingDataBuild::closeUnits() {
    if (retainedUnit_ != 0) FILECL(retainedUnit_, 0, 12);
    retainedUnit_ = 0;
    if (futureUnit_ != 0) FILECL(futureUnit_, 0, 12);
    futureUnit_ = 0;
}

bool WorkingDataBuild::commit() {
    MAKEFDAT(icall_);
    if (IRETC != RC_OK) return false;
    if (WDS.IWNU > 0 && futureKept_) GETWU4();
    // Without supplied values the engine projects every input itself.
    if (WDS.IWNU == 0 && SER.NSERIE > 1 && prop(8) > 0 && TRG.ITRIGGER(TRIG_RETAINED) == 0 &&
        TRG.ITRIGGER(TRIG_ROLLING) == 0)
        for (int k = 1; k < SER.NSERIE; ++k) SER.ITYP(at(k)) = TYPE_PROJECTED;
    if (ENT.IMODE0 == 0 && fileExists("VELXLITE.ZMT")) trimLightModel();
    return true;
}

// NOCAUSAL.ZMT: the output series alone.
bool WorkingDataBuild::dropInputs() {
    if (objectives_[0] != 0) objectives_[0] = 0;
    WDS.ISNU = 0;
    WDS.IWNU = 0;
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");
    for (int k = SER.NSERIE - 1; k >= 1; --k) DEZ(k, nullptr, NAME_LENGTH, icall_);
    MAKEFDAT(icall_);
    return IRETC == RC_OK;
}

void WorkingDataBuild::run() {
    if (!arraysHoldProperties()) return;
    outputName_ = text::fixed(handedName(nserie_), NAME_LENGTH);
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");

    decideElasticity();
    SER.NSERIE = nserie_;
    fillZeros();
    ENT.IABJ = 1;
    if (!applyTypes()) return;

    SER.NOB = nob_;
    SER.NPER = nper_;
    SER.IYEAR0 = prop(3);
    SER.IPER0 = prop(4);
    // The series stand as handed in: positions as read, none generated yet.
    SER.NSERIN = nserie_;
    for (int k = 1; k <= nserie_; ++k) SER.ISERNO(at(k)) = k;
    for (std::size_t i = 1; i <= at(nserie_) * at(nob_); ++i) SER.ZRAW(i) = hist_[i - 1];

    if (!writeSeries()) {
        closeUnits();
        return;
    }
    if (retainedUnit_ != 0) FILECL(retainedUnit_, 0, 12);
    retainedUnit_ = 0;
    WDS.IWNU = prop(6);
    IRETC = RC_OK;

    closeFutureFile();
    if (SER.NOB > 0 && SER.NSERIE > 0 && !commit()) return;

    setForecastCount(prop(8));
    if (WDS.IWNU == 0 && WDS.ISNU > 0) COPY("DATARET.123", "DATARET.RET");
    if (SER.NPER == 24 || SER.NPER == 48) writeDailySums(hist_.first(at(nob_)));

    SER.NINP = SER.NSERIE - 1;
    if (TRG.ITRIGGER(TRIG_NOCAUSAL) == 1 && SER.NSERIE > 1 && !dropInputs()) return;

    if (TRG.ITRIGGER(TRIG_NOHOLDUM) == 0)
        for (int k = 1; k < SER.NSERIE; ++k)
            if (isUserHoliday(SER.SERNAM(at(k)))) TRG.ITRIGGER(TRIG_NOHOLDUM) = 1;

    // FAST.DAT keeps the cleaned name; the run goes on under the handed-in one.
    SER.SERNAM(at(SER.NSERIE)) = outputName_;
    setName(SER.NSERIE, outputName_);
}

}  // namespace

void deleteStoredForecasts(std::string_view name) {
    std::string stem = text::trim(name);
    if (ENT.IMODE == 0) stem.resize(std::min(stem.size(), kArrayModeStem));
    if (stem.empty()) return;
    stem = files::plainStem(stem);
    for (const char* ext : {".ARI", ".ORP", ".QUE"}) IRIDA(stem + ext);
}

// MAKEFDAZ: the working data set.
//   in:  the entry's arrays (see makefdaz.h); NSERIE, NOB, NPER; WDS.IWNU,
//        WDS.ISNU, NF; the trigger switches
//   out: the series table, FAST.DAT, DATAYOU.123, DATARET.123, DATARET.RET,
//        the daily-sum files; hist, datatype, dataname; NF, WDS.IWNU; IRETC
void MAKEFDAZ(int icall, std::span<const std::int16_t, 8> dataprop, std::span<std::int16_t> datatype,
              std::span<char> dataname, int namelen, std::span<double> hist, std::span<const double> ret,
              std::span<const double> fut, std::span<std::int16_t, 3> objectives) {
    Routine r(taggedName("MAKEFDAZ", icall));
    WorkingDataBuild build(icall, dataprop, datatype, dataname, namelen, hist, ret, fut, objectives);
    build.run();
}

}  // namespace tamberly
