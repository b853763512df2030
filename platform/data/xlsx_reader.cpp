#include "platform/data/xlsx_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <minizip/unzip.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>

#include "platform/data/xml_part_stream.h"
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

bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

QString tooManyCells(const QString& sheet) {
    return QStringLiteral("Sheet %1 of the workbook spans more than the %2 cells a sheet may hold.").arg(sheet).arg(kMaxCells);
}

// The text of every string item; rich text runs are joined. Counted as they
// arrive: no sheet could show more strings than the cells it may hold.
class SharedStrings : public PartEvents {
public:
    explicit SharedStrings(std::vector<QString>& strings) : strings_(strings) {}
    void start(const char* name, const Attributes&) override {
        ++depth_;
        if (itemDepth_ < 0 && is(name, "si")) {
            itemDepth_ = depth_;
            joined_.clear();
        } else if (itemDepth_ >= 0 && is(name, "t")) {
            ++openTexts_;
        }
    }
    void end(const char* name) override {
        if (itemDepth_ >= 0 && openTexts_ > 0 && is(name, "t")) --openTexts_;
        if (depth_-- != itemDepth_) return;
        itemDepth_ = -1;
        if (static_cast<long long>(strings_.size()) >= kMaxCells) {
            refusal = QStringLiteral("The workbook holds more than the %1 shared strings its sheets may show.").arg(kMaxCells);
            return;
        }
        strings_.push_back(QString::fromUtf8(joined_));
    }
    void text(const char* bytes, int length) override {
        if (openTexts_ > 0) joined_.append(bytes, length);
    }

private:
    std::vector<QString>& strings_;
    QByteArray joined_;
    int depth_ = 0, itemDepth_ = -1, openTexts_ = 0;
};

// A workbook may have no shared strings; false with the reason when it has
// them and they cannot be read.
bool sharedStrings(void* zip, std::vector<QString>& strings, QString& error) {
    SharedStrings events(strings);
    switch (streamPart(zip, QStringLiteral("xl/sharedStrings.xml"), kMaxPartBytes, events)) {
    case PartRead::Done:
    case PartRead::Missing: return true;
    case PartRead::Refused: error = events.refusal; return false;
    case PartRead::Unreadable: break;
    }
    error = QStringLiteral("The shared strings of the workbook cannot be read.");
    return false;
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

// The cells of a sheet part as they arrive: a cell past the format's rows
// or columns, or one that makes the sheet's table span more than its limit,
// stops the read before any table of that span exists. Rows are kept as
// wide as their last cell and made as wide as the widest at the end.
class SheetCells : public PartEvents {
public:
    SheetCells(Sheet& sheet, const std::vector<QString>& strings) : sheet_(sheet), strings_(strings) {}
    void start(const char* name, const Attributes& attributes) override {
        ++depth_;
        if (rowDepth_ < 0 && is(name, "row")) {
            rowDepth_ = depth_;
            const QByteArray r = attributes.value("r");
            row_ = r.isEmpty() ? nextRow_ : rowOf(QString::fromLatin1(r));
            nextRow_ = row_ + 1;
            nextCol_ = 0;
        } else if (rowDepth_ >= 0 && cellDepth_ < 0 && depth_ == rowDepth_ + 1 && is(name, "c")) {
            startCell(attributes);
        } else if (cellDepth_ >= 0 && depth_ == cellDepth_ + 1 && is(name, "v")) {
            valueDepth_ = depth_;
            value_.clear();
        } else if (cellDepth_ >= 0 && depth_ == cellDepth_ + 1 && is(name, "is")) {
            inlineDepth_ = depth_;
        } else if (inlineDepth_ >= 0 && is(name, "t")) {
            ++openTexts_;
        }
    }
    void end(const char* name) override {
        if (inlineDepth_ >= 0 && openTexts_ > 0 && is(name, "t")) --openTexts_;
        const int depth = depth_--;
        if (depth == valueDepth_) valueDepth_ = -1;
        if (depth == inlineDepth_) inlineDepth_ = -1;
        if (depth == cellDepth_) endCell();
        if (depth == rowDepth_) rowDepth_ = -1;
    }
    void text(const char* bytes, int length) override {
        if (valueDepth_ >= 0 || openTexts_ > 0) value_.append(bytes, length);
    }
    // Every row as wide as the widest.
    void finish() {
        for (std::vector<QString>& row : sheet_.rows) row.resize(static_cast<std::size_t>(width_));
    }

private:
    void startCell(const Attributes& attributes) {
        const QByteArray ref = attributes.value("r");
        const int col = ref.isEmpty() ? nextCol_ : columnOf(QString::fromLatin1(ref));
        nextCol_ = col + 1;
        if (row_ < 0 || row_ >= kMaxRows || col < 0 || col >= kMaxColumns) {
            refusal = QStringLiteral("Sheet %1 of the workbook has a cell past row %2 or column XFD.").arg(sheet_.name).arg(kMaxRows);
            return;
        }
        const int height = std::max(static_cast<int>(sheet_.rows.size()), row_ + 1);
        const int width = std::max(width_, col + 1);
        if (++given_ > kMaxCells || static_cast<long long>(height) * width > kMaxCells) {
            refusal = tooManyCells(sheet_.name);
            return;
        }
        width_ = width;
        col_ = col;
        shared_ = attributes.value("t") == "s";
        value_.clear();
        cellDepth_ = depth_;
    }
    void endCell() {
        cellDepth_ = -1;
        QString value = QString::fromUtf8(value_);
        if (shared_) {
            const int index = value.toInt();
            value = index >= 0 && index < static_cast<int>(strings_.size()) ? strings_[static_cast<std::size_t>(index)] : QString();
        } else {
            // Cells of one text share one copy of it: a dense sheet repeats a few values.
            const auto seen = texts_.constFind(value);
            if (seen != texts_.cend()) value = *seen;
            else if (texts_.size() < kPooledTexts) texts_.insert(value);
        }
        if (sheet_.rows.size() <= static_cast<std::size_t>(row_)) sheet_.rows.resize(static_cast<std::size_t>(row_) + 1);
        std::vector<QString>& cells = sheet_.rows[static_cast<std::size_t>(row_)];
        const auto needed = static_cast<std::size_t>(col_) + 1;
        // A row takes the width of the rows before it at once, not by doubling.
        if (cells.capacity() < needed) cells.reserve(std::max(needed, static_cast<std::size_t>(width_)));
        if (cells.size() < needed) cells.resize(needed);
        cells[static_cast<std::size_t>(col_)] = std::move(value);
    }

    static constexpr qsizetype kPooledTexts = 4096;
    Sheet& sheet_;
    const std::vector<QString>& strings_;
    QSet<QString> texts_;
    QByteArray value_;
    long long given_ = 0;
    int depth_ = 0, rowDepth_ = -1, cellDepth_ = -1, valueDepth_ = -1, inlineDepth_ = -1, openTexts_ = 0;
    int row_ = 0, nextRow_ = 0, col_ = 0, nextCol_ = 0, width_ = 0;
    bool shared_ = false;
};

bool readSheet(void* zip, const QString& part, const std::vector<QString>& strings, Sheet& sheet, QString& error) {
    SheetCells events(sheet, strings);
    const PartRead read = streamPart(zip, part, kMaxPartBytes, events);
    if (read == PartRead::Refused) error = events.refusal;
    if (read != PartRead::Done) {
        sheet.rows.clear();
        return false;
    }
    events.finish();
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
    if (!sharedStrings(zip.get(), strings, error)) return false;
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
