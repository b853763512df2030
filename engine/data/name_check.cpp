#include "engine/data/name_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/future_values_file.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/model/delse.h"
#include "engine/model/model_file.h"

namespace tamberly {

StartingModelName SMN;

namespace {

constexpr int LU_MODEL = 95;
constexpr std::size_t COMPARED = 14;
constexpr int COUNT_COLUMN = 38;  // series count in columns 38-41 of record 1

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string key(const std::string& name) { return text::trimRight(text::fixed(name, COMPARED)); }

bool regenerable(const std::string& name) {
    if (name.rfind("I~", 0) == 0) return true;
    for (const char* prefix : {"FIXED_EFF", "FIXED_DAY", "FIXED_MON"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool among(const std::string& name, const std::vector<std::string>& names) {
    const std::string k = key(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return key(n) == k; });
}

std::string firstRecord(const std::string& file) {
    std::string record;
    if (!io::open(LU_MODEL, file)) return record;
    io::readLine(LU_MODEL, record);
    io::close(LU_MODEL);
    return text::fixed(record, 41);
}

int modelSeriesCount(const std::string& record) {
    try {
        return std::stoi(record.substr(COUNT_COLUMN - 1, 4));
    } catch (...) {
        return 0;
    }
}

// The model's series names (output last), read into the model tables too.
// The series table keeps its own names and count.
bool modelNames(std::vector<std::string>& names) {
    const std::string record = firstRecord("QUICKF.MOD");
    const int n = modelSeriesCount(record);
    names.clear();
    if (n <= 1) {
        names.push_back(text::fixed(record, NAME_LENGTH));
        return true;
    }
    const int nserie = SER.NSERIE;
    std::vector<std::string> own(SER.SERNAM.data(), SER.SERNAM.data() + MAX_SERIES);
    SER.NSERIE = std::min(n, MAX_SERIES);
    SER.NINP = SER.NSERIE - 1;
    const bool read = readModelFile("QUICKF.MOD", 1);
    for (int i = 1; i <= SER.NSERIE; ++i) names.push_back(SER.SERNAM(at(i)));
    std::copy(own.begin(), own.end(), SER.SERNAM.data());
    SER.NSERIE = nserie;
    SER.NINP = nserie - 1;
    return read;
}

void writeOutputNameIntoModel() {
    if (!fileExists("STARTMOD.123")) return;
    COPY("STARTMOD.123", "XXXXXXXX.123");
    std::vector<std::string> records;
    if (io::open(LU_MODEL, "XXXXXXXX.123")) {
        std::string r;
        while (io::readLine(LU_MODEL, r)) records.push_back(r);
        io::close(LU_MODEL, true);
    }
    if (!records.empty()) {
        std::string& first = records.front();
        first = text::fixed(first, std::max<std::size_t>(first.size(), NAME_LENGTH));
        first.replace(0, NAME_LENGTH, text::fixed(SER.SERNAM(at(SER.NSERIE)), NAME_LENGTH));
    }
    if (io::open(LU_MODEL, "STARTMOD.123")) {
        for (const std::string& r : records) io::writeLine(LU_MODEL, r);
        io::close(LU_MODEL);
    }
}

void modelFileCopy() { COPYL("STARTMOD.123", 12, "QUICKF.MOD", 10); }

// Inputs that the model does not name leave the data set.
void dataAgainstModel(const std::vector<std::string>& model) {
    if (SER.NSERIE <= 1) return;
    std::vector<int> marked;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (!regenerable(SER.SERNAM(at(i))) && !among(SER.SERNAM(at(i)), model)) marked.push_back(i);
    if (marked.empty()) return;
    WDS.ISNU = 0;
    IRIDA("DATARET.123");
    const int before = SER.NSERIE;
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) DELSE(*it, nullptr, 0, 226);
    if (SER.NSERIE == before) return;
    copyValuesToRaw();
    MAKEFDAT(226);
    if (IRETC != RC_OK) return;
    RDATA1(226);
    if (IRETC != RC_OK) return;
    if (SER.NSERIE < 2) {
        IRIDA("DATAYOU.123");
        return;
    }
    COPY("DATAYOU.123", "DATAYOU.TMP");
    std::vector<std::string> kept(SER.SERNAM.data(), SER.SERNAM.data() + SER.NSERIE - 1);
    keepFutureValueBlocks([&](std::string_view n) { return among(std::string(n), kept); });
}

// Model series that the data set lacks leave the model: the present ones
// are moved together in the model table and written back.
void modelAgainstData(const std::vector<std::string>& model) {
    std::vector<std::string> data(SER.SERNAM.data(), SER.SERNAM.data() + SER.NSERIE);
    std::vector<int> present;
    for (std::size_t j = 0; j < model.size(); ++j)
        if (regenerable(model[j]) || among(model[j], data)) present.push_back(static_cast<int>(j) + 1);
    if (present.empty()) {
        IRETC = RC_MODEL_MISMATCH;
        return;
    }
    if (present.size() == model.size()) return;
    WDS.ISNU = 0;
    IRIDA("DATARET.123");
    COPY("STARTMOD.123", "BAD.MOD");
    IRIDA("QUICKF.MOD");
    const int nserie = SER.NSERIE;
    std::vector<std::string> own(SER.SERNAM.data(), SER.SERNAM.data() + MAX_SERIES);
    for (std::size_t j = 0; j < present.size(); ++j) {
        const int from = present[j], to = static_cast<int>(j) + 1;
        if (from != to) {
            moveEquationEntries(from, to);
            FIN.ISHIFT(at(to)) = FIN.ISHIFT(at(from));
        }
        SER.SERNAM(at(to)) = model[at(from - 1)];
    }
    if (std::fabs(MODTAB.CONST) <= 1e-10) MODTAB.ICONST = 0;
    SER.NSERIE = static_cast<int>(present.size());
    SER.NINP = SER.NSERIE - 1;
    if (SER.NSERIE == 1) writeModelFile("QUICKF.MOD", SER.SERNAM(1), 1, 1);
    else writeModelFile("QUICKF.MOD", "", 2, 0);
    std::copy(own.begin(), own.end(), SER.SERNAM.data());
    SER.NSERIE = nserie;
    SER.NINP = nserie - 1;
    IRIDA("BAD.MOD");
    COPYL("QUICKF.MOD", 10, "STARTMOD.123", 12);
    std::vector<std::string> reread;
    modelNames(reread);
}

}  // namespace

void NAMECHEK() {
    if (TRG.ITRIGGER(TRIG_POOL) == 1 || SER.NSERIE == 2) return;
    Routine routine("NAMECHEK");
    writeOutputNameIntoModel();
    modelFileCopy();
    if (firstRecord(text::trimRight(SMN.MODFIL)).rfind("FOURIER", 0) == 0) return;
    IRETC = RC_OK;
    if (fileExists("SPECIAL.MDL") || !fileExists("QUICKF.MOD")) return;

    std::vector<std::string> model;
    if (!modelNames(model)) return;
    dataAgainstModel(model);
    if (IRETC != RC_OK) return;

    modelFileCopy();
    if (!modelNames(model)) return;
    RDATA1(227);
    if (IRETC != RC_OK) return;
    modelAgainstData(model);
    if (IRETC != RC_OK) return;
    RDATA1(228);
}

}  // namespace tamberly
