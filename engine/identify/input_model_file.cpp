// GETAPW.
#include "engine/identify/input_model_file.h"

#include <string>
#include <vector>

#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr const char* kIntegers = "(25I6)";
constexpr const char* kReals = "(25D12.4)";

// End of file and a field that does not convert both come back as false, and readModel then stops
// at once, so that no later group is read out of step with the file.
bool readGroup(int unit, const char* layout, const std::vector<fmt::Target>& targets) {
    return io::readf(unit, layout, targets) == fmt::ReadStatus::Ok;
}

// Targets rows 1..n of column i of a table.
template <class Table>
std::vector<fmt::Target> columnTargets(Table& table, int i, int n) {
    std::vector<fmt::Target> targets;
    for (int k = 1; k <= n; ++k) targets.emplace_back(&table(k, i));
    return targets;
}

bool readModel(int unit, int i) {
    InputModelTable& m = INPMOD;
    std::string unused;
    if (!io::readLine(unit, unused)) return false;
    if (!readGroup(unit, kIntegers, {&m.IPWCON(i)})) return false;
    if (m.IPWCON(i) == 1 && !readGroup(unit, kReals, {&m.PWCON(i)})) return false;
    if (!readGroup(unit, kReals, {&m.PWLAM(i), &m.PWLAMC(i)})) return false;
    if (!readGroup(unit, kIntegers, {&m.NPWFAC(1, i), &m.NPWDIF(i), &m.NPWFAC(2, i)})) return false;

    const int ndif = m.NPWDIF(i);
    // The count is checked before its list is read, because columnTargets takes the address of
    // every row up to it.
    if (ndif < 0 || ndif > MAXDIF) return false;
    if (ndif > 0 && !readGroup(unit, kIntegers, columnTargets(m.LPWDIF, i, ndif))) return false;

    const int nfac = m.NPWFAC(1, i) + m.NPWFAC(2, i);
    // Each count is tested for a negative value on its own: -1 and 3 would add up to an acceptable
    // 2.
    if (m.NPWFAC(1, i) < 0 || m.NPWFAC(2, i) < 0 || nfac > MAXFAC) return false;
    if (nfac == 0) {
        for (int k = 1; k <= 3; ++k) m.NPWCOF(k, i) = 0;
        m.LPWLAG(1, i) = 0;
        m.LPWLAG(2, i) = 0;
        return true;
    }
    if (!readGroup(unit, kIntegers, columnTargets(m.NPWCOF, i, nfac))) return false;
    // The lags of all factors lie one after another in one column, as do the coefficients, so the
    // sum of the counts sets both list lengths: counts 2 and 1 read three lags, then three values.
    int ncoef = 0;
    for (int k = 1; k <= nfac; ++k) {
        if (m.NPWCOF(k, i) < 0) return false;
        ncoef += m.NPWCOF(k, i);
    }
    if (ncoef > MAXCOEF) return false;
    if (ncoef == 0) return true;
    return readGroup(unit, kIntegers, columnTargets(m.LPWLAG, i, ncoef)) &&
           readGroup(unit, kReals, columnTargets(m.PWCOEF, i, ncoef));
}

}  // namespace

// Loads one input model.
// In: unit (open model file), iser. Out: INPMOD column iser, flag.
void GETAPW(int unit, int iser, int& flag) {
    Routine r("GETAPW");
    // The range test comes first, so a series number outside the table reads nothing and gives 1.
    flag = (iser >= 1 && iser <= MAX_SERIES && readModel(unit, iser)) ? 0 : 1;
}

}  // namespace tamberly
