#include "platform/data/xlsx_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <minizip/unzip.h>

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <optional>

#include "platform/xml/document.h"

namespace data {

namespace {

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// The sheet sizes of the format, and the most cells a sheet's table may
// span: a few cells far apart must not ask for a table of billions.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;  // column XFD
constexpr long long kMaxCells = 4LL * 1024 * 1024;
// The most a part may unpack to; a small file can unpack to gigabytes.
constexpr qsizetype kMaxPartBytes = 64LL * 1024 * 1024;

bool readPart(void* zip, const QString& name, QByteArray& out) {
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK) return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    out.clear();
    char buffer[16384];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && out.size() + got <= kMaxPartBytes)
        out.append(buffer, got);
    unzCloseCurrentFile(zip);
    return got == 0;
}

Doc parse(const QByteArray& bytes) { return Doc(xml::parseUntrusted(bytes, QStringLiteral("part.xml"), nullptr)); }

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

QString attribute(const xmlNode* node, const char* name) {
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>(name)) == 0 && a->children)
            return QString::fromUtf8(reinterpret_cast<const char*>(a->children->content));
    return {};
}

QString text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return result;
}

// Calls `visit` on every element of that name below `node`, in document order.
template <typename Visit>
void each(const xmlNode* node, const char* name, Visit visit) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (named(child, name))
            visit(child);
        else if (child->type == XML_ELEMENT_NODE)
            each(child, name, visit);
    }
}

// The text of every string item; rich text runs are joined. A workbook may
// have no shared strings; false when it has them and they do not parse.
bool sharedStrings(void* zip, std::vector<QString>& strings) {
    QByteArray bytes;
    if (!readPart(zip, QStringLiteral("xl/sharedStrings.xml"), bytes)) return true;
    const Doc doc = parse(bytes);
    if (!doc) return false;
    each(xmlDocGetRootElement(doc.get()), "si", [&](const xmlNode* si) {
        QString joined;
        each(si, "t", [&](const xmlNode* t) { joined += text(t); });
        strings.push_back(joined);
    });
    return true;
}

// The column of a reference such as "AB12", from 0; -1 past column XFD or
// without a column.
int columnOf(const QString& reference) {
    int col = 0;
    for (const QChar ch : reference) {
        const char16_t letter = ch.toUpper().unicode();
        if (letter < 'A' || letter > 'Z') break;
        col = col * 26 + (letter - 'A' + 1);
        if (col > kMaxColumns) return -1;
    }
    return col - 1;
}

// The row of a row's number text, from 0; -1 outside the sheet's rows.
int rowOf(const QString& number) {
    bool ok = false;
    const int row = number.toInt(&ok);
    return ok && row >= 1 && row <= kMaxRows ? row - 1 : -1;
}

bool readSheet(void* zip, const QString& part, const std::vector<QString>& strings, Sheet& sheet, QString& error) {
    QByteArray bytes;
    if (!readPart(zip, part, bytes)) return false;
    const Doc doc = parse(bytes);
    if (!doc) return false;
    const QString tooLarge = QStringLiteral("Sheet %1 of the workbook spans more than the %2 cells a sheet may hold.")
                                 .arg(sheet.name).arg(kMaxCells);
    std::map<int, std::map<int, QString>> cells;
    int nextRow = 0;
    long long given = 0;
    each(xmlDocGetRootElement(doc.get()), "row", [&](const xmlNode* row) {
        if (!error.isEmpty()) return;
        const QString r = attribute(row, "r");
        const int rowIndex = r.isEmpty() ? nextRow : rowOf(r);
        nextRow = rowIndex + 1;
        int nextCol = 0;
        for (const xmlNode* c = row->children; c && error.isEmpty(); c = c->next) {
            if (!named(c, "c")) continue;
            const QString ref = attribute(c, "r");
            const int col = ref.isEmpty() ? nextCol : columnOf(ref);
            nextCol = col + 1;
            if (rowIndex < 0 || rowIndex >= kMaxRows || col < 0 || col >= kMaxColumns) {
                error = QStringLiteral("Sheet %1 of the workbook has a cell past row %2 or column XFD.")
                            .arg(sheet.name).arg(kMaxRows);
                return;
            }
            if (++given > kMaxCells) {
                error = tooLarge;
                return;
            }
            const QString type = attribute(c, "t");
            QString value;
            for (const xmlNode* part = c->children; part; part = part->next) {
                if (named(part, "v")) value = text(part);
                if (named(part, "is")) each(part, "t", [&](const xmlNode* t) { value += text(t); });
            }
            if (type == QLatin1String("s")) {
                const int index = value.toInt();
                value = index >= 0 && index < static_cast<int>(strings.size()) ? strings[index] : QString();
            }
            cells[rowIndex][col] = value;
        }
    });
    if (!error.isEmpty()) return false;
    int width = 0;
    for (const auto& [row, cols] : cells)
        if (!cols.empty()) width = std::max(width, cols.rbegin()->first + 1);
    const int height = cells.empty() ? 0 : cells.rbegin()->first + 1;
    if (static_cast<long long>(height) * width > kMaxCells) {
        error = tooLarge;
        return false;
    }
    sheet.rows.assign(height, std::vector<QString>(width));
    for (const auto& [row, cols] : cells)
        for (const auto& [col, value] : cols) sheet.rows[row][col] = value;
    return true;
}

