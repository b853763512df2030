#include "common/foundation/rules_buffer.h"

#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

// Two rule lines in the control file's style; the file ends without a line end.
const std::string kRules =
    "Maximum lead of input series        MAXIMUM LEAD|   2\r\n"
    "Empty value                          NOTE|\r\n"
    "Confidence level (%)                 CONFIDENCE|  95.0\r\n"
    "trailing text without line end";

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const forms::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(Foundation, RuleValueIsTheTextBetweenBarAndCarriageReturn) {
    vxmain().buff_analyze = QString::fromStdString(kRules);
    int16_t length = -1;
    QString value;
    GetRuleValue(QStringLiteral("MAXIMUM LEAD"), length, value);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(value, QStringLiteral("   2"));
    GetRuleValue(QStringLiteral("NOTE"), length, value);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(value, QString());
}

TEST_F(Foundation, SetRuleValueChangesOnlyThatValue) {
    QString& buffer = vxmain().buff_analyze;
    buffer = QString::fromStdString(kRules);
    SetRuleValue(buffer, QStringLiteral("MAXIMUM LEAD"), QStringLiteral("  12"));
    std::string expected = kRules;
    expected.replace(expected.find("|   2"), 5, "|  12");
    EXPECT_EQ(buffer.toStdString(), expected);
    SetRuleValue(buffer, QStringLiteral("NOTE"), QStringLiteral("   1"));
    SetRuleValue(buffer, QStringLiteral("NOTE"), QString());
    EXPECT_EQ(buffer.toStdString(), expected);
}

TEST_F(Foundation, RuleKeywordsWithoutAValueRaiseInvalidArgument) {
    QString& buffer = vxmain().buff_analyze;
    buffer = QString::fromStdString(kRules + "\r\nLAST|9");  // a last value without line end
    int16_t length = 0;
    QString value;
    const char* bad[] = {"NO SUCH KEY", "LAST", "trailing text"};
    for (const char* keyword : bad) {
        EXPECT_EQ(errorOf([&] { GetRuleValue(QLatin1String(keyword), length, value); }), forms::ERR_INVALID_CALL)
            << keyword;
        EXPECT_EQ(errorOf([&] { SetRuleValue(buffer, QLatin1String(keyword), QStringLiteral("1")); }),
                  forms::ERR_INVALID_CALL)
            << keyword;
    }
    // The first occurrence counts, wherever it stands.
    GetRuleValue(QStringLiteral("LEAD"), length, value);
    EXPECT_EQ(value, QStringLiteral("   2"));
}

TEST_F(Foundation, ReadingAndWritingTheRulesIsByteExact) {
    const std::string withoutEnd = kRules + "\xe9\x01";
    const std::string withEnd = kRules + "\r\n";
    for (const std::string& content : {withoutEnd, withEnd}) {
        vxtest::writeFile(run.file("ENGINE.USR"), content);
        read_analyze_jcl(QStringLiteral("Present Rules"));
        EXPECT_FALSE(vxmain().bExit);
        std::remove(run.file("ENGINE.USR").c_str());
        write_ANALYZE_jcl();
        EXPECT_EQ(vxtest::readFile(run.file("ENGINE.USR")), content);
    }
}

TEST_F(Foundation, RuleSetChoiceByListText) {
    vxtest::writeFile(run.file("ENGINE.USR"), "present|1\r\n");
    vxtest::writeFile(run.file("RULES.U01"), "archived|2\r\n");
    const struct {
        const char* text;
        const char* content;
        const char* file;
    } cases[] = {{"", "present|1\r\n", "ENGINE.USR"},
                 {"Select File", "present|1\r\n", "ENGINE.USR"},
                 {"Present Rules", "present|1\r\n", "ENGINE.USR"},
                 {"RULES.U01 (03/05/2024 10:11:12)", "archived|2\r\n", "RULES.U01"},
                 {"rules.u01", "archived|2\r\n", "RULES.U01"}};
    for (const auto& c : cases) {
        read_analyze_jcl(QLatin1String(c.text));
        EXPECT_EQ(vxmain().buff_analyze.toStdString(), c.content) << c.text;
        EXPECT_EQ(vxmain().sRulesFile, appPath(c.file)) << c.text;
    }
    // Writing always goes to the present rules.
    write_ANALYZE_jcl();
    EXPECT_EQ(vxtest::readFile(run.file("ENGINE.USR")), "archived|2\r\n");
    EXPECT_EQ(vxtest::readFile(run.file("RULES.U01")), "archived|2\r\n");
}

TEST_F(Foundation, MissingPresentRulesAreRestoredFromTheDefaults) {
    forms::ScriptedReplies replies;
    vxtest::writeFile(run.file("ENGINE.CND"), "default|0\r\n");
    vxmain().bExit = false;
    read_analyze_jcl(QStringLiteral("Present Rules"));
    EXPECT_TRUE(vxmain().bExit) << "no run starts on rules the user has not seen";
    EXPECT_EQ(vxtest::readFile(run.file("ENGINE.USR")), "default|0\r\n");
    EXPECT_EQ(vxmain().buff_analyze, QStringLiteral("default|0\r\n"));
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text,
              QStringLiteral("No Present Rules file exists. Defaults conditions have been restored."));
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("File does not exist"));
}

TEST_F(Foundation, NoRulesAtAllLeaveTheBufferAsItWas) {
    forms::ScriptedReplies replies;
    vxmain().buff_analyze = QStringLiteral("earlier");
    read_analyze_jcl(QStringLiteral("Present Rules"));
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(vxmain().buff_analyze, QStringLiteral("earlier"));
    EXPECT_EQ(replies.shown()[0].text,
              QStringLiteral("No Present Conditions or Default Conditions files exist. Please contact ZMT."));
}

TEST_F(Foundation, AVanishedArchivedRuleSetLeavesThePresentRulesAlone) {
    forms::ScriptedReplies replies;
    vxtest::writeFile(run.file("ENGINE.USR"), "present|1\r\n");
    vxtest::writeFile(run.file("ENGINE.CND"), "default|0\r\n");
    vxmain().buff_analyze = QStringLiteral("earlier");
    read_analyze_jcl(QStringLiteral("GONE.U07 (03/05/2024 10:11:12)"));
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(vxtest::readFile(run.file("ENGINE.USR")), "present|1\r\n");
    EXPECT_EQ(vxmain().buff_analyze, QStringLiteral("earlier"));
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_TRUE(replies.shown()[0].text.contains(QStringLiteral("GONE.U07")));
}

TEST_F(Foundation, ARulesFileThatCannotBeWrittenIsReportedAndKept) {
    forms::ScriptedReplies replies;
    QDir().mkdir(appPath("ENGINE.USR"));  // a folder where the file should be
    vxmain().buff_analyze = QStringLiteral("x|1\r\n");
    write_ANALYZE_jcl();
    EXPECT_TRUE(vxmain().bExit);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("vxmain-write_ANALYZE_jcl"));
    EXPECT_TRUE(QFileInfo(appPath("ENGINE.USR")).isDir());
}

TEST_F(Foundation, NoRulesReadNeverBecomeAnEmptyRulesFile) {
    forms::ScriptedReplies replies;
    vxtest::writeFile(run.file("ENGINE.USR"), "present|1\r\n");
    vxmain().buff_analyze.clear();
    write_ANALYZE_jcl();
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(vxtest::readFile(run.file("ENGINE.USR")), "present|1\r\n");
}

}  // namespace
