#include "platform/data/delimited_text.h"

#include <QFile>
#include <QFileInfo>

namespace data {

// Fields as RFC 4180 has them: a field that starts with a quote runs to
// the closing quote, may hold separators and line ends, and "" stands for
// one quote; a field that does not start with one is taken as it stands.
Sheet parseDelimitedText(const QString& text, QChar separator) {
    const QChar quote = QLatin1Char('"');
    Sheet sheet;
    std::vector<QString> row;
    QString field;
    bool quoted = false, inQuotes = false;
    const auto endField = [&] {
        row.push_back(field);
        field.clear();
        quoted = false;
    };
    const auto endRow = [&] {
        endField();
        sheet.rows.push_back(std::move(row));
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c != quote) field += c;
            else if (i + 1 < text.size() && text[i + 1] == quote) field += text[++i];
            else inQuotes = false;
        } else if (c == quote && field.isEmpty() && !quoted) {
            inQuotes = quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            if (!quoted && field.endsWith(QLatin1Char('\r'))) field.chop(1);
            endRow();
        } else if (c == QLatin1Char('\r') && quoted) {
            // the line end after a closing quote
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.empty() || quoted) endRow();
    // Empty lines at the end are dropped.
    while (!sheet.rows.empty() && sheet.rows.back().size() == 1 && sheet.rows.back().front().isEmpty())
        sheet.rows.pop_back();
    return sheet;
}

bool readDelimitedText(const QString& path, QChar separator, Sheet& sheet, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // Text files of this system are in the ANSI code page.
    sheet = parseDelimitedText(QString::fromLatin1(file.readAll()), separator);
    sheet.name = QFileInfo(path).fileName();
    return true;
}

}  // namespace data
