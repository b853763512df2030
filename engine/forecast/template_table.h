// MAKEBJ1A: the report page template table, and its page index.
//
// The report tables take their headings, label lines and the columns and
// formats of their value fields from the template lines (RPT.TPLTAB, 514
// lines of 81 characters). Lines 1-19 index the pages: line k holds the
// first line of page k in columns 1-4 (blank for pages 7, 9, 15 and 17). A
// field layout line reads "first,last,format", as "52,56,(F5.2)".
// MAKEBJ1A is declared with the table in report_state.h.
#pragma once

#include "engine/forecast/report_state.h"

namespace tamberly {

constexpr int TEMPLATE_PAGES = 19;  // index lines at the top of the table

// Page numbers of the report tables in the index.
enum TemplatePage : int {
    PAGE_TITLE = 1,              // title block of the identification report
    PAGE_CROSS_CORRELATION = 2,  // pre-whitened statistics and cross correlations
    PAGE_ACF_TABLE = 3,          // ACF and PACF with standard errors and Ljung-Box statistics
    PAGE_ACF_BARS = 4,           // ACF and PACF bar charts
    PAGE_MODEL = 5,              // parameter table of the model report
    PAGE_ESTIMATION = 6,         // model statistics of the estimation report
    PAGE_FITTED = 8,             // fitted values and residuals
    PAGE_SUFFICIENCY = 10,       // sufficiency test
    PAGE_VARIANCE = 11,          // variance-change test
    PAGE_OUTLIERS = 12,          // outlier table
    PAGE_FORECAST_HISTORY = 13,  // forecast accuracy statistics
    PAGE_FORECAST_TABLE = 14,    // forecast table
    PAGE_SIMULATION = 16,        // simulated series
    PAGE_SIMULATED_LIMITS = 18,  // forecast table with simulated limits
    PAGE_CONSTANCY = 19,         // parameter-constancy test
};

// The first template line of `page`, read from its index line with
// "(BN,I4)"; 0 for an index line that is blank or a page outside 1-19.
int templatePage(int page);

}  // namespace tamberly
