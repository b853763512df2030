// The selections file read by position: the holidays in their elements'
// order wherever they stand, renamed elements alike, and the documents that
// cannot be read.
#include "batch/generator/clsGenerateSeries.h"
#include "platform/forms/runtime_error.h"
#include "tests/batch/generator_fixture.h"

namespace vxtest {
namespace {

using namespace vxgen;

TEST_F(GeneratorTest, SelectionsAreReadByPosition) {
    // The blanks are part of the input under test: those around 2003 belong to a value, those
    // around B to a holiday name. The holiday count is 0 although three names follow it.
    std::string text = selectionsText({{FirstObjective, "2"}, {BPSeaonality, "12"}, {LevelStartYear, " 2003 "},
                                       {UserDefMethod, "Business Days"}, {SelectedQuarter, "4"}, {NumberofHolidaysSelected, "0"}},
                                      {"C", " B ", "A"});
    // Element names do not count, only positions.
    text.replace(text.find("<LevelStartYear>"), 16, "<Something>");
    // The lengths 16 and 17 are those of the opening and closing tag, so only the name changes and
    // the element keeps its place. If a tag were not in the text, find would give npos and replace
    // would throw, so the test cannot pass on an unchanged document.
    text.replace(text.find("</LevelStartYear>"), 17, "</Something>");
    writeFile(his(), text);
    Selections sel;
    QString error;
    ASSERT_TRUE(loadSelections(QString::fromStdString(his()), sel, error)) << error.toStdString();
    EXPECT_EQ(sel[FirstObjective], "2");
    EXPECT_EQ(sel[BPSeaonality], "12");
    // Values keep their blanks, while the holiday name " B " is expected back as B.
    EXPECT_EQ(sel[LevelStartYear], " 2003 ");
    EXPECT_EQ(sel[UserDefMethod], "Business Days");
    EXPECT_EQ(sel[SelectedQuarter], "4");
    EXPECT_EQ(sel[Dateof1stHolidayObservation], "00/00/01");
    // Names are read although none is wanted.
    EXPECT_EQ(sel.holidays, (QStringList{"C", "B", "A"}));
    EXPECT_EQ(sel.holidaysSelected, 0);
}

TEST_F(GeneratorTest, HolidayElementsAreFoundByNameUntilAnEmptyOne) {
    std::string text = selectionsText({}, {"M_NEWYEARS", "", "M_CHRISTMAS"});
    // A holiday element moved out of its group is still found.
    text.replace(text.find("<Holiday1>M_NEWYEARS</Holiday1>"), 31, "");
    // A replaced length of 0 makes this an insertion before the closing root tag. Holiday1 now
    // stands last in the document, yet its name must come first in the list, and the empty name
    // must leave no entry.
    text.replace(text.find("</BP_Variables>"), 0, "<Extra><Holiday1>M_NEWYEARS</Holiday1></Extra>");
    writeFile(his(), text);
    Selections sel;
    QString error;
    ASSERT_TRUE(loadSelections(QString::fromStdString(his()), sel, error)) << error.toStdString();
    EXPECT_EQ(sel.holidays, (QStringList{"M_NEWYEARS", "M_CHRISTMAS"}));
}

// Both failures use the same Selections, so the value checked at the end has survived a malformed
// document (a closed by b) as well as one that parses differently but is refused.
TEST_F(GeneratorTest, UnreadableSelectionsLeaveTheEarlierOnes) {
    Selections sel;
    sel[UserDefName] = "kept";
    QString error;
    writeFile(his(), "<?xml version=\"1.0\"?><BP_Variables><a>1</b></BP_Variables>");
    EXPECT_FALSE(loadSelections(QString::fromStdString(his()), sel, error));
    EXPECT_EQ(error.left(15), "You have error ");
    writeFile(his(), selectionsText({}, {}, false));
    EXPECT_FALSE(loadSelections(QString::fromStdString(his()), sel, error));
    EXPECT_EQ(sel[UserDefName], "kept");
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST(SelectedHolidaysCollection, KeepsOrderFindsKeysIgnoringCaseAndRefusesWhatIsNotThere) {
    vxgen::SelectedHolidays c;
    // The arguments are the name, the owning collection and an optional key. The second holiday
    // gets no key, so only its position finds it.
    c.Add("M_NEWYEARS", &c, "A");
    c.Add("M_JULY4TH", &c);
    c.Add("M_CHRISTMAS", &c, "c");
    EXPECT_EQ(c.Count(), 3);
    QStringList order;
    for (const auto& m : c) order << m.holiday->HolidayName;
    EXPECT_EQ(order, (QStringList{"M_NEWYEARS", "M_JULY4TH", "M_CHRISTMAS"}));
    // Positions count from 1, so 2 is the second holiday added; 0 and 4 are refused below.
    EXPECT_EQ(c.Item(2).HolidayName, "M_JULY4TH");
    EXPECT_EQ(c.Item("C").HolidayName, "M_CHRISTMAS");
    EXPECT_EQ(&c.Item(1).selectedHolidays(), &c);
    // The key "a" equals the "A" already taken, since case is ignored. The refused Add must leave
    // the count at 3.
    EXPECT_THROW(c.Add("M_HALLOWEEN", &c, "a"), forms::RuntimeError);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_THROW(c.Item(4), forms::RuntimeError);
    EXPECT_THROW(c.Item("B"), forms::RuntimeError);
    EXPECT_THROW(c.Remove(0), forms::RuntimeError);
    // Removing by key closes the gap: M_JULY4TH moves from position 2 to 1.
    c.Remove("a");
    EXPECT_EQ(c.Item(1).HolidayName, "M_JULY4TH");
    // A holiday that was never added to a collection has an empty one of its own, and asking again
    // gives the same object.
    vxgen::SelectedHoliday lone;
    vxgen::SelectedHolidays& own = lone.selectedHolidays();
    EXPECT_EQ(own.Count(), 0);
    EXPECT_EQ(&lone.selectedHolidays(), &own);
}

TEST(GeneratorObject, IsEmptyUntilALoadAndKeysTheHolidaysByTheirCount) {
    RunFolder folder;
    vxgen::clsGenerateSeries g;
    EXPECT_FALSE(g.property(vxgen::NumberofHolidaysSelected).isValid());
    EXPECT_EQ(g.colHolidays(), nullptr);
    writeFile(folder.file("rwf.his"), selectionsText({{vxgen::LevelStartYear, "2003"}}, {"M_NEWYEARS", "M_CHRISTMAS"}));
    QString error;
    ASSERT_TRUE(g.LoadXmlFile(QString::fromStdString(folder.file("rwf.his")), error)) << error.toStdString();
    EXPECT_EQ(g.property(vxgen::LevelStartYear).toString(), "2003");
    EXPECT_EQ(g.property(vxgen::NumberofHolidaysSelected).toString(), "2");
    ASSERT_NE(g.colHolidays(), nullptr);
    // The string " 1" is a key, with its leading blank, and not a position: it finds the second
    // holiday, whereas position 1 would be M_NEWYEARS.
    EXPECT_EQ(g.colHolidays()->Item(" 1").HolidayName, "M_CHRISTMAS");
    bool notLoadable = false;
    EXPECT_FALSE(g.LoadXmlFile(QString::fromStdString(folder.file("none.his")), error, &notLoadable));
    EXPECT_TRUE(notLoadable);
    EXPECT_EQ(g.property(vxgen::LevelStartYear).toString(), "2003") << "a failed load keeps every property";
}

}  // namespace
}  // namespace vxtest
