// The records of a problem-set file as its readers see them: one per line
// (CR LF or LF), each the line's first comma-separated field with the
// quotes of a quoted field removed, read through one cursor that numbers the
// lines from 1.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace problemset {

// A value line read: an empty line is 0, a numeric line its value, any other
// line (and a number beyond the range of a double) 0 and not numeric.
struct ValueLine {
    double value = 0;
    bool numeric = true;
    double line = 0;  // number of the line it stood on
};

class AscRecords {
public:
    // The records of a file's bytes.
    explicit AscRecords(const QByteArray& bytes);

    // Reads the file; one that may not be read raises the path or file
    // access error, with the reason.
    static AscRecords fromFile(const QString& path);

    // Records of the file; an empty last record is not counted.
    int count() const { return count_; }

    // The line number of the record under the cursor, from 1.
    double lineCounter() const { return static_cast<double>(position_ + 1); }
    bool atEnd() const { return position_ >= records_.size(); }

    // The text of the record under the cursor; past the last record the
    // "no current record" error is raised.
    const QString& text() const;
    // The text, which must not be empty or blank: such a record raises the
    // invalid-use-of-Null error, as a missing field does.
    const QString& requiredText() const;
    void moveNext() { ++position_; }

    // The record under the cursor as a value; the cursor moves on.
    ValueLine readValue();

private:
    QStringList records_;
    qsizetype position_ = 0;
    int count_ = 0;
};

// Error numbers of the record cursor.
constexpr int ERR_NO_CURRENT_RECORD = 3021;
constexpr int ERR_INVALID_USE_OF_NULL = 94;

}  // namespace problemset
