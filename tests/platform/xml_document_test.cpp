/*
 * Checks that XML documents are saved and loaded back unchanged in order, and that load and
 * loadValidated refuse bad input with a reason a user can act on. Each refusal is judged by two
 * things: the empty result and the text put into `reason`. The inputs are small files written to a
 * run folder, each with one fault of its own: broken nesting, a value against the schema, a
 * document type, a missing file or a named pipe.
 */
#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "tests/support/fifo.h"
#include "tests/support/run_folder.h"

namespace {

// Root must hold exactly one Count with an integer in it; the attribute path may be left out, as
// attributes are optional unless the schema says otherwise.
const char* kSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Root">
    <xs:complexType>
      <xs:sequence><xs:element name="Count" type="xs:integer"/></xs:sequence>
      <xs:attribute name="path" type="xs:string"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

TEST(XmlDocument, SavesInOrderAndLoadsBackWithPositionalChildren) {
    vxtest::RunFolder run;
    xml::Document doc;
    xml::Node root = doc.createRoot(QStringLiteral("Root"));
    root.setAttribute(QStringLiteral("path"), QStringLiteral("/a"));
    // The namespace declaration is set like any other attribute, and after path, so the saved text
    // must show the two in this order.
    root.setAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.appendComment(QStringLiteral("note"));
    root.appendElement(QStringLiteral("Count"), QStringLiteral("7"));
    const QString file = QString::fromStdString(run.file("doc.xml"));
    ASSERT_TRUE(doc.save(file));
    const std::string text = vxtest::readFile(run.file("doc.xml"));
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<Root path=\"/a\" xmlns:xsi="), std::string::npos) << text;

    QString reason;
    const std::optional<xml::Document> back = xml::Document::load(file, &reason);
    ASSERT_TRUE(back) << reason.toStdString();
    const std::vector<xml::Node> children = back->root().childNodes();
    ASSERT_EQ(children.size(), 2u);  // the blanks between them are no nodes
    // A comment counts as a child node and takes index 0, which moves Count to index 1. Code that
    // picks children by position depends on this.
    EXPECT_EQ(children[0].text(), QStringLiteral("note"));
    EXPECT_EQ(children[1].name(), QStringLiteral("Count"));
    EXPECT_EQ(children[1].text(), QStringLiteral("7"));
    EXPECT_EQ(back->root().attribute(QStringLiteral("path")), QStringLiteral("/a"));
}

TEST(XmlDocument, ReportsWhyAFileDoesNotParseOrValidate) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("bad.xml"), "<Root>\n  <Count>1</Root>");
    vxtest::writeFile(run.file("wrong.xml"), "<Root>\n\n<Count>x</Count></Root>");
    vxtest::writeFile(run.file("good.xml"), "<Root path=\"p\"><Count>3</Count></Root>");
    vxtest::writeFile(run.file("schema.xsd"), kSchema);
    const QString schema = QString::fromStdString(run.file("schema.xsd"));
    QString reason;
    EXPECT_FALSE(xml::Document::load(QString::fromStdString(run.file("bad.xml")), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("mismatch"))) << reason.toStdString();
    // The reason says where the fault is.
    EXPECT_TRUE(reason.contains(QStringLiteral("(line 2, column "))) << reason.toStdString();
    // Emptied so that the text of the first failure cannot satisfy the checks of the second.
    reason.clear();
    EXPECT_FALSE(xml::Document::loadValidated(QString::fromStdString(run.file("wrong.xml")), schema, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("Count"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("(line 3"))) << reason.toStdString();
    EXPECT_TRUE(xml::Document::loadValidated(QString::fromStdString(run.file("good.xml")), schema, &reason));
}

// Entities are how a small file turns into gigabytes of text; none of our
// files declares a document type, so none is read that has one.
TEST(XmlDocument, AFileWithADocumentTypeIsRefusedBeforeItsEntitiesGrow) {
    vxtest::RunFolder run;
    // Three forms of the declaration: one that defines an entity, one that names an outside file,
    // and a bare one after the XML declaration. The last has no entities at all, so the
    // declaration alone is the ground for refusal.
    for (const char* text : {"<!DOCTYPE Root [<!ENTITY n \"3\">]><Root><Count>&n;</Count></Root>",
                             "<!DOCTYPE Root SYSTEM \"root.dtd\"><Root><Count>3</Count></Root>",
                             "<?xml version=\"1.0\"?>\n<!DOCTYPE Root><Root/>"}) {
        SCOPED_TRACE(text);
        vxtest::writeFile(run.file("typed.xml"), text);
        QString reason;
        EXPECT_FALSE(xml::Document::load(QString::fromStdString(run.file("typed.xml")), &reason));
        // The exact text matters: root.dtd does not exist in the folder, and a failure to find it
        // would also refuse the file, but for another reason.
        EXPECT_EQ(reason, "the file holds a document type declaration, which is not accepted");
    }
    QString reason;
    // This file was never written, so the reason must speak of a missing file and not of a parse
    // error.
    EXPECT_FALSE(xml::Document::load(QString::fromStdString(run.file("none.xml")), &reason));
    EXPECT_EQ(reason, "the file could not be read: it does not exist");
}

TEST(XmlDocument, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    vxtest::RunFolder run;
    QString reason;
    // Opening a pipe for reading normally blocks until some process opens it for writing, so a
    // plain open of this path could hang the program. The reason checked below shows that the kind
    // of file is noticed instead.
    EXPECT_TRUE(vxtest::returnsWithoutAWriter(run.file("pipe.xml"), [&] {
        EXPECT_FALSE(xml::Document::load(QString::fromStdString(run.file("pipe.xml")), &reason));
    }));
    EXPECT_EQ(reason, "the file could not be read: it is not a regular file");
}

}  // namespace
