#include "platform/sys/profile_strings.h"

#include <QFile>
#include <QSaveFile>

#include "platform/sys/file_lookup.h"

namespace sys::profile {

namespace {

QStringList readLines(const QString& file) {
    QFile f(resolvePath(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool writeLines(const QString& file, const QStringList& lines) {
    QSaveFile f(resolvePath(file));
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) f.write((line + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

// The name of a section header line, or nullopt for any other line.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyOf(const QString& line) {
    if (line.trimmed().startsWith(QLatin1Char(';'))) return std::nullopt;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return KeyLine{line.left(eq).trimmed(), value};
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines [first, end) of a section's body; first = -1 when it is absent.
struct Range {
    int header = -1;
    int end = -1;
};

Range findSection(const QStringList& lines, const QString& section) {
    Range r;
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(lines[i]);
        if (!name) continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (same(*name, section)) r.header = i;
    }
    if (r.header >= 0) r.end = static_cast<int>(lines.size());
    return r;
}

}  // namespace

std::optional<QString> readString(const QString& file, const QString& section, const QString& key) {
    const QStringList lines = readLines(file);
    const Range r = findSection(lines, section);
    for (int i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        const std::optional<KeyLine> k = keyOf(lines[i]);
        if (k && same(k->key, key)) return k->value;
    }
    return std::nullopt;
}

QStringList keyNames(const QString& file, const QString& section) {
    const QStringList lines = readLines(file);
    const Range r = findSection(lines, section);
    QStringList keys;
    for (int i = r.header + 1; r.header >= 0 && i < r.end; ++i)
        if (const std::optional<KeyLine> k = keyOf(lines[i])) keys << k->key;
    return keys;
}

QStringList sectionNames(const QString& file) {
    QStringList names;
    for (const QString& line : readLines(file))
        if (const std::optional<QString> name = sectionOf(line)) names << *name;
    return names;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value) {
    QStringList lines = readLines(file);
    const QString entry = key + QLatin1Char('=') + value;
    Range r = findSection(lines, section);
    if (r.header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        return writeLines(file, lines);
    }
    int last = r.header;
    for (int i = r.header + 1; i < r.end; ++i) {
        const std::optional<KeyLine> k = keyOf(lines[i]);
        if (k && same(k->key, key)) {
            lines[i] = entry;
            return writeLines(file, lines);
        }
        if (!lines[i].trimmed().isEmpty()) last = i;
    }
    lines.insert(last + 1, entry);
    return writeLines(file, lines);
}

bool deleteKey(const QString& file, const QString& section, const QString& key) {
    QStringList lines = readLines(file);
    const Range r = findSection(lines, section);
    if (r.header < 0) return true;
    if (key.isEmpty()) {
        lines.erase(lines.begin() + r.header, lines.begin() + r.end);
        return writeLines(file, lines);
    }
    for (int i = r.header + 1; i < r.end; ++i) {
        const std::optional<KeyLine> k = keyOf(lines[i]);
        if (k && same(k->key, key)) {
            lines.removeAt(i);
            return writeLines(file, lines);
        }
    }
    return true;
}

}  // namespace sys::profile
