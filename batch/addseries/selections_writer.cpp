/*
 * Turns the wizard's choices into an XML file whose elements stand in a fixed order. The name
 * table supplies the element for each position, and writeSelections walks the positions once,
 * nesting the holiday texts inside their own element.
 */
#include "batch/addseries/selections_writer.h"

#include <QSaveFile>
#include <QXmlStreamWriter>
#include <array>

namespace addseries {

namespace {

// The index is the position, hence the empty entry 0. "Holidays" stands at 24, for example; moving
// a name changes which text is written under it.
constexpr std::array<const char*, vxgen::kSelectionFields + 1> kNames = {
    "",
    "FirstObjective", "SecondObjective", "ThirdObjective", "NumberOfNewSeries", "BPSeasonality", "MajorPeriod",
    "MinorPeriod", "LevelStartYear", "LevelStartPeriod", "LevelEndYear", "LevelEndPeriod", "PulseStartYear",
    "PulseStartPeriod", "PulseEndYear", "PulseEndPeriod", "SPStartYear", "SPStartPeriod", "SPEndYear", "SPEndPeriod",
    "TrendStartYear", "TrendStartPeriod", "TrendEndYear", "TrendEndPeriod", "Holidays", "Dateof1stHolidayObservation",
    "NumberofHolidaysSelected", "UserDefName", "UserDefType", "UserDefMethod", "DateOfFirstObservation", "SelectedDay",
    "SelectedMonth", "SelectedQuarter"};

}  // namespace

QString selectionElementName(int position) { return QLatin1String(kNames[static_cast<std::size_t>(position)]); }

bool writeSelections(const QString& path, const vxgen::Selections& choices, const QStringList& holidayElements,
                     const QString& appFolder) {
    // QSaveFile writes to a temporary file, so an existing file at this path stays whole until
    // commit replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("BP_Variables"));
    xml.writeAttribute(QStringLiteral("inputpath"), appFolder);
    xml.writeAttribute(QStringLiteral("outputpath"), appFolder);
    xml.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml.writeAttribute(QStringLiteral("xsd:noNamespaceSchemaLocation"), appFolder + QStringLiteral("\\DEFAULTXSD\\BPSchema.xsd"));
    xml.writeComment(QStringLiteral("batch variables required for batch processing"));
    for (int p = 1; p <= vxgen::kSelectionFields; ++p) {
        if (p != vxgen::HolidaysElement) {
            xml.writeTextElement(selectionElementName(p), choices.text[static_cast<std::size_t>(p)]);
            continue;
        }
        xml.writeStartElement(selectionElementName(p));
        // The number of children is fixed: with two holidays, Holiday1 and Holiday2 carry text and
        // the others are written empty, which keeps the layout constant. Texts beyond
        // kHolidayElements are not written.
        for (int k = 1; k <= vxgen::kHolidayElements; ++k)
            xml.writeTextElement(QStringLiteral("Holiday%1").arg(k), k <= holidayElements.size() ? holidayElements[k - 1] : QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // A writer error skips the commit, and the temporary file is then discarded.
    return !xml.hasError() && file.commit();
}

}  // namespace addseries
