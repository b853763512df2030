// Run-time errors of the front ends: a number, a description and a source.
//
// A front-end procedure that fails raises one of these; the procedure that
// traps it shows it in the standard error box. The numbers are the forms run
// time's own (5 invalid argument, 6 overflow, 75 path or file access...).
#pragma once

#include <QString>
#include <stdexcept>

namespace forms {

// Error numbers the front ends raise or test by name.
enum ErrorNumber : int {
    ERR_INVALID_CALL = 5,  // invalid procedure call or argument
    ERR_OVERFLOW = 6,      // a value outside its type's range
    ERR_SUBSCRIPT = 9,     // an index outside its array
    ERR_DIVISION_BY_ZERO = 11,
    ERR_TYPE_MISMATCH = 13,  // a text that is not a number where one is needed
    ERR_FILE_NOT_FOUND = 53,
    ERR_INPUT_PAST_END = 62,  // a read after the last line of a file
    ERR_PERMISSION_DENIED = 70,
    ERR_PATH_FILE_ACCESS = 75,  // a path or file that may not be opened, written or deleted
    ERR_OBJECT_NOT_SET = 91,    // a node or object that is not there
    ERR_OBJECT_UNLOADED = 364,  // a window that was already unloaded
};

// Base of the numbers that classes raise for their own errors.
constexpr int OBJECT_ERROR_BASE = static_cast<int>(0x80040000u);

// The run time's description of an error number; numbers it does not know
// get the text for an application-defined error.
QString errorDescription(int number);

class RuntimeError : public std::runtime_error {
public:
    // An error with the run time's own description.
    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description, const QString& source = {});

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

}  // namespace forms
