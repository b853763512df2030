// The hand-back's working state and its side files: OPTIMIZE.DAT, the dump
// PARAMOUT.TXT, the peak report (stem.PEK), HISTFORE.TXT, the residual file
// stem.RES, the saved final and light models, and the scratch files the
// hand-back deletes. PARAMOUT (paramout.h) drives them in its order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamberly {

// Notes in the run log, once per array, that a result was cut at the
// capacity of the caller's array.
class CutNote {
public:
    explicit CutNote(const char* what) : what_(what) {}
    void operator()();

private:
    const char* what_;
    bool noted_ = false;
};

// A caller's array of known capacity, numbered from 1. A write past the
// capacity is dropped and noted; a read past it gives 0.
template <class T>
class CallerArray {
public:
    CallerArray(T* data, long capacity, const char* what)
        : data_(data), capacity_(data ? std::max(0L, capacity) : 0L), cut_(what) {}
    long capacity() const { return capacity_; }
    bool holds(long i) const { return i >= 1 && i <= capacity_; }
    T operator()(long i) const { return holds(i) ? data_[i - 1] : T{}; }
    void set(long i, T value) {
        if (holds(i)) data_[i - 1] = value;
        else cut_();
    }
    void noteCut() { cut_(); }

private:
    T* data_;
    long capacity_;
    CutNote cut_;
};

// A caller's array of fixed-width texts, numbered from 1, bounded the same way.
class CallerTexts {
public:
    CallerTexts(char* data, long count, std::size_t width, const char* what)
        : data_(data), capacity_(data ? std::max(0L, count) : 0L), width_(width), cut_(what) {}
    long capacity() const { return capacity_; }
    // Line i becomes `text`, cut or blank-padded to the width.
    void set(long i, std::string_view text);
    std::string operator()(long i) const;
    void noteCut() { cut_(); }

private:
    char* data_;
    long capacity_;
    std::size_t width_;
    CutNote cut_;
};

// A series name as handed back: trimmed, a NUL after its last character
// (none when it fills the field), blank-padded to 22.
std::string handedBackName(std::string_view name);

// One call of the hand-back: the caller's arrays and the values its steps share.
struct HandBack {
    CallerArray<std::int16_t> dataprop;   // argument 4
    CallerTexts dataname;                 // argument 5
    CallerArray<std::int16_t> datatype;   // argument 6
    CallerArray<double> history;          // argument 7
    CallerArray<double> retained;         // argument 9, element 1 only
    CallerArray<std::int16_t> modelp;     // argument 10
    CallerTexts modellines;               // argument 11
    CallerTexts equationlines;            // argument 12
    CallerArray<double> forecasts;        // argument 13
    CallerArray<double> fitted;           // argument 14
    CallerArray<double> residuals;        // argument 15
    CallerArray<double> adjusted;         // argument 16
    CallerArray<double> xinterv;          // argument 17
    CallerArray<double> statistics;       // argument 18
    int ndrop = 0;                 // leading observations dropped by the model stage
    int storemf = 0;               // store-model-form switch
    int mode = 0;                  // call site, 1 to 3
    int ifirst = 1;                // first observation used for modelling, at least 1
    int year0 = 0;                 // first year of the data before the first-period step
    int per0 = 0;                  // first period of the data before the first-period step
    bool sparse = false;           // FAST.SPA existed when the hand-back began
    bool nobWasZero = false;       // NOB was 0 and the observations kept aside stood in
    int nfirst = 1;                // first observation with a fitted value
    int retainedInFit = 0;         // retained values taken into the fit
    double relativeErrorSum = 0;   // mean absolute relative error of the fit, being summed

    long block() const;            // values per series block of the history: NOB + NF
    int count(int i) const { return modelp(i); }
    void setCount(int i, long value) { modelp.set(i, static_cast<std::int16_t>(value)); }
};

// The output series' file stem (its first LOUTST characters), a plain name
// in the run folder.
std::string outputStem();

// The problem set's series names (22 characters each) from a problem-set
// file: the count on line 4, the names from line 12 on; empty when the file
// does not read.
std::vector<std::string> problemSetSeriesNames(std::string_view file);

// The side files in the order the hand-back writes them.
void writeOptimizeDat();
void deleteProblemSetFiles();
void openParamoutDump(int mode);
void dumpEntryCounts(const HandBack& hb);
void copyFinalModel();
void deleteModelScratch();
void writePeakReport(const HandBack& hb);
void writeResidualFile(const HandBack& hb);
void keepLightModel();
void dumpResults(const HandBack& hb);
void dumpPulseMove(int series, long block, long element, long movedTo);
void dumpClosing(const HandBack& hb);
void closeParamoutDump();
void writeHistfore(const HandBack& hb);
void cleanUpAfterHandBack(HandBack& hb);

}  // namespace tamberly
