/*
 * Reads a selections XML file in two stages. parse flattens the document into the root's child
 * nodes and the texts of the numbered holiday elements; loadSelections then assigns the children
 * to fields by position and gathers the holiday names. Element names matter only for the holidays,
 * so the order of the root's children decides every other field. The result is built in a local
 * value and handed over at the end.
 */
#include "batch/generator/selections.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "platform/sys/file_lookup.h"

namespace vxgen {

namespace {

struct Document {
    std::vector<QString> rootChildren;                  // text of each child node of the root, in order
    std::map<QString, std::vector<QString>> holidays;  // texts of the elements named HolidayK, in document order
};

// The number must be written plainly: Holiday7 passes, while Holiday07, Holiday19 and a bare
// Holiday do not.
bool isHolidayElement(QStringView name) {
    if (!name.startsWith(u"Holiday") || name.size() == 7) return false;
    bool ok = false;
    const int k = name.mid(7).toInt(&ok);
    return ok && k >= 1 && k <= kHolidayElements && name.mid(7) == QString::number(k);
}

// The text of the element under the reader, its own text nodes only; the
// holiday elements anywhere below are collected on the way.
QString readElement(QXmlStreamReader& xml, Document& doc) {
    const QString name = xml.name().toString();
    QString text;
    // A nested call consumes its child's end tag, so the end tag that stops this loop belongs to
    // this element. The atEnd test stops it on a parse error as well.
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters()) text += xml.text();
        else if (xml.isStartElement()) readElement(xml, doc);
    }
    if (isHolidayElement(name)) doc.holidays[name].push_back(text);
    return text;
}

bool parse(const QString& path, Document& doc, QString& reason) {
    QFile file(path);
    // A named pipe would hold the run until some writer came.
    if (!sys::openRegularFile(file)) {
        reason = QFileInfo::exists(path) ? QStringLiteral("The selections file cannot be read: ") + sys::regularFileError(file) + QLatin1Char('.')
                                         : QStringLiteral("The system cannot locate the object specified.");
        return false;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.isStartElement()) xml.readNext();
    if (xml.isStartElement()) {
        while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
            // Comments and non-blank text take a position just as elements do, while blank text
            // between elements does not. With one leading comment as child 0, the first element
            // lands on 1, the value of FirstObjective; a further comment would shift all the
            // fields after it.
            if (xml.isComment()) doc.rootChildren.push_back(xml.text().toString());
            else if (xml.isCharacters() && !xml.isWhitespace()) doc.rootChildren.push_back(xml.text().toString());
            else if (xml.isStartElement()) doc.rootChildren.push_back(readElement(xml, doc));
        }
        while (!xml.atEnd()) xml.readNext();
    }
    // The reader has run to the end of the file by now, so malformed content after the root
    // element fails the load too.
    if (xml.hasError() || doc.rootChildren.empty()) {
        reason = xml.hasError() ? xml.errorString() : QStringLiteral("The file holds no document.");
        return false;
    }
    return true;
}

}  // namespace

bool loadSelections(const QString& path, Selections& selections, QString& error, bool* notLoadable) {
    Document doc;
    QString reason;
    if (notLoadable) *notLoadable = false;
    if (!parse(path, doc, reason)) {
        error = QStringLiteral("You have error ") + reason;
        if (notLoadable) *notLoadable = true;
        return false;
    }
    // The comment and 33 elements make 34 children. The message leaves the comment out, so 20
    // children are reported as 19 choices.
    if (doc.rootChildren.size() < static_cast<std::size_t>(kSelectionFields + 1)) {
        error = QStringLiteral("The selections file %1 holds %2 of the %3 choices.")
                    .arg(path)
                    .arg(static_cast<int>(doc.rootChildren.size()) - 1)
                    .arg(kSelectionFields);
        return false;
    }
    Selections read;
    for (int p = 1; p <= kSelectionFields; ++p)
        if (p != HolidaysElement) read.text[static_cast<std::size_t>(p)] = doc.rootChildren[static_cast<std::size_t>(p)];
    bool ok = false;
    // Empty text fails the conversion too, so the count must be present.
    read.holidaysSelected = read[NumberofHolidaysSelected].trimmed().toInt(&ok);
    if (!ok || read.holidaysSelected < 0) {
        error = QStringLiteral("The number of holidays selected, \"%1\", is not a number.").arg(read[NumberofHolidaysSelected]);
        return false;
    }
    // Goes by number, not by place in the document, so names of Holiday2 come before those of
    // Holiday10.
    for (int k = 1; k <= kHolidayElements; ++k) {
        const auto found = doc.holidays.find(QStringLiteral("Holiday%1").arg(k));
        if (found == doc.holidays.end()) continue;
        for (const QString& name : found->second) {
            // An empty text ends the names of this number only, and the next number is still read.
            // A text of blanks is merely skipped.
            if (name.isEmpty()) break;
            if (!name.trimmed().isEmpty()) read.holidays << name.trimmed();
        }
    }
    selections = read;
    return true;
}

}  // namespace vxgen
