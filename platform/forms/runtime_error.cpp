/*
 * Pairs an error number with its text and source; the one-argument constructor looks the text up
 * in errorDescription and delegates to the other.
 */
#include "platform/forms/runtime_error.h"

namespace forms {

QString errorDescription(int number) {
    switch (number) {
    case ERR_INVALID_CALL: return QStringLiteral("Invalid procedure call or argument");
    case ERR_OVERFLOW: return QStringLiteral("Overflow");
    case ERR_DIVISION_BY_ZERO: return QStringLiteral("Division by zero");
    case ERR_TYPE_MISMATCH: return QStringLiteral("Type mismatch");
    case ERR_FILE_NOT_FOUND: return QStringLiteral("File not found");
    case ERR_INPUT_PAST_END: return QStringLiteral("Input past end of file");
    case ERR_PERMISSION_DENIED: return QStringLiteral("Permission denied");
    case ERR_PATH_FILE_ACCESS: return QStringLiteral("Path/File access error");
    case ERR_OBJECT_NOT_SET: return QStringLiteral("Object variable or With block variable not set");
    case ERR_OBJECT_UNLOADED: return QStringLiteral("Object was unloaded");
    // Numbers built on OBJECT_ERROR_BASE have no case and land here, so a text of their own has to
    // come through the constructor that takes a description.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

// The description is kept twice: in the base class, so that what() works for code catching
// std::exception, and as the QString that description() returns.
RuntimeError::RuntimeError(int number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), number_(number), description_(description), source_(source) {}

}  // namespace forms
