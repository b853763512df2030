// Filing the final model under the next free numbered name.
#include <gtest/gtest.h>

#include "common/foundation/final_model_names.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

TEST(FinalModelNames, NineHundredNineNamesInTheirOrder) {
    // Not const, because removeDuplicates below edits the list; it returns how many entries it
    // dropped, so 0 proves the names distinct.
    QStringList names = finalModelExtensions();
    ASSERT_EQ(names.size(), 909);
    const struct {
        int place;
        const char* name;
    } cases[] = {{0, "F01"}, {8, "F09"}, {9, "F10"}, {98, "F99"}, {99, "F100"}, {908, "F909"}};
    // The place is the number less one: place 8 gives F09, padded to two digits, and place 99
    // gives F100, where the third digit begins.
    for (const auto& c : cases) EXPECT_EQ(names.at(c.place), c.name);
    EXPECT_FALSE(names.contains("F00"));
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(Workbench, TheFinalModelGoesToTheFirstFreeNumberedName) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.fpSpread1->setMaxCols(1);
    // The series name is read from the heading in row 0, and its outer spaces must not reach the
    // file name.
    w.fpSpread1->setCellText(1, 0, "  SALES ");
    const struct {
        std::vector<const char*> present;
        const char* expected;  // "" when nothing is filed
    } cases[] = {
        {{}, "SALES.F01"},
        {{"SALES.F01", "SALES.F03"}, "SALES.F02"},
    };
    // In the second case F01 and F03 exist, so the gap at F02 is filled rather than F04 being
    // started.
    for (const auto& c : cases) {
        for (const char* name : c.present) touch(name);
        touch("SALES.MOD");
        touch("SAVEMOD.ZMT");
        w.Check4Model();
        EXPECT_TRUE(exists(c.expected)) << c.expected;
        EXPECT_FALSE(exists("SALES.MOD"));
        EXPECT_FALSE(exists("SAVEMOD.ZMT"));
        EXPECT_EQ(replies.shown().back().text, "The final model was saved to " + appPath(c.expected) + ".");
        EXPECT_EQ(replies.shown().back().title, "For Your Information");
        // Removes the numbered files so that the next case starts with only those it lists itself.
        for (const QString& f : QDir(appFolder()).entryList({"SALES.F*"})) QFile::remove(appPath(f));
    }

    // No model left by the engine, and every numbered name taken: told, nothing moves.
    w.Check4Model();
    EXPECT_EQ(replies.shown().back().text, "The model was not saved.");
    for (const QString& extension : finalModelExtensions()) touch("SALES." + extension);
    touch("SALES.MOD");
    touch("SAVEMOD.ZMT");
    // The refusal has the same text as the one before it, so only the count shows that a new box
    // appeared.
    const auto before = replies.shown().size();
    w.Check4Model();
    ASSERT_EQ(replies.shown().size(), before + 1);
    EXPECT_EQ(replies.shown().back().text, "The model was not saved.");
    // A refused filing must leave both files in place, or the model would be lost.
    EXPECT_TRUE(exists("SALES.MOD"));
    EXPECT_TRUE(exists("SAVEMOD.ZMT"));
}

}  // namespace
