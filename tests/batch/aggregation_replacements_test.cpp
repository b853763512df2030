// The a-priori replacement of children: the tick list, the replacement
// window's checks against the child (empty file, observations, forecasts),
// its confirmation, and a cancel that keeps the replacements accepted.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "batch/aggregation/children_files.h"
#include "batch/aggregation/frmSelChildren.h"
#include "batch/aggregation/frmSelReplacements.h"
#include "batch/run/asc_checks.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"

namespace {

// The three lung-deaths files are copied into the folder "in", where the windows look for children
// and replacements.
class AggregationReplacements : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        for (const char* name : {"MDEATHS.ASC", "FDEATHS.ASC", "LDEATHS.ASC"})
            QFile::copy(QString::fromStdString(vxtest::fixture(std::string("batch/agg/") + name)), in(name));
    }
    QString in(const QString& name) const {
        // QFile::copy and the writes do not create folders, so the folder is made on each call,
        // before a path in it is handed out.
        QDir().mkpath(appPath("in"));
        return appPath("in/") + name;
    }
    // Copies MDEATHS.ASC with one line changed. `line` counts from 1 and must exist in the file: 8
    // is the number of observations, 11 the number of forecasts.
    void variant(const char* name, int line, const char* text) const {
        QStringList l = batchrun::readAscLines(in("MDEATHS.ASC"));
        l[line - 1] = QLatin1String(text);
        write(QStringLiteral("in/") + QLatin1String(name), (l.join("\r\n") + "\r\n").toLatin1());
    }
    // Picks `file` in the replacement window and presses OK.
    static void pick(QDialog& d, const QString& file) {
        // The cast is unchecked, so this may only be called for the replacement window. The file
        // must be in its list too, since front() on an empty result is undefined.
        auto& r = static_cast<frmSelReplacements&>(d);
        r.File1->findItems(file, Qt::MatchExactly).front()->setSelected(true);
        r.cmdSelect_Click();
        r.cmdOK_Click();
    }
};

TEST_F(AggregationReplacements, TheReplacementIsCheckedAgainstTheChild) {
    variant("SHORT.ASC", 8, "60");
    variant("LONGER.ASC", 11, "18");
    // The text differs from the child's but the number does not, so this file must pass.
    variant("SAME.ASC", 8, "72.0");
    // Only a line break. NONE.ASC is not written at all, and both get the same refusal, so a
    // missing file counts as an empty one.
    write("in/BLANK.ASC", "\r\n");
    struct Case {
        const char* file;
        const char* refusal;
    };
    const Case cases[] = {
        {"SAME.ASC", ""},  // 72.0 and 72 agree
        {"BLANK.ASC", "The asc file is empty."},
        {"NONE.ASC", "The asc file is empty."},
        {"SHORT.ASC", "The number of observations of the replacement asc, 60, does not agree with the  of the original asc, \r\n72,. "
                      "Therefore it cannot be used.\r\n\r\n"},
        {"LONGER.ASC", "The number of forecasts to be generated of the replacement asc, 18, does not agree with the number of forecasts "
                       "\r\nto be generated of the parent, 12,. Therefore it cannot be used.\r\n\r\n"},
    };
    // An empty refusal means that the replacement may be used. The texts are compared whole,
    // spaces and line breaks included.
    for (const Case& c : cases)
        EXPECT_EQ(aggregation::replacementRefusal(in(c.file), in("MDEATHS.ASC")).toStdString(), c.refusal) << c.file;
}

TEST_F(AggregationReplacements, TickedChildrenAreOfferedInTurnAndACancelKeepsTheAccepted) {
    variant("SHORT.ASC", 8, "60");
    forms::ScriptedReplies replies;
    frmSelChildren w(nullptr, {"MDEATHS.ASC", "FDEATHS.ASC", "LDEATHS.ASC"}, appPath("in/"));
    // Nothing ticked, and the user wants to choose: the window stays.
    replies.message(forms::vbYes);
    // The answer has to be queued before the click, because the click shows the question and needs
    // the reply at once.
    w.cmdOK_Click();
    EXPECT_EQ(replies.shown().back().text, "No Children have been selected. Do you wish to make a selection? ");
    EXPECT_EQ(w.result(), 0);

    w.cmdSelectAll_Click();
    vxtest::grab(w, "batch-aggregation-replace-children");
    QStringList instructions;
    // This only queues what to do in the window. It runs inside the second cmdOK_Click below,
    // which opens one replacement window for each ticked child, in order.
    replies.modal([&](QDialog& d) {
        auto& r = static_cast<frmSelReplacements&>(d);
        instructions << r.txtInstruction->text();
        vxtest::grab(r, "batch-aggregation-replacement-file");
        r.cmdOK_Click();
        EXPECT_EQ(replies.shown().back().text, "You must select a replacement file before continuing");
        pick(d, "SHORT.ASC");  // refused: the window stays open
        EXPECT_TRUE(replies.shown().back().text.startsWith("The number of observations of the replacement asc, 60"));
        EXPECT_TRUE(exists("in/ASCBACKUP/SHORT.ASC")) << "copied before its checks";
        // Queued only now, after the two messages that refuse, so that this Yes answers the
        // question whether to replace MDEATHS.ASC.
        replies.message(forms::vbYes);
        pick(d, "LDEATHS.ASC");
        EXPECT_EQ(replies.shown().back().text, "Are you sure that you want to replace MDEATHS.ASC with LDEATHS.ASC?");
    });
    // The second window, for FDEATHS.ASC, is cancelled at once. That ends the offering, so no
    // third script is needed.
    replies.modal([&](QDialog& d) {
        instructions << static_cast<frmSelReplacements&>(d).txtInstruction->text();
        static_cast<frmSelReplacements&>(d).cmdCancel_Click();
    });
    w.cmdOK_Click();
    EXPECT_EQ(instructions, (QStringList{"Select Replacement file for MDEATHS.ASC", "Select Replacement file for FDEATHS.ASC"}));
    // There is one entry for each child, in the children's order, and an empty one means that the
    // child keeps its own file. The replacement accepted before the cancel stays.
    EXPECT_EQ(w.replacements(), (QStringList{"LDEATHS.ASC", "", ""})) << "the third child is not offered";
    // Every queued answer and window script was used, so both windows did open.
    EXPECT_EQ(replies.pending(), 0);
}

// The children's run, and the slide shows after it, take a replacement in
// its child's place and the child's own file everywhere else.
TEST(RunFiles, AReplacementStandsInItsChildsPlace) {
    const QStringList chosen{"MDEATHS.ASC", "FDEATHS.ASC", "QUARTER.ASC"};
    struct Case {
        QStringList replacements, files;
    } const cases[] = {
        {{}, chosen},
        {{"", " LDEATHS.ASC ", ""}, {"MDEATHS.ASC", "LDEATHS.ASC", "QUARTER.ASC"}},
        {{"LDEATHS.ASC"}, {"LDEATHS.ASC", "FDEATHS.ASC", "QUARTER.ASC"}},  // a shorter list leaves the rest
        {{"  ", "", "", "EXTRA.ASC"}, chosen},                              // blanks, and one past the children, change nothing
    };
    // Entries are matched to children by position and trimmed first, so " LDEATHS.ASC " replaces
    // the second child and "  " replaces nothing.
    for (const Case& c : cases) EXPECT_EQ(aggregation::runFiles(chosen, c.replacements), c.files) << c.replacements.join('|').toStdString();
}

}  // namespace
