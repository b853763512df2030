/*
 * Writes the decimal places and graph flags to an XML file and reads them back into vxmain() and
 * batchData(). One table, kFlags, drives both directions: saving walks it to append elements, and
 * loading walks it again to match nodes by position, so element names are not compared on the way
 * in. The comment node that saving puts first takes index 0, which leaves Decimals at 1 and the
 * flags from 2 on. Loading falls back on saving when the file holds too few nodes.
 */
#include "batch/prefs/batch_preferences.h"

#include <QFile>
#include <array>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "batch/startup/schema_files.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/int16.h"
#include "platform/forms/message_box.h"
#include "platform/xml/document.h"

namespace {

const QString kModule = QStringLiteral("vxmain");

// Pairs an element name with the member it fills. Moving a row changes which node of an existing
// file it reads, and a new row raises the node count that loading demands.
struct Flag {
    const char* element;
    bool GraphPreferences::*member;
};

// The 13 flags after Decimals, in the file's order.
const std::array<Flag, 13> kFlags = {{{"AllGraphs", &GraphPreferences::bPrefAllGraphs},
                                      {"NOGRAPHS", &GraphPreferences::bPrefNoGraphs},
                                      {"SelGraphs", &GraphPreferences::bPrefSelGraphs},
                                      {"Act", &GraphPreferences::bPrefAct},
                                      {"ActClen", &GraphPreferences::bPrefActClen},
                                      {"ActFit", &GraphPreferences::bPrefActFit},
                                      {"ActFore", &GraphPreferences::bPrefActFore},
                                      {"ActFitFore", &GraphPreferences::bPrefActFitFore},
                                      {"ActRes", &GraphPreferences::bPrefActRes},
                                      {"Fore", &GraphPreferences::bPrefFore},
                                      {"FitFore", &GraphPreferences::bPrefFitFore},
                                      {"Res", &GraphPreferences::bPrefRes},
                                      {"NoLimits", &GraphPreferences::bPrefNoLimits}}};

// "True"/"False" in any letter case, or a number (0 is false).
bool toBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return t.toDouble() != 0;
}

void trace(const QString& text) { Trace(kModule, QStringLiteral("LoadPrefXmlFile"), text); }

}  // namespace

QString preferencesFile() { return schemaFile(QStringLiteral("UserPreferences.xml")); }

void SavePrefXmlFile(const QString& path) {
    const QString folder = schemaFolder();
    xml::Document doc;
    xml::Node root = doc.createRoot(QStringLiteral("Pref_Variables"));
    root.setAttribute(QStringLiteral("inputpath"), folder);
    root.setAttribute(QStringLiteral("outputpath"), folder);
    root.setAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.setAttribute(QStringLiteral("xsd:noNamespaceSchemaLocation"), schemaFile(QStringLiteral("UserPrefschema.xsd")));
    // Has to stay the first child: without this comment Decimals would sit at index 0 and the
    // values would be read one place off.
    root.appendComment(QStringLiteral("user preferences for processing"));
    const int16_t decimals = vxmain().iDecimals;
    root.appendElement(QStringLiteral("Decimals"), QString::number(decimals == 0 ? 2 : decimals));
    const GraphPreferences& p = batchData().prefs;
    for (const Flag& flag : kFlags)
        root.appendElement(QLatin1String(flag.element), p.*flag.member ? QStringLiteral("True") : QStringLiteral("False"));
    doc.save(path);
    if (!QFile::exists(path)) tellUser(path + QStringLiteral(" was not made."), forms::vbOKOnly);
}

void LoadPrefXmlFile() {
    vxmain().setContext(kModule, QStringLiteral("LoadPrefXmlFile"));
    trace(QStringLiteral("Enter"));
    QString reason;
    trace(QStringLiteral("load user preferences xml file"));
    const std::optional<xml::Document> doc = xml::Document::load(preferencesFile(), &reason);
    if (!doc) {
        tellUser(QStringLiteral("You have error ") + reason, forms::vbOKOnly);
        return;
    }
    trace(QStringLiteral("No XML error continue"));
    const std::vector<xml::Node> children = doc->root().childNodes();
    // One comment, one Decimals and 13 flags make 15 nodes. A file with 14 is already replaced,
    // since index 14 is read for the last flag.
    if (children.size() < 1 + 1 + kFlags.size()) {
        // Too short to hold every value: replaced by the defaults.
        vxmain().iDecimals = 2;
        batchData().prefs = GraphPreferences{};
        batchData().prefs.bPrefAllGraphs = true;
        // The old file goes first, so the existence test at the end of SavePrefXmlFile tells
        // whether the new one was written.
        QFile::remove(preferencesFile());
        SavePrefXmlFile(preferencesFile());
        return;
    }
    vxmain().iDecimals = forms::CInt(QString::number(children[1].text().trimmed().toDouble()));
    GraphPreferences& p = batchData().prefs;
    // i + 2 steps over the comment and Decimals: ActFit, at i = 5 in the table, comes from
    // children[7].
    for (size_t i = 0; i < kFlags.size(); ++i) p.*kFlags[i].member = toBool(children[i + 2].text());
}
