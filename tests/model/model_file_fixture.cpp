/*
 * Fills the engine's global series and model tables with small known models and prints them back
 * as text. Each model function first calls resetState, which wipes the tables, and then setSeries
 * once per series, with the output last. describeModel walks the same tables in the same packed
 * order, so a model can be set, passed through engine code and compared as one string.
 */
#include "tests/model/model_file_fixture.h"

#include <cstdio>
#include <initializer_list>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"

using namespace tamberly;

namespace vxmodfile {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Sets series k's structure: factor counts, differencing lags, orders, lags, values.
void setSeries(int k, const char* name, double power, double powerz, int nfac1, int nfac2,
               std::initializer_list<int> ldif, std::initializer_list<int> orders, std::initializer_list<int> lags,
               std::initializer_list<double> coef) {
    // Lags and values are packed factor after factor, and the orders say how many belong to each.
    // PRICE has orders 1, 2 and lags 1, 0, 1: the first factor takes lag 1, the second lags 0 and
    // 1. The orders must number nfac1 + nfac2 and add up to the count of lags and of values.
    const std::size_t c = at(k);
    // The padding length is an unsigned difference, so a name may not be longer than NAME_LENGTH.
    SER.SERNAM(c) = std::string(name).append(NAME_LENGTH - std::string(name).size(), ' ');
    MODTAB.XLAM(c) = power;
    MODTAB.XLAMC(c) = powerz;
    MODTAB.NFAC(1, c) = nfac1;
    MODTAB.NFAC(2, c) = nfac2;
    MODTAB.NDIF(c) = static_cast<int>(ldif.size());
    std::size_t i = 1;
    for (int d : ldif) MODTAB.LDIF(i++, c) = d;
    i = 1;
    for (int n : orders) MODTAB.NCOF(i++, c) = n;
    i = 1;
    for (int l : lags) MODTAB.LAGS(i++, c) = l;
    i = 1;
    for (double v : coef) {
        // Gives 0.05, 0.10, 0.15 and so on by position. It must come before the next line, which
        // advances i.
        MODTAB.COEFSE(i, c) = 0.05 * static_cast<double>(i);
        MODTAB.COEF(i++, c) = v;
    }
}

}  // namespace

void resetState(int nser, int nob, int year, int period, int nper) {
    IRETC = 0;
    MODTAB = ModelTable{};
    FIN.ISHIFT.fill(0);
    SER.NSERIE = nser;
    SER.NINP = nser - 1;
    SER.NOB = nob;
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    SER.NPER = nper;
    SER.SERNAM.fill(std::string(NAME_LENGTH, ' '));
    for (int k = 1; k <= MAX_SERIES; ++k) {
        MODTAB.XLAM(at(k)) = 1.0;
        MODTAB.XLAMC(at(k)) = 1.0;
        SER.ITYP(at(k)) = 0;
    }
    // Options are global and would otherwise carry over from an earlier test.
    OPT.OPTINT(30) = 0;
    OPT.OPTINT(143) = 0;
}

void arimaModel() {
    resetState(1, 24, 2019, 1, 12);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.25;
    setSeries(1, "SALES", 1.0, 0.0, 1, 1, {1}, {1, 1}, {1, 1}, {0.5, -0.3});
}

void airlineModel() {
    resetState(1, 144, 1949, 1, 12);
    setSeries(1, "AIRPASS", 0.0, 0.0, 0, 2, {1, 12}, {1, 1}, {1, 12}, {0.4, 0.6});
}

void transferModel() {
    resetState(3, 40, 2015, 3, 4);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 12.5;
    setSeries(1, "PRICE", 0.5, 0.0, 1, 1, {1}, {1, 2}, {1, 0, 1}, {0.3, -2.5, 0.8});
    setSeries(2, "PROMO", 1.0, 0.0, 0, 1, {}, {1}, {0}, {1.75});
    // Has to follow resetState, which sets every lead to 0.
    FIN.ISHIFT(2) = 1;
    setSeries(3, "SALES", 1.0, 1.0, 1, 0, {}, {1}, {1}, {0.6});
}

std::string describeModel() {
    std::string s;
    char buf[64];
    auto add = [&](const char* label, double v) {
        // Seventeen significant digits tell any two different doubles apart, so equal text means
        // equal values.
        std::snprintf(buf, sizeof buf, " %s=%.17g", label, v);
        s += buf;
    };
    add("kconst", MODTAB.ICONST);
    if (MODTAB.ICONST == 1) add("const", MODTAB.CONST);
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const std::size_t c = at(k);
        s += "\n[" + SER.SERNAM(c) + "]";
        add("power", MODTAB.XLAM(c));
        add("powerz", MODTAB.XLAMC(c));
        add("lead", FIN.ISHIFT(c));
        add("nfac1", MODTAB.NFAC(1, c));
        add("nfac2", MODTAB.NFAC(2, c));
        for (int j = 1; j <= MODTAB.NDIF(c); ++j) add("ldif", MODTAB.LDIF(at(j), c));
        int np = 0;
        for (int f = 1; f <= MODTAB.NFAC(1, c) + MODTAB.NFAC(2, c); ++f) {
            add("order", MODTAB.NCOF(at(f), c));
            // Lags and coefficients are not stored per factor, so the sum of the orders tells how
            // many entries are in use.
            np += MODTAB.NCOF(at(f), c);
        }
        for (int p = 1; p <= np; ++p) {
            add("lag", MODTAB.LAGS(at(p), c));
            add("coef", MODTAB.COEF(at(p), c));
        }
    }
    return s;
}

}  // namespace vxmodfile
