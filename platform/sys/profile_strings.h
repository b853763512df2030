// Profile strings: sections and keys of an INI file, found ignoring case.
//
// A section starts with a line "[name]"; its keys are lines "key=value"
// (blanks around key and value dropped, one pair of enclosing quotes taken
// off the value). Lines starting with ";" are comments. Writers keep every
// other line and write CR LF line ends.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace sys::profile {

// The value of `key` in `section` of `file`; nullopt when absent.
std::optional<QString> readString(const QString& file, const QString& section, const QString& key);

// The key names of `section`, and the section names of `file`, in file order.
QStringList keyNames(const QString& file, const QString& section);
QStringList sectionNames(const QString& file);

// Sets the key, creating the file and the section when missing; false when
// the file could not be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value);

// Deletes the key, or with an empty key the whole section; false when the
// file could not be written.
bool deleteKey(const QString& file, const QString& section, const QString& key);

}  // namespace sys::profile
