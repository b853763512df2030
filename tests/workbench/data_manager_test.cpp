/*
 * Runs clDataManager::LoadData through four scripted sessions and checks which dialogs it put up.
 * Each case queues its answers on a fresh ScriptedReplies, LoadData uses them up as it asks, and
 * the dialogs recorded as shown are then counted by kind. The chosen file decides the route: the
 * .asc path ends with no properties dialog, while the .TXT path goes on to SeriesProp, where
 * cancelling gives the same notice as cancelling the file choice.
 */
#include "workbench/data/clDataManager.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/dialogs/SeriesProp.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

TEST_F(Workbench, DataManagerSaysCancelledAndEndsAtAProblemSet) {
    struct Case {
        const char* what;
        std::function<void(forms::ScriptedReplies&)> script;
        int cancelNotices;
        int propertyDialogs;
    } cases[] = {
        {"a cancelled choice", [](forms::ScriptedReplies& r) { r.cancelFile(); }, 1, 0},
        {"a problem set", [](forms::ScriptedReplies& r) { r.file(QStringLiteral("/data/SALES.asc")); }, 0, 0},
        {"a text file, properties cancelled",
         [](forms::ScriptedReplies& r) {
             r.file(QStringLiteral("/data/SALES.TXT"));
             r.modal([](QDialog& d) { static_cast<SeriesProp&>(d).cmdCancel->click(); });
         },
         1, 1},
        {"a text file, a name given",
         [](forms::ScriptedReplies& r) {
             r.file(QStringLiteral("/data/SALES.TXT"));
             r.modal([](QDialog& d) {
                 auto& p = static_cast<SeriesProp&>(d);
                 p.txtSeriesName->setText(QStringLiteral("SALES"));
                 p.cmdOK->click();
             });
         },
         0, 1},
    };
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        // Both answers are queued whatever the case expects, and unused ones are not checked.
        replies.message(forms::vbOK);
        replies.message(forms::vbOK);
        c.script(replies);
        clDataManager manager;
        manager.LoadData();
        const auto files = replies.shown(forms::DialogKind::OpenFile);
        // Exactly one file dialog means that a cancel at either step does not make LoadData ask
        // for a file again.
        ASSERT_EQ(files.size(), 1u) << c.what;
        int notices = 0;
        for (const auto& box : replies.shown(forms::DialogKind::Message))
            if (box.text == QStringLiteral("Operation Canceled!")) {
                EXPECT_EQ(box.title, QStringLiteral("File Selection"));
                ++notices;
            }
        EXPECT_EQ(notices, c.cancelNotices) << c.what;
        EXPECT_EQ(static_cast<int>(replies.shown(forms::DialogKind::Modal).size()), c.propertyDialogs) << c.what;
    }
}

}  // namespace
