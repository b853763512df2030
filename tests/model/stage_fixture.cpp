// Series and model forms of the constancy, variance and power tests.
#include "tests/model/stage_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

// A file that cannot be opened gives no rows, a blank line gives an empty row, and a cell that
// does not start with a number makes std::stod throw.
std::vector<std::vector<double>> csvRows(const std::string& fixture) {
    std::ifstream in(vxtest::fixture(fixture));
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

std::vector<double> csvColumn(const std::string& fixture) {
    std::vector<double> y;
    // at(0) throws on an empty row.
    for (const auto& row : csvRows(fixture)) y.push_back(row.at(0));
    return y;
}

// Writes to column SER.NSERIE, so the series must be loaded first. With phi 0 the lag and
// coefficient are still stored, but the zero counts leave them unused.
void setAr1WithConstant(double phi, double constant) {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    MODTAB.NDIF(o) = 0;
    MODTAB.NFAC(1, o) = phi != 0.0 ? 1 : 0;
    MODTAB.NFAC(2, o) = 0;
    MODTAB.NCOF(1, o) = phi != 0.0 ? 1 : 0;
    MODTAB.LAGS(1, o) = 1;
    MODTAB.COEF(1, o) = phi;
    MODTAB.ICONST = 1;
    MODTAB.CONST = constant;
}
