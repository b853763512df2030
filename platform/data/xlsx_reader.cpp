#include "platform/data/xlsx_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <minizip/unzip.h>

#include <QByteArray>
#include <map>
#include <memory>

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

bool readPart(void* zip, const QString& name, QByteArray& out) {
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK) return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    out.clear();
    char buffer[16384];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) out.append(buffer, got);
    unzCloseCurrentFile(zip);
    return got == 0;
}

Doc parse(const QByteArray& bytes) {
    return Doc(xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "part.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE));
}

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

// The text of every string item; rich text runs are joined.
std::vector<QString> sharedStrings(void* zip) {
    std::vector<QString> strings;
    QByteArray bytes;
    if (!readPart(zip, QStringLiteral("xl/sharedStrings.xml"), bytes)) return strings;
    const Doc doc = parse(bytes);
    if (!doc) return strings;
    each(xmlDocGetRootElement(doc.get()), "si", [&](const xmlNode* si) {
        QString joined;
        each(si, "t", [&](const xmlNode* t) { joined += text(t); });
        strings.push_back(joined);
    });
    return strings;
}

// The column of a reference such as "AB12", from 0.
int columnOf(const QString& reference) {
    int col = 0;
    for (const QChar ch : reference) {
        if (!ch.isLetter()) break;
        col = col * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return col - 1;
}

bool readSheet(void* zip, const QString& part, const std::vector<QString>& strings, Sheet& sheet) {
    QByteArray bytes;
    if (!readPart(zip, part, bytes)) return false;
    const Doc doc = parse(bytes);
    if (!doc) return false;
    std::map<int, std::map<int, QString>> cells;
    int nextRow = 0;
    each(xmlDocGetRootElement(doc.get()), "row", [&](const xmlNode* row) {
        const QString r = attribute(row, "r");
        const int rowIndex = r.isEmpty() ? nextRow : r.toInt() - 1;
        nextRow = rowIndex + 1;
        int nextCol = 0;
        for (const xmlNode* c = row->children; c; c = c->next) {
            if (!named(c, "c")) continue;
            const QString ref = attribute(c, "r");
            const int col = ref.isEmpty() ? nextCol : columnOf(ref);
            nextCol = col + 1;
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
            if (rowIndex >= 0 && col >= 0) cells[rowIndex][col] = value;
        }
    });
    int width = 0;
    for (const auto& [row, cols] : cells)
        if (!cols.empty()) width = std::max(width, cols.rbegin()->first + 1);
    const int height = cells.empty() ? 0 : cells.rbegin()->first + 1;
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

}  // namespace

bool isXlsxFile(const QString& path) {
    const Zip zip(unzOpen(path.toLocal8Bit().constData()));
    return zip && unzLocateFile(zip.get(), "xl/workbook.xml", 0) == UNZ_OK;
}

bool readXlsx(const QString& path, Workbook& book, QString& error) {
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
    const std::vector<QString> strings = sharedStrings(zip.get());
    const std::map<QString, QString> targets = workbookTargets(zip.get());
    book.sheets.clear();
    bool ok = true;
    each(xmlDocGetRootElement(doc.get()), "sheet", [&](const xmlNode* node) {
        if (!ok) return;
        Sheet sheet;
        sheet.name = attribute(node, "name");
        const auto target = targets.find(attribute(node, "id"));
        if (target == targets.end() || !readSheet(zip.get(), target->second, strings, sheet)) {
            error = QStringLiteral("Sheet %1 of the workbook cannot be read.").arg(sheet.name);
            ok = false;
            return;
        }
        book.sheets.push_back(std::move(sheet));
    });
    return ok;
}

}  // namespace data
