// The candidate forms of the form search (IDFBNDX) and the rules that judge
// them: which are tried, which estimates are usable and admissible, their
// scores, and whether one beats the best so far.
#pragma once

#include "engine/identify/form_search.h"

namespace tamberly::formsearch {

// What one call of the search works with.
struct SearchContext {
    int mode = FORM_NOISE;           // FormSearchMode
    int origin = FORM_FIRST;         // FormSearchOrigin
    int s = 1;                       // seasonal period in effect, 1 for none
    int nv = 0;                      // values handed over
    int m = 0;                       // sample values used
    int nobs = 0;                    // observations of the series
    const double* series = nullptr;  // the series modelled
    double mean = 0;                 // its mean
};

// One candidate: its form and its counts.
struct Candidate {
    OperatorForm form;  // factors, lags, and the estimates once made
    int factors = 0;    // factors of the form (f)
    int n = 0;          // coefficients of the form
    int p = 0;          // numerator coefficients of a transfer function; 0 for a noise model
};

// The form of left-side form i and right-side form j, coefficients 0.
Candidate buildCandidate(const SearchContext& c, int i, int j);

// True for a candidate the search does not estimate.
bool skipCandidate(const SearchContext& c, int i, int j, const Candidate& cand);

// False when an estimate is vanishingly small, or a transfer function's
// denominator is near -1.
bool usableEstimates(const SearchContext& c, int i, const Candidate& cand);

// True when every tested factor lies in the stationarity region, and a lone
// first-order autoregression of a noise model is strong enough to keep.
bool admissible(const SearchContext& c, const Candidate& cand);

// A transfer function's two-coefficient numerator at lags 0 and 1 with a
// small first coefficient keeps its second coefficient alone, at lag 1.
void shortenTransferNumerator(const SearchContext& c, int i, int j, Candidate& cand);

// The candidate's theoretical values into FSR.theoretical (THEORYA with
// work1 and work2 as scratch). False, with IRETC as THEORYA left it, when
// they cannot be formed, or (IRETC 0) when a lone moving-average factor
// comes out too strong.
bool theoreticalValues(const SearchContext& c, int i, int j, const Candidate& cand, double* work1, double* work2);

// The sum of squared differences between the sample and theoretical values;
// 1.0E30 for a form with as many coefficients as values.
double candidateScore(const SearchContext& c, const Candidate& cand);

// True when a candidate of this score beats the best so far.
bool wins(const SearchContext& c, double score, const Candidate& cand);

// Form number 76000 + 10 i + j of the review file.
int formNumber(int i, int j);

}  // namespace tamberly::formsearch
