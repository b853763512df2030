// The light model and its three files.
//
// After a forecast run the engine exports the final equation of the output
// series as a light model: a model-lines file (stem.VXL) with the header, one
// record per dynamic input and one for the output, a weight section per input
// and the output's autoregressive section, and the baseline of each lead
// time; a history file (stem.HIS) with the past values the weights reach; and
// a future-values file (stem.FUT) with the inputs' values over the horizon.
// The engine writes them under the stem VELXLITE, the light forecaster writes
// its copies under WELXLITE, and every reader and writer of either goes
// through this one implementation of the layout.
//
// Row numbering of a loaded model, as the forecasters use it: row r is period
// r counted from the first observation. Input i's history fills rows
// NOB-h+1..NOB and its future values rows NOB+1..NOB+futureCount, so row r of
// input i holds the input's value of period r - lead. The output's history
// fills rows NOB-h+1..NOB; row NOB+s is forecast period s.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace tamberly::lightmodel {

// What a model may hold. The counts are I4 fields, so no section can carry
// more than 9999 lines; the series limit is that of the engine's table.
constexpr int MAX_INPUTS = 149;          // the output takes the 150th series
constexpr int MAX_OBSERVATIONS = 10000;
constexpr int MAX_FORECASTS = 600;
constexpr int MAX_TERMS = 9999;          // lines of one weight section

// Width of a model line: readers take the first 60 characters.
constexpr std::size_t LINE_WIDTH = 60;

// The power-transform values a model may hold, and the largest baseline.
constexpr double MIN_LAMBDA = -1.0;
constexpr double MAX_LAMBDA = 1.0;
constexpr double MAX_BASELINE = 1e100;

// A term counts only when its value and its coefficient exceed this.
constexpr double NEGLIGIBLE = 1e-10;

enum class Status {
    Ok,
    Empty,         // no model: no file, no lines, or a blank header line
    Malformed,     // lines or values missing, a field that is not a number, counts that disagree
    BeyondLimits,  // counts past the limits above, or a value too wide for its field
    FileFailure,   // a file that should be there cannot be opened, or one cannot be written
};

struct Term {
    int lag = 0;               // periods back from the forecast period
    double coefficient = 0.0;  // weight of the value lag periods back
};

struct Series {
    std::string name;              // up to 22 characters, trailing blanks cut
    int historyCount = 0;          // history values the record announces (columns 25-28)
    int futureCount = 0;           // inputs: future values, NF + lead (columns 29-32)
    int lead = 0;                  // inputs: the row shift of the values (columns 33-36)
    std::vector<Term> terms;       // the section's weight lines in file order
    std::vector<double> history;   // history values, oldest first
    std::vector<double> future;    // inputs: future values in period order
    int countLine = 0;             // line number of the section's count line (set by parsing)
};

struct Model {
    int lastYear = 0;       // date of the last observation (header columns 7-15)
    int lastPeriod = 0;
    int NOB = 0;            // observations
    int NF = 0;             // forecasts
    int NPER = 0;           // seasonality
    int IYEAR0 = 0;         // year and period of the first observation
    int IPER0 = 0;
    double LAMBDA = 1.0;    // power-transform value of the output: 1 none, 0 logarithm
    // The engine handed back whole-number forecasts (header columns 51-54,
    // "   1"; blank in models without the rule): the light forecaster
    // rounds its forecasts alike.
    bool integerForecasts = false;
    std::vector<Series> inputs;   // the dynamic inputs, in series order
    Series output;
    std::vector<double> baseline;  // b(h), h = 1..NF
    std::vector<double> stdError;  // standard error of lead time h
    int baselineLine = 0;          // line number of the first baseline line (set by parsing)

    int NINP() const { return static_cast<int>(inputs.size()); }
    // The output feeds on its own past when its first term has a lag of 1 or more.
    bool hasLaggedMemory() const { return !output.terms.empty() && output.terms.front().lag >= 1; }
};

// A model line as readers see it: NULs as blanks, cut or padded to 60.
std::string normalLine(std::string_view line);

// Reads the model from its lines (values stay empty). Besides the layout it
// checks that every term of a series reaches only rows that the history and
// future values fill, so a model that parses can be forecast without reading
// outside what it carries. `why` tells the first fault found.
Status parseLines(const std::vector<std::string>& lines, Model& model, std::string& why);

// The number of values the readers take from the history and future sources:
// for each input its announced history, then the output's history when it has
// lagged memory; for each input its future values.
int historyTaken(const Model& model);
int futureTaken(const Model& model);

// Hands the values out to the series in reading order; `values` holds
// historyTaken (futureTaken) values.
void assignHistory(Model& model, const double* values);
void assignFuture(Model& model, const double* values);

// Reads the history values from records of a history file (inputs' values as
// F25.10 from columns 1-25, the output's in free form) and the future values
// from records of a future-values file (free form), one value per record.
Status readHistory(Model& model, const fmt::NextRecord& next, std::string& why);
Status readFuture(Model& model, const fmt::NextRecord& next, std::string& why);

// Malformed when any number of the model is NaN or infinite (forecasts
// from it would be no numbers), when the power-transform value lies outside
// the range every model entry holds it to, or when a baseline value or its
// standard error is beyond what an engine run hands back (code 28 ends a run
// with such values): forecasts from them would be absurd.
Status checkValues(const Model& model, std::string& why);

// The lines and records of the three files. A value too wide for its field
// gives BeyondLimits; series whose values disagree with their counts give
// Malformed.
Status formatLines(const Model& model, std::vector<std::string>& lines, std::string& why);
Status historyRecords(const Model& model, std::vector<std::string>& records, std::string& why);
Status futureRecords(const Model& model, std::vector<std::string>& records, std::string& why);

// The units the files are read or written on.
struct FileUnits {
    int model = 0;
    int history = 0;
    int future = 0;
};

// Reads stem.VXL, .HIS and .FUT from the current folder (names found ignoring
// case). `lines` receives the model lines as read (each normalised); files
// are closed and kept. A missing model file is Empty; the values are checked
// by checkValues.
Status readFiles(std::string_view stem, const FileUnits& units, Model& model,
                 std::vector<std::string>& lines, std::string& why);

// Writes the three files under `stem`; the history and future files are
// deleted when they would hold no value. Nothing is written when the model
// cannot be laid out.
Status writeFiles(std::string_view stem, const FileUnits& units, const Model& model, std::string& why);

}  // namespace tamberly::lightmodel
