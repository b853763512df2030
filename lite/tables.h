// The light forecaster's tables: the loaded light model, laid out by row
// (period counted from the first observation) and by series (inputs 1..NINP,
// the output NINP+1).
//
// The tables are sized by the model of each call and cleared at its start,
// so one call never sees another's values and no row or term lies outside
// them.
#pragma once

#include <cassert>
#include <string>
#include <vector>

#include "engine/core/array1.h"
#include "engine/core/light_model_files.h"

namespace vxlite {

// A table indexed (1..rows, 1..cols), sized at run time, zero-filled.
template <class T>
class Grid {
public:
    void reset(std::size_t rows, std::size_t cols) {
        rows_ = rows;
        cols_ = cols;
        data_.assign(rows * cols, T{});
    }
    T& operator()(std::size_t r, std::size_t c) { return data_[index(r, c)]; }
    const T& operator()(std::size_t r, std::size_t c) const { return data_[index(r, c)]; }

private:
    std::size_t index(std::size_t r, std::size_t c) const {
        assert(r >= 1 && r <= rows_ && c >= 1 && c <= cols_);
        return (c - 1) * rows_ + (r - 1);
    }
    std::size_t rows_ = 0, cols_ = 0;
    std::vector<T> data_;
};

struct LiteTables {
    int NOB = 0;                        // observations
    int NF = 0;                         // forecasts
    int NPER = 0;                       // seasonality
    int IYEAR0 = 0;                     // year of the first observation
    int IPER0 = 0;                      // period of the first observation
    int NINP = 0;                       // input series
    double LAMBDA = 1.0;                // power-transform value of the output
    bool integerForecasts = false;      // the forecasts are whole numbers, as the engine's were
    int K0 = 0;                         // lag terms of the output
    std::string outputName;             // the output series' name, trailing blanks cut
    Grid<double> LXVAL;                 // (row, series): history, future values, baseline and forecasts
    Grid<int> LAGTAB;                   // (term, series): lag of the term
    Grid<double> COEFTAB;               // (term, series): coefficient of the term
    tamberly::Vec1<int> NHIST;          // (series): history values
    tamberly::Vec1<int> NFUT;           // (input): future values
    tamberly::Vec1<int> NSHIFT;         // (input): row shift
    tamberly::Vec1<int> NTERM;          // (input): lag terms

    int out() const { return NINP + 1; }
    bool hasLaggedMemory() const { return K0 >= 1 && LAGTAB(1, static_cast<std::size_t>(out())) >= 1; }
};

extern LiteTables LXT;

// Empties every table.
void clearTables();

// Lays the loaded model out in the tables: history rows NOB-h+1..NOB, future
// rows NOB+1..NOB+NFUT, the baseline in the output's rows NOB+1..NOB+NF.
void fillTables(const tamberly::lightmodel::Model& model);

}  // namespace vxlite