// Relationship targets of the workbook by id, as paths inside the archive.
std::map<QString, QString> workbookTargets(void* zip) {
    std::map<QString, QString> targets;
    QByteArray bytes;
    if (!readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), bytes)) return targets;
    const Doc doc = parse(bytes);
    if (!doc) return targets;
    each(xmlDocGetRootElement(doc.get()), "Relationship", [&](const xmlNode* rel) {
        QString target = attribute(rel, "Target");
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        targets[attribute(rel, "Id")] = target;
    });
    return targets;
}

// One rectangle of one sheet, rows and columns from 0.
struct Area {
    QString sheet;
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The area of a reference such as Sheet1!$A$1:$C$17 or 'My data'!B2; none
// for several areas, another workbook, several sheets, whole rows or
// columns, or a formula.
std::optional<Area> plainArea(const QString& reference) {
    static const QRegularExpression form(QStringLiteral(
        "^(?:'((?:[^'\\[\\]:*?/\\\\]|'')+)'|([\\w.]+))!"
        "\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})(?::\\$?([A-Za-z]{1,3})\\$?(\\d{1,7}))?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = form.match(reference.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    Area area;
    area.sheet = m.hasCaptured(1) ? m.captured(1).replace(QLatin1String("''"), QLatin1String("'")) : m.captured(2);
    const int firstCol = columnOf(m.captured(3)), firstRow = m.captured(4).toInt() - 1;
    const int lastCol = m.hasCaptured(5) ? columnOf(m.captured(5)) : firstCol;
    const int lastRow = m.hasCaptured(6) ? m.captured(6).toInt() - 1 : firstRow;
    if (firstRow < 0 || lastRow < 0 || firstCol < 0 || lastCol < 0) return std::nullopt;
    area.top = std::min(firstRow, lastRow);
    area.bottom = std::max(firstRow, lastRow);
    area.left = std::min(firstCol, lastCol);
    area.right = std::max(firstCol, lastCol);
    return area;
}

// The cells of the area that lie in the sheet's used area: the rest would
// be empty, and a range reaching far past the data then costs no memory.
Sheet cut(const Sheet& sheet, const QString& name, const Area& area) {
    Sheet range;
    range.name = name;
    const int bottom = std::min(area.bottom, sheet.rowCount() - 1);
    const int right = std::min(area.right, sheet.columnCount() - 1);
    for (int r = area.top; r <= bottom; ++r) {
        std::vector<QString> row;
        for (int c = area.left; c <= right; ++c) row.push_back(sheet.cell(r, c));
        range.rows.push_back(std::move(row));
    }
    return range;
}

// The workbook-wide names of one plain area on one of the book's sheets.
void readRanges(const xmlNode* workbook, Workbook& book) {
    book.ranges.clear();
    each(workbook, "definedName", [&](const xmlNode* node) {
        const QString name = attribute(node, "name");
        const bool hidden = attribute(node, "hidden") == QLatin1String("1") ||
                            attribute(node, "hidden").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (name.isEmpty() || hidden || name.startsWith(QLatin1String("_xlnm."), Qt::CaseInsensitive) ||
            !attribute(node, "localSheetId").isEmpty())
            return;
        const std::optional<Area> area = plainArea(text(node));
        if (!area) return;
        const auto sheet = std::find_if(book.sheets.begin(), book.sheets.end(),
                                        [&](const Sheet& s) { return s.name == area->sheet; });
        if (sheet != book.sheets.end()) book.ranges.push_back(cut(*sheet, name, *area));
    });
}

}  // namespace

bool isXlsxFile(const QString& path) {
    const Zip zip(unzOpen(path.toLocal8Bit().constData()));
    return zip && unzLocateFile(zip.get(), "xl/workbook.xml", 0) == UNZ_OK;
}

namespace {

bool readBook(const QString& path, Workbook& book, QString& error) {
    const Zip zip(unzOpen(path.toLocal8Bit().constData()));
    QByteArray bytes;
    if (!zip || !readPart(zip.get(), QStringLiteral("xl/workbook.xml"), bytes)) {
        error = QStringLiteral("The file is not a readable XLSX workbook.");
        return false;
    }
    const Doc doc = parse(bytes);
    if (!doc) {
        error = QStringLiteral("The workbook part of the file cannot be read.");
        return false;
    }
    std::vector<QString> strings;
    if (!sharedStrings(zip.get(), strings)) {
        error = QStringLiteral("The shared strings of the workbook cannot be read.");
        return false;
    }
    const std::map<QString, QString> targets = workbookTargets(zip.get());
    book.sheets.clear();
    bool ok = true;
    each(xmlDocGetRootElement(doc.get()), "sheet", [&](const xmlNode* node) {
        if (!ok) return;
        Sheet sheet;
        sheet.name = attribute(node, "name");
        const auto target = targets.find(attribute(node, "id"));
        if (target == targets.end() || !readSheet(zip.get(), target->second, strings, sheet, error)) {
            if (error.isEmpty()) error = QStringLiteral("Sheet %1 of the workbook cannot be read.").arg(sheet.name);
            ok = false;
            return;
        }
        book.sheets.push_back(std::move(sheet));
    });
    if (ok) readRanges(xmlDocGetRootElement(doc.get()), book);
    return ok;
}

}  // namespace

bool readXlsx(const QString& path, Workbook& book, QString& error) {
    error.clear();
    try {
        return readBook(path, book, error);
    } catch (const std::bad_alloc&) {
        book = Workbook();
        error = QStringLiteral("The workbook is too large to be read into memory.");
        return false;
    }
}

}  // namespace data
