// Form searches that repeat one already made in the run.
//
// The sufficiency stage searches the same residual autocorrelations again
// and again (a check that changes nothing leaves the residuals as they
// were, and every trial of the tournament meets the same first models). A
// search is a function of what it reads: its arguments but the series
// (read only by a filter the search does not run), the counts of the
// series table, the input names, the output's factors, differencing and
// non-zero values, NOBFS, three triggers and the return code. Each
// completed search is kept under those bytes, compared whole, with what it
// wrote that is read after it: the entries of the caller's arrays and of
// its scratch that it wrote, the bounds and best form of FSR, and the
// candidate whose theoretical values it formed last, which a served search
// forms again so that the working equation (and the state kept with it)
// is as the search left it. FSR's value tables are not kept: every search
// clears them before it reads them. A served search opens and deletes its
// review file as the search did, without its lines: without the routine
// trace the file is deleted unread, and with the trace on no search is
// served. The kept searches are forgotten at the start of every run.
//
// Routines: formSearchKey, keptFormSearch, keepFormSearch,
// forgetFormSearches, and the arrays that record a search's writes.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/identify/form_candidates.h"

namespace tamberly {

// The arguments of IDFBNDX that a search reads (form_search.h).
struct FormSearchCall {
    int mode, period;
    const double* v;
    int nv, nobs;
    double mean;
    // The significance flags the search reads, at the proposed period and
    // at lag 2 (INT_MIN where it reads none).
    int periodFlag, lagTwoFlag;
    int origin, iser, delay, callerCode;
    int nonZero;  // the output's values that count as non-zero
};

// The bytes of everything the search reads.
std::string formSearchKey(const FormSearchCall& call);

// An array handed to the search in place of the caller's, every entry
// first a value no computation yields: afterwards the entries that hold
// another value are those the search wrote.
template <class T>
class RecordedArray {
public:
    explicit RecordedArray(int n) : values_(static_cast<std::size_t>(n > 0 ? n : 1), unwritten()) {}
    T* data() { return values_.data(); }
    // The written entries, in index order.
    std::vector<std::pair<int, T>> written() const {
        std::vector<std::pair<int, T>> w;
        for (std::size_t k = 0; k < values_.size(); ++k)
            if (!isUnwritten(values_[k])) w.emplace_back(static_cast<int>(k), values_[k]);
        return w;
    }

private:
    static T unwritten() {
        if constexpr (std::is_same_v<T, double>) return std::bit_cast<double>(std::uint64_t{0x7FF45EA7C4A50001ULL});
        else return INT_MIN;
    }
    static bool isUnwritten(const T& x) {
        if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(unwritten());
        else return x == INT_MIN;
    }
    std::vector<T> values_;
};

template <class T>
void putWritten(const std::vector<std::pair<int, T>>& entries, T* target) {
    for (const auto& [k, x] : entries) target[k] = x;
}

// What a completed search left.
struct KeptFormSearch {
    std::string key;
    std::vector<std::pair<int, int>> nfac, ncoef, lags;
    std::vector<std::pair<int, double>> coef, work1, work2;
    int istartd = 0, iendd = 0, istartn = 0, iendn = 0, bestCount = 0;
    double bestScore = 0;
    OperatorForm best;
    // The last candidate whose theoretical values were formed, if any.
    bool formed = false;
    int formedI = 0, formedJ = 0;
    formsearch::SearchContext formedContext;
    formsearch::Candidate formedCandidate;
};

// The kept search of this key, null when none.
const KeptFormSearch* keptFormSearch(const std::string& key);
void keepFormSearch(KeptFormSearch search);
void forgetFormSearches();

// For tests: reuse switched off (every call searches), and what the run's
// reuse did.
struct FormSearchReuse {
    bool off = false;
    int kept = 0, served = 0;
};
extern FormSearchReuse FORMREUSE;

}  // namespace tamberly
