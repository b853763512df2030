/*
 * Moves one number, iDecimals, between the shared vxmain state and an XML file, and unpacks the
 * schema that the file refers to from a Qt resource. Saving builds the document from scratch,
 * while loading picks the number out by its place among the root's children. The two routines
 * therefore depend on each other's order of nodes.
 */
#include "common/foundation/preferences.h"

#include <QFile>

#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/int16.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/xml/document.h"

namespace {
const QString kFolder = QStringLiteral("DEFAULTXSD");
}

QString preferencesFile() { return forms::appFile(kFolder + QStringLiteral("/UserPreferences.xml")); }
QString preferencesSchemaFile() { return forms::appFile(kFolder + QStringLiteral("/UserPrefschema.xsd")); }

void CreatPrefXSD() {
    QFile text(QStringLiteral(":/foundation/DEFAULTXSD/UserPrefschema.xsd"));
    QFile schema(preferencesSchemaFile());
    // Append mode keeps what the file already holds, so a call with the schema in place would
    // leave its text there twice.
    if (!text.open(QIODevice::ReadOnly) || !schema.open(QIODevice::WriteOnly | QIODevice::Append))
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    // Blank lines are dropped, as is the empty piece after a final line feed; what remains is
    // written with CR LF ends.
    for (const QByteArray& line : text.readAll().split('\n'))
        if (!line.isEmpty()) schema.write(line + "\r\n");
}

void SavePrefXmlFile(const QString& path) {
    const QString folder = forms::appFile(kFolder);
    xml::Document doc;
    xml::Node root = doc.createRoot(QStringLiteral("Pref_Variables"));
    root.setAttribute(QStringLiteral("inputpath"), folder);
    root.setAttribute(QStringLiteral("outputpath"), folder);
    root.setAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.setAttribute(QStringLiteral("xsd:noNamespaceSchemaLocation"), preferencesSchemaFile());
    // This must stay the root's first child and Decimals the second, because LoadPrefXmlFile takes
    // child 1 without looking at its name.
    root.appendComment(QStringLiteral("user preferences for processing"));
    const int16_t decimals = vxmain().iDecimals;
    // A zero is replaced in the file only; iDecimals itself stays 0 until the file is loaded.
    root.appendElement(QStringLiteral("Decimals"), QString::number(decimals == 0 ? 2 : decimals));
    doc.save(path);
    if (!FileExists(path)) forms::MsgBox(path + QStringLiteral(" was not made."), forms::vbOKOnly);
}

void LoadPrefXmlFile() {
    QString reason;
    const std::optional<xml::Document> doc = xml::Document::load(preferencesFile(), &reason);
    if (!doc) {
        forms::MsgBox(QStringLiteral("You have an error") + reason, forms::vbOKOnly);
        return;
    }
    // Read by position: the node after the comment.
    const std::vector<xml::Node> children = doc->root().childNodes();
    if (children.size() < 2) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
    vxmain().iDecimals = forms::CInt(children[1].text());
}
