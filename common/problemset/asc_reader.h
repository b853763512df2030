// The problem-set reader's checks: objectives, data properties and their
// ranges, names (repaired), data types, the counts of future, retained and
// forecast values, and the file's size. Pure: the caller shows the notices
// in their order and applies what the stages reached stand for.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "common/problemset/asc_format.h"
#include "common/problemset/asc_records.h"

namespace problemset {

// A message of the reader: number 1 to 15 refuses the file, 16 to 19 warn
// of a repaired name.
struct ReaderNotice {
    int number = 0;
    QString text;
    bool refuses() const { return number <= 15; }
};

// The stages of the header, in reading order.
enum class ReadStage {
    None,
    SecondObjective,  // objectives 1 and 2 are read (a new set's run files may go)
    Objectives,       // the three objective codes are read
    Properties,  // the eight data properties are numbers
    Ranges,      // they lie in their ranges
    Names,       // the names are read and repaired
    Types,       // the data types are valid
    Counts,      // the future, retained and forecast counts agree
    Complete,    // the file holds exactly the lines the header announces
};

struct HeaderRead {
    ProblemSet set;                     // objectives, properties, names and types as far as read; no values
    int16_t q = 0;                      // inputs of data type 1 to 3
    long long recordCount = 0;          // records of the file
    std::vector<ReaderNotice> notices;  // in the order shown; a refusal ends the list
    ReadStage stage = ReadStage::None;  // the last stage passed
    bool refused() const { return !notices.empty() && notices.back().refuses(); }
};

// A name as the reader keeps it: the trimmed text examined character by
// character, cut before position limit + 1, every character other than a
// letter, a digit, "_", "+", "-", "(" and ")" replaced by "_".
struct RepairedName {
    QString name;
    bool cut = false;   // the text was longer than the limit
    int replaced = 0;   // characters replaced (within the limit)
};
RepairedName repairName(const QString& text, int limit);

// The range refusal of the data properties, number 0 when they pass. Every
// range applies to every seasonality.
ReaderNotice checkRanges(const tamberly::Array1<int16_t, kDataProperties>& dataProp);

// The count refusal (M11 to M14) for `q` inputs of data type 1 to 3, number
// 0 when the counts agree.
ReaderNotice checkFutureCounts(const tamberly::Array1<int16_t, kDataProperties>& dataProp, int q);

// Reads the header from the first record on into `read`, stage by stage,
// leaving the cursor on the first historical value once the size agrees.
// Raises the run-time errors of the record cursor and the overflow error for
// an integer field beyond 16 bits; `read` then holds what was read before.
void readHeader(AscRecords& records, HeaderRead& read);

// What a missing or empty header line stops the read at: the line under the
// cursor when the record cursor raised its error, the set as far as read.
QString missingLineMessage(const HeaderRead& read, double line, bool pastEnd);

// Reads the values of a complete file into read.set; returns the numbers of
// the lines that were not numeric (read as 0).
std::vector<double> readValues(AscRecords& records, HeaderRead& read);

}  // namespace problemset
