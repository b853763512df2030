/*
 * Follows the number of decimals from the preferences file into the main module's iDecimals and,
 * through the preferences window, back into the file. CreatPrefXSD writes the schema,
 * SavePrefXmlFile writes an XML file that refers to it, and LoadPrefXmlFile reads the value back.
 * The schema has to be written before a file can be validated against it. SetUp leaves iDecimals
 * at 0, so another value shows that a load or the window has set it.
 */
#include "common/foundation/preferences.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/foundation/frmPreferences.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "platform/xml/document.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

// Adds the folder for the schema and direct access to the preferences file, so that a test can
// read or plant its raw text without the functions it is checking.
class Preferences : public vxtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // A fresh application folder does not have it, and the schema is written into it.
        QDir(appFolder()).mkdir(QStringLiteral("DEFAULTXSD"));
    }
    std::string prefsText() const { return vxtest::readFile(preferencesFile().toStdString()); }
    void writePrefs(const std::string& text) const { vxtest::writeFile(preferencesFile().toStdString(), text); }
};

TEST_F(Preferences, SchemaFileHoldsItsSixteenLinesWithCrLf) {
    CreatPrefXSD();
    const std::string text = vxtest::readFile(preferencesSchemaFile().toStdString());
    const auto lines = vxtest::readLines(preferencesSchemaFile().toStdString());
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"  encoding=\"utf-8\"?>");
    EXPECT_EQ(lines[1], "<!--this schema is for UserPreferences.xml -->");
    EXPECT_EQ(lines[9], "        <xs:element name=\"Decimals\" type=\"xs:integer\" default=\"2\" />");
    const int indents[] = {2, 4, 6, 8, 6, 4, 4, 4, 2};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[6 + i].find_first_not_of(' '), std::size_t(indents[i])) << i + 7;
    std::size_t crlf = 0;
    // Steps over both characters of a pair. Sixteen pairs for sixteen lines mean that the last
    // line ends with one as well.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++crlf;
    EXPECT_EQ(crlf, 16u);
    // The build ships the same file in the application folder.
    EXPECT_EQ(vxtest::readFile(std::string(VX_APP_DIR) + "/DEFAULTXSD/UserPrefschema.xsd"), text);
}

TEST_F(Preferences, FirstStartWritesTwoThatValidatesAndReadsBack) {
    CreatPrefXSD();
    SavePrefXmlFile(preferencesFile());
    QString reason;
    const std::optional<xml::Document> valid =
        xml::Document::loadValidated(preferencesFile(), preferencesSchemaFile(), &reason);
    // Stops here with the validator's reason, as the document is used below.
    ASSERT_TRUE(valid) << reason.toStdString();
    const xml::Node root = valid->root();
    EXPECT_EQ(root.name(), QStringLiteral("Pref_Variables"));
    EXPECT_EQ(root.attribute(QStringLiteral("inputpath")), appFolder() + QStringLiteral("/DEFAULTXSD"));
    EXPECT_EQ(root.attribute(QStringLiteral("outputpath")), appFolder() + QStringLiteral("/DEFAULTXSD"));
    const std::string text = prefsText();
    // A search from the end limited to position 0 finds only a match at the very start, so nothing
    // may come before the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    const std::string attributes = "<Pref_Variables inputpath=\"" + appFolder().toStdString() +
                                   "/DEFAULTXSD\" outputpath=\"" + appFolder().toStdString() +
                                   "/DEFAULTXSD\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsd:noNamespaceSchemaLocation=\"" +
                                   appFolder().toStdString() + "/DEFAULTXSD/UserPrefschema.xsd\">";
    EXPECT_NE(text.find(attributes), std::string::npos) << text;
    // The order is part of the format: the loader takes the second child of the root, so the
    // comment must stay in front of Decimals.
    EXPECT_LT(text.find("<!--user preferences for processing-->"), text.find("<Decimals>2</Decimals>"));
    LoadPrefXmlFile();
    EXPECT_EQ(vxmain().iDecimals, 2);
}

