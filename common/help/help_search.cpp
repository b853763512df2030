/*
 * Loads each help page in turn, reduces it to its visible text and keeps it when that text holds
 * all the words, then sorts the hits by title; nothing is kept between searches.
 */
#include "common/help/help_search.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

std::vector<HelpHit> searchHelpPages(const QString& folder, const QString& words) {
    const QStringList asked = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<HelpHit> hits;
    // Without this return a blank search would match every page, since all_of is true for an empty
    // list.
    if (asked.isEmpty()) return hits;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QTextDocument page;
        page.setHtml(QString::fromUtf8(file.readAll()));
        const QString text = page.toPlainText();
        // Words also match inside longer ones: "cast" finds "Forecast".
        const bool all = std::all_of(asked.begin(), asked.end(),
                                     [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
        if (!all) continue;
        const QString title = page.metaInformation(QTextDocument::DocumentTitle).trimmed();
        hits.push_back({name, title.isEmpty() ? name : title});
    }
    std::sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return hits;
}
