#include "platform/data/delimited_text.h"

#include <QFile>
#include <QFileInfo>

namespace data {

Sheet parseDelimitedText(const QString& text, QChar separator) {
    Sheet sheet;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    sheet.rows.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringList fields = line.split(separator);
        sheet.rows.emplace_back(fields.begin(), fields.end());
    }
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
