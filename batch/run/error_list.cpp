#include "batch/run/error_list.h"

#include <QFile>

#include "common/problemset/ansi_text.h"
#include "platform/forms/application.h"

namespace batchrun {

QString errorListPath() { return forms::appFile(QStringLiteral("Process Errors.Err")); }

bool appendErrorList(const QStringList& lines) {
    QFile file(errorListPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QByteArray bytes;
    for (const QString& line : lines) bytes += problemset::toAnsi(line) + "\r\n";
    return file.write(bytes) == bytes.size();
}

QStringList errorListItems(const QByteArray& content) {
    const QString text = problemset::fromAnsi(content);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
        if (i >= n) break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = end + 1;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n')) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n')) ++i;
            item = text.mid(start, i - start);
            if (item.endsWith(QLatin1Char('\r'))) item.chop(1);
            item = item.trimmed();
            if (item.isEmpty() && (i >= n || text[i] == QLatin1Char('\n'))) {
                if (i < n) ++i;  // an empty line holds no item
                continue;
            }
        }
        items << item;
        if (i < n) ++i;  // the comma or the line end
    }
    return items;
}

}  // namespace batchrun
