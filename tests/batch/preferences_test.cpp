/*
 * Checks how the decimals and graph choices pass between the preferences window, the shared state
 * behind vxmain() and batchData(), and the user's XML file. The fixture writes the schema files
 * before each test. A test then either puts a file on disk and loads it, or fills in a window and
 * presses OK or Cancel. Memory and file are compared afterwards, so a value has to arrive in both
 * or in neither.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "batch/prefs/batch_preferences.h"
#include "batch/prefs/frmPrefsGraphs.h"
#include "batch/startup/schema_files.h"
#include "platform/forms/scripted_replies.h"
#include "platform/xml/document.h"
#include "tests/batch/batch_test.h"

namespace {

class Preferences : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        ensureSchemaFiles();
    }
    // The preferences window, with `act` done before OK.
    void pressOK(const std::function<void(frmPrefsGraphs&)>& act) {
        // A new window for each call, so it opens with whatever the preferences hold at that
        // moment.
        frmPrefsGraphs window;
        act(window);
        window.cmdOK_Click();
    }
    QStringList fileValues() const {
        QStringList values;
        const auto doc = xml::Document::load(preferencesFile(), nullptr);
        // Takes the root's child nodes in file order, so callers may check by position. The file
        // must exist and parse, since the document is used directly.
        for (const xml::Node& n : doc->root().childNodes()) values << n.name() + "=" + n.text();
        return values;
    }
};

TEST_F(Preferences, AWorkbenchFileHoldingOnlyDecimalsIsReplacedByTheDefaults) {
    write("DEFAULTXSD/UserPreferences.xml",
          "<?xml version=\"1.0\"?>\n<Pref_Variables><!--user preferences for processing--><Decimals>5</Decimals>"
          "</Pref_Variables>\n");
    LoadPrefXmlFile();
    // The 5 in the file is dropped with the rest of it: an incomplete file is replaced whole, not
    // filled up around the values it has.
    EXPECT_EQ(vxmain().iDecimals, 2);
    GraphPreferences all;
    all.bPrefAllGraphs = true;
    EXPECT_EQ(batchData().prefs, all);
    const QStringList values = fileValues();
    ASSERT_EQ(values.size(), 15);
    EXPECT_EQ(values[1], "Decimals=2");
    EXPECT_EQ(values[2], "AllGraphs=True");
    EXPECT_EQ(values[14], "NoLimits=False");
}

TEST_F(Preferences, SelectGraphsStoresOnlyTheCheckedKindsAndReopensWithThem) {
    pressOK([](frmPrefsGraphs& w) {
        w.txtPref1->setText("9");
        // click() also emits clicked(), as a user's click would, which setChecked() does not.
        w.optSelect[2]->click();
        w.chkactfit->setChecked(true);
        w.chkNoLimits->setChecked(true);
    });
    EXPECT_EQ(vxmain().iDecimals, 9);
    const QStringList values = fileValues();
    EXPECT_TRUE(values.contains("ActFit=True"));
    EXPECT_TRUE(values.contains("SelGraphs=True"));
    // An unchecked kind is written as False, not left out.
    EXPECT_TRUE(values.contains("Act=False"));
    EXPECT_TRUE(values.contains("NoLimits=True"));

    // Read back from the file, not from memory.
    batchData().prefs = GraphPreferences{};
    LoadPrefXmlFile();
    frmPrefsGraphs again;
    EXPECT_TRUE(again.optSelect[2]->isChecked());
    EXPECT_TRUE(again.chkactfit->isChecked());
    EXPECT_FALSE(again.chkact->isChecked());
    EXPECT_TRUE(again.chkNoLimits->isChecked());
    EXPECT_EQ(again.txtPref1->text(), "9");

    // No Graphs keeps the kinds as they were; the window then shows them cleared and disabled.
    pressOK([](frmPrefsGraphs& w) { w.optSelect[1]->click(); });
    EXPECT_TRUE(batchData().prefs.bPrefNoGraphs);
    // The two flags are not exclusive. With both set the window opens on No Graphs, and the
    // selection survives in memory for a later switch back.
    EXPECT_TRUE(batchData().prefs.bPrefSelGraphs);
    EXPECT_TRUE(batchData().prefs.bPrefActFit);
    frmPrefsGraphs none;
    EXPECT_TRUE(none.optSelect[1]->isChecked());
    EXPECT_FALSE(none.chkactfit->isChecked());
    EXPECT_FALSE(none.chkactfit->isEnabled());
}

class DecimalsTyped : public Preferences, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(DecimalsTyped, OutsideTwoToNineGiveTwo) {
    pressOK([](frmPrefsGraphs& w) { w.txtPref1->setText(QString::fromUtf8(GetParam().first)); });
    EXPECT_EQ(vxmain().iDecimals, GetParam().second);
}

// 9 and 2 are the ends of the range and stay as typed. 1 and 0 fall below it and "a" is no number,
// so they become 2.
INSTANTIATE_TEST_SUITE_P(Table, DecimalsTyped,
                         ::testing::Values(std::pair{"9", 9}, std::pair{"2", 2}, std::pair{"1", 2}, std::pair{"0", 2},
                                           std::pair{"a", 2}, std::pair{"", 2}, std::pair{" ", 2}));

TEST_F(Preferences, CancelSavesNothing) {
    // Puts a file on disk first, so that the comparison at the end has bytes to hold against.
    SavePrefXmlFile(preferencesFile());
    const QByteArray before = read("DEFAULTXSD/UserPreferences.xml");
    frmPrefsGraphs window;
    window.txtPref1->setText("7");
    window.optSelect[1]->click();
    window.cmdCancel_Click();
    // No preferences were loaded here, so the starting 0 remains, neither the typed 7 nor the
    // default 2.
    EXPECT_EQ(vxmain().iDecimals, 0);
    EXPECT_FALSE(batchData().prefs.bPrefNoGraphs);
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(read("DEFAULTXSD/UserPreferences.xml"), before);
}

TEST_F(Preferences, AFileThatDoesNotParseIsReportedAndChangesNothing) {
    write("DEFAULTXSD/UserPreferences.xml", "<Pref_Variables>");
    // 4 differs from the default 2, so a silent fall back to the defaults would show.
    vxmain().iDecimals = 4;
    // Must exist before the load, so that the message is recorded.
    forms::ScriptedReplies replies;
    LoadPrefXmlFile();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_TRUE(replies.shown()[0].text.startsWith("You have error "));
    EXPECT_EQ(vxmain().iDecimals, 4);
    // Unlike the incomplete file above, a file that does not parse is not replaced by the
    // defaults.
    EXPECT_EQ(read("DEFAULTXSD/UserPreferences.xml"), "<Pref_Variables>");
}

// The schema files, with their empty lines, and the project schema is itself a valid schema.
TEST_F(Preferences, SchemaFilesHaveTheirLinesAndTheProjectSchemaParses) {
    // Counts CRLF pairs, so a file written with bare line feeds would give 0.
    auto lines = [this](const char* name) { return read(QString("DEFAULTXSD/") + name).count("\r\n"); };
    EXPECT_EQ(lines("BPSchema.xsd"), 144);
    EXPECT_EQ(lines("batchschema1.0.2.xsd"), 76);
    EXPECT_EQ(lines("UserPrefschema.xsd"), 29 + 26);
    EXPECT_TRUE(read("DEFAULTXSD/BPSchema.xsd").contains(
        "        <xs:element name=\"PulseStartYear\" type=\"xs:string\">\r\n\r\n        </xs:element>\r\n"));
    write("x.xml", "<x/>");
    QString reason;
    // The document is no project and its own result is ignored. Only the reason matters, as it
    // would tell of a schema that cannot be read.
    xml::Document::loadValidated(appPath("x.xml"), batchSchemaFile(), &reason);
    EXPECT_FALSE(reason.contains("schema could not be read")) << reason.toStdString();
}

}  // namespace
