// Run-time edit formats and free-form (list-directed) input and output.
//
// Every fixed-layout record the engine reads or writes goes through here, so
// that a layout text such as "(1A22,4(I4,1X))" means the same thing in every
// report and result file. Supported descriptors: Iw, Iw.m, Fw.d, Ew.d, Ew.dEe,
// Dw.d, Gw.d, Gw.dEe, A, Aw, nX, Tn, TLn, TRn, BN, BZ, kP, SP/SS/S, "/", ":",
// quoted literals ('..' and ".."), repeat counts before descriptors, before
// "/" and before parenthesised groups, and format reversion: items left at
// the closing parenthesis start a new record and go on from the last
// top-level group (with its count), or from the beginning when there is none.
// Blanks inside a layout and after its closing parenthesis are ignored, so
// the blank-padded texts of the format table work as they stand.
//
// Numbers are written as the Fortran run time writes them: correctly rounded
// (ties to even on the exact binary value), a leading zero only where the
// field has room, a minus sign on a negative number that rounds to zero,
// G switching between its fixed and exponent forms at the same bounds, and
// a number too wide for its field written as asterisks filling the field.
// Layouts are parsed once and kept, so repeated use costs no parsing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tamberly::fmt {

// A value handed to a write. Integers take I, reals F/E/D/G, texts A; an
// integer under F, E or D is written as that real, under G as under Iw (as
// in Fortran); a real under I as its value truncated toward zero. A text
// under a numeric descriptor fills the field with asterisks; a number under
// A is written as its free-form text.
struct Value {
    std::variant<long long, double, std::string> v;
    Value(int x) : v(static_cast<long long>(x)) {}
    Value(long x) : v(static_cast<long long>(x)) {}
    Value(long long x) : v(x) {}
    Value(short x) : v(static_cast<long long>(x)) {}
    Value(float x) : v(static_cast<double>(x)) {}
    Value(double x) : v(x) {}
    Value(const char* x) : v(std::string(x)) {}
    Value(std::string x) : v(std::move(x)) {}
    Value(std::string_view x) : v(std::string(x)) {}
};

// The items of a write, looked at where they stand: a braced list (its
// values live to the end of the call's full expression) or a vector. A
// write's items are most often a braced list of a number or two; seen in
// place they cost no vector of copies.
class Items {
public:
    Items(std::initializer_list<Value> list) : values_(list) {}
    Items(const std::vector<Value>& values) : values_(values) {}
    const Value* begin() const { return values_.data(); }
    const Value* end() const { return values_.data() + values_.size(); }
    std::size_t size() const { return values_.size(); }
    const Value& operator[](std::size_t i) const { return values_[i]; }

private:
    std::span<const Value> values_;
};

// Places a read fills.
using Target = std::variant<int*, std::int16_t*, long long*, double*, float*, std::string*>;

enum class ReadStatus {
    Ok,     // every target filled
    Error,  // a field did not convert (the file's read error), or the layout is not valid
    End,    // the records ran out before the targets did (end of file)
};

// Supplies the next record of a read; false at the end of the file.
using NextRecord = std::function<bool(std::string& record)>;

// Whether `layout` is a layout these routines accept.
bool valid(std::string_view layout);

// The records a write produces ("/" and format reversion start new records).
// Columns skipped by X or T at the end of a record add no blanks to it; T and
// TL move back over a record and later fields overwrite what stands there.
// A layout that is not valid produces no records.
std::vector<std::string> writeRecords(std::string_view layout, Items items);

// A write whose layout gives exactly one record (the first, if more).
std::string write(std::string_view layout, Items items);

namespace layout {
struct Program;
}

// A layout looked up once and held, for a caller that writes field after
// field under the same few layouts; valid on the thread that made it.
class Layout {
public:
    Layout() = default;
    explicit Layout(std::string_view text);

private:
    friend std::string write(const Layout& layout, Items items);
    const layout::Program* program_ = nullptr;  // null: not a valid layout
};

// write under a held layout.
std::string write(const Layout& layout, Items items);

// Reads the targets under the layout from records taken from `next`; a read
// always takes its first record, even with no targets. Short records read as
// if padded with blanks. Blanks inside numeric fields are ignored and an
// all-blank numeric field reads as 0 (BN, the default); under BZ the blanks
// the record holds read as zeros. A real field without a decimal point has
// d decimals implied. A text target under Aw takes exactly w characters,
// under A the rest of the record. Integer targets read under I and G; under
// F, E or D they take the real number truncated toward zero. A field that
// does not convert, or a number too large for its integer target, gives
// Error; targets before it keep what they read.
ReadStatus read(std::string_view layout, const NextRecord& next, const std::vector<Target>& targets);

// A read of one record.
ReadStatus read(std::string_view layout, std::string_view record, const std::vector<Target>& targets);

// Free-form output of the items on one line: each item preceded by one blank,
// integers in their digits, reals in the shortest form that reads back to the
// same value, texts as they stand.
std::string listWrite(Items items);
// Adds what listWrite makes of one real (a blank, then the real) to `out`,
// without building a list.
void appendListReal(std::string& out, double value);

// Free-form input: numbers (or texts) separated by blanks or commas, in order,
// regardless of columns; a read that needs more values than a record holds
// goes on in the next record; "/" ends the read leaving later targets as
// they are; "n*v" repeats a value; an empty value (",,", a leading comma, or
// "n*") leaves its targets as they are. Texts may stand in quotes ('..' or
// ".."); an integer target takes only an integer.
ReadStatus listRead(const NextRecord& next, const std::vector<Target>& targets);

// Free-form input from one record.
ReadStatus listRead(std::string_view record, const std::vector<Target>& targets);

// A record holding just one real as appendListReal writes a finite one
// (blanks, an optional minus, digits, an optional point with digits, an
// optional exponent of at most four digits, blanks): true with its value as
// listRead gives it. False for any other record, left to listRead.
bool plainListReal(std::string_view record, double& value);

}  // namespace tamberly::fmt