TEST_F(Preferences, StoredValueIsReadByPositionAndRounded) {
    const struct {
        const char* decimals;
        int expected;
    } cases[] = {{"9", 9}, {"3.6", 4}, {"2.5", 2}, {"0", 0}};
    // The value may have a fraction: 3.6 becomes 4, but 2.5 becomes 2, so a half is not rounded up
    // here.
    for (const auto& c : cases) {
        writePrefs(std::string("<?xml version=\"1.0\"?><Pref_Variables><!--c--><Decimals>") + c.decimals +
                   "</Decimals></Pref_Variables>");
        LoadPrefXmlFile();
        EXPECT_EQ(vxmain().iDecimals, c.expected) << c.decimals;
    }
    // Without the comment the second child is some other element.
    writePrefs("<Pref_Variables><Decimals>5</Decimals><Other>7</Other></Pref_Variables>");
    LoadPrefXmlFile();
    EXPECT_EQ(vxmain().iDecimals, 7);
    writePrefs("<Pref_Variables><Decimals>5</Decimals></Pref_Variables>");
    try {
        // With a single child there is no second one to read, and the error reaches the caller,
        // unlike a parse error, which ends in a box.
        LoadPrefXmlFile();
        FAIL() << "no error";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_OBJECT_NOT_SET);
    }
}

TEST_F(Preferences, AFileThatDoesNotParseIsReportedAndChangesNothing) {
    forms::ScriptedReplies replies;
    vxmain().iDecimals = 6;
    writePrefs("<Pref_Variables><Decimals>5</Pref_Variables>");
    LoadPrefXmlFile();
    EXPECT_EQ(vxmain().iDecimals, 6);
    ASSERT_EQ(replies.shown().size(), 1u);
    // Only the beginning is compared, which leaves the rest of the parser's message open.
    EXPECT_TRUE(replies.shown()[0].text.startsWith(QStringLiteral("You have an errorOpening and ending tag mismatch")))
        << replies.shown()[0].text.toStdString();
}

TEST_F(Preferences, AFileThatCannotBeWrittenIsSaidSo) {
    forms::ScriptedReplies replies;
    const QString path = appFolder() + QStringLiteral("/no/such/UserPreferences.xml");
    // Returns normally; the box is the only sign of the failure here.
    SavePrefXmlFile(path);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, path + QStringLiteral(" was not made."));
}

// What is typed into the window and the number that must be stored for it.
struct Typed {
    const char* text;
    int stored;
};

TEST_F(Preferences, WindowStoresTwoToNineAndAsksForAReopen) {
    // Anything below the minimum, an empty field and text that is no number all end as 2.
    const Typed cases[] = {{"9", 9}, {"1", 2}, {"", 2}, {"0", 2}, {"x", 2}, {"2", 2}};
    for (const Typed& c : cases) {
        forms::ScriptedReplies replies;
        // Different from every expected result, so a click that stored nothing would fail.
        vxmain().iDecimals = 4;
        // The window asks this callback whether a reopen is needed: true brings the message, and
        // false, in the next test, brings none.
        frmPreferences window([] { return true; });
        EXPECT_EQ(window.txtPref1->text(), QStringLiteral("4"));
        // Runs while showModal is waiting, so it is queued before that call.
        replies.modal([&](QDialog&) {
            window.txtPref1->setText(QLatin1String(c.text));
            window.cmdPref1->click();
        });
        EXPECT_EQ(forms::showModal(window), QDialog::Accepted);
        EXPECT_EQ(vxmain().iDecimals, c.stored) << c.text;
        // The click writes the file as well as the main module, so the value is there at the next
        // start.
        EXPECT_NE(prefsText().find("<Decimals>" + std::to_string(c.stored) + "</Decimals>"), std::string::npos);
        const auto boxes = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("You must reopen the current asc file (File\\Open) to apply the changes.\r\n\r\n"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("FYI"));
    }
}

TEST_F(Preferences, WindowWithoutAProblemSetOrCancelled) {
    forms::ScriptedReplies replies;
    frmPreferences window([] { return false; });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("User Preferences"));
    EXPECT_EQ(window.lblPref1->text(), QStringLiteral("Number Of Decimal Places In Data(2 to 9)"));
    replies.modal([&](QDialog&) {
        window.txtPref1->setText(QStringLiteral("7"));
        window.cmdPref2->click();
    });
    EXPECT_EQ(forms::showModal(window), QDialog::Rejected);
    // The 7 typed before cancelling is dropped: the value from SetUp remains and no file is made.
    EXPECT_EQ(vxmain().iDecimals, 0);
    EXPECT_FALSE(QFileInfo::exists(preferencesFile()));
    replies.modal([&](QDialog&) { window.cmdPref1->click(); });
    // Set before the window is shown again, and stored by the click, so showing it does not refill
    // the field.
    window.txtPref1->setText(QStringLiteral("7"));
    forms::showModal(window);
    EXPECT_EQ(vxmain().iDecimals, 7);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());
}

}  // namespace
