#include "common/problemset/asc_records.h"

#include <QFile>

#include "common/problemset/ansi_text.h"
#include "common/problemset/plain_number.h"
#include "platform/forms/int16.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace problemset {

namespace {

// The first field of a comma-separated line: up to the first comma, or the
// text between the quotes of a quoted field (a doubled quote stands for one).
QString firstField(const QString& line) {
    const qsizetype start = line.indexOf(QLatin1Char('"'));
    if (start < 0 || !line.left(start).trimmed().isEmpty()) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        return comma < 0 ? line : line.left(comma);
    }
    QString field;
    for (qsizetype i = start + 1; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('"')) {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            ++i;
        } else {
            break;
        }
    }
    return field;
}

}  // namespace

AscRecords::AscRecords(const QByteArray& bytes) {
    const QString text = fromAnsi(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's own end
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        records_ << firstField(line);
    }
    count_ = static_cast<int>(records_.size());
    if (count_ > 0 && records_.last().isEmpty()) --count_;
}

AscRecords AscRecords::fromFile(const QString& path) {
    QFile file(sys::resolvePath(path));
    if (!sys::openRegularFile(file))
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS,
                                  QStringLiteral("Path/File access error: the file cannot be read (") +
                                      sys::regularFileError(file) + QStringLiteral(")"));
    return AscRecords(file.readAll());
}

const QString& AscRecords::text() const {
    if (atEnd())
        throw forms::RuntimeError(ERR_NO_CURRENT_RECORD,
                                  QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                                 "Requested operation requires a current record."));
    return records_[position_];
}

const QString& AscRecords::requiredText() const {
    const QString& record = text();
    // Every line is read trimmed: a line of blanks is an empty line.
    if (record.trimmed().isEmpty())
        throw forms::RuntimeError(ERR_INVALID_USE_OF_NULL, QStringLiteral("Invalid use of Null"));
    return record;
}

ValueLine AscRecords::readValue() {
    ValueLine value;
    value.line = lineCounter();
    const QString& record = text();
    if (double plain = 0; plainNumber(record, plain)) {
        value.value = plain;
    } else if (forms::isNumeric(record)) {
        // A number beyond the range of a double does not read.
        bool inRange = false;
        const double number = record.trimmed().toDouble(&inRange);
        if (inRange) value.value = number;
        else value.numeric = false;
    } else if (!record.trimmed().isEmpty()) {
        value.numeric = false;
    }
    moveNext();
    return value;
}

}  // namespace problemset
