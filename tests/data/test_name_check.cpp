// The series names of the data set against the starting model.
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/control/file_services.h"
#include "engine/data/fast_regeneration.h"
#include "engine/data/makefdat.h"
#include "engine/data/name_check.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_file.h"
#include "tests/data/data_fixture.h"

using namespace tamberly;
using tamberly::datatest::DataTest;

namespace {

// Builds a starting model over one list of series and a data set over another, then checks how
// NAMECHEK and FASTFOR1 bring the two together. Both helpers fill the same global series table, so
// writeStartingModel has to come before loadData: the model survives in STARTMOD.123 while the
// names in the table are replaced. The tests then read the names back from the table and the
// model's series count from the first line of the file.
class NameCheck : public DataTest {
protected:
    // The last name is the output and those before it are inputs, so the list must not be empty:
    // no names would make NINP -1. Names are brought to NAME_LENGTH, the width the table uses.
    void setNames(const std::vector<std::string>& names) {
        SER.NSERIE = SER.NSERIN = static_cast<int>(names.size());
        SER.NINP = SER.NSERIE - 1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            SER.SERNAM(i + 1) = text::fixed(names[i], NAME_LENGTH);
            SER.ITYP(i + 1) = 0;
            SER.ISERNO(i + 1) = static_cast<int>(i) + 1;
        }
    }
    // A starting model of these series (output last): a constant and one
    // coefficient per input.
    void writeStartingModel(const std::vector<std::string>& names) {
        setNames(names);
        MODTAB = ModelTable{};
        MODTAB.ICONST = 1;
        MODTAB.CONST = 5.0;
        for (int i = 1; i <= SER.NSERIE; ++i) MODTAB.XLAM(static_cast<std::size_t>(i)) = 1.0;
        for (int i = 1; i < SER.NSERIE; ++i) {
            MODTAB.NFAC(2, static_cast<std::size_t>(i)) = 1;
            MODTAB.NCOF(1, static_cast<std::size_t>(i)) = 1;
            // Coefficients differ by input, 1.5 for the first and 2.5 for the second, so a swapped
            // pair would not look the same.
            MODTAB.COEF(1, static_cast<std::size_t>(i)) = 0.5 + i;
        }
        // A failed ASSERT in a helper ends the helper only; the test goes on.
        ASSERT_TRUE(writeModelFile("STARTMOD.123", "", 2, 0));
    }
    void loadData(const std::vector<std::string>& names) {
        setNames(names);
        SER.NOB = 12;
        SER.NPER = 12;
        SER.IYEAR0 = 2020;
        SER.IPER0 = 1;
        // The tens digit names the series: series 1 runs 11, 12, 10 and series 2 runs 21, 22, 20.
        // Values can thus be followed when a series changes its column.
        for (int i = 1; i <= SER.NSERIE; ++i)
            for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(i)) = i * 10 + t % 3;
        copyValuesToRaw();
        MAKEFDAT(1);
        ASSERT_EQ(IRETC, RC_OK);
        SMN.MODFIL = text::fixed("STARTMOD.123", 12);
    }
    // Padding is cut off so that the result compares equal to plain literals.
    std::vector<std::string> dataNames() const {
        std::vector<std::string> out;
        for (int i = 1; i <= SER.NSERIE; ++i) out.push_back(text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))));
        return out;
    }
    // The count stands in four characters from position 37 of the first line. The line is first
    // brought to 41 characters, so that a shorter one does not make substr throw.
    int modelCount() const { return std::stoi(text::fixed(lines("STARTMOD.123").at(0), 41).substr(37, 4)); }
};

}  // namespace

TEST_F(NameCheck, EachSideLosesWhatTheOtherLacks) {
    struct Case {
        std::vector<std::string> model, data, dataAfter;
        int modelAfter;
    };
    const Case cases[] = {
        // PRICE is not in the model; ADVERT is not in the data; I~P00012 is regenerated.
        {{"ADVERT", "SALES"}, {"PRICE", "I~P00012", "SALES"}, {"I~P00012", "SALES"}, 1},
        // A name under another case is another name: it leaves both sides.
        {{"PRICE", "RATE", "SALES"}, {"Price", "RATE", "SALES"}, {"RATE", "SALES"}, 2},
        // Everything matches: nothing changes.
        {{"PRICE", "RATE", "SALES"}, {"PRICE", "RATE", "SALES"}, {"PRICE", "RATE", "SALES"}, 3},
    };
    for (const Case& c : cases) {
        writeStartingModel(c.model);
        loadData(c.data);
        NAMECHEK();
        EXPECT_EQ(IRETC, RC_OK);
        EXPECT_EQ(dataNames(), c.dataAfter) << c.data[0];
        EXPECT_EQ(modelCount(), c.modelAfter) << c.data[0];
        EXPECT_EQ(text::trimRight(lines("STARTMOD.123").at(0).substr(0, 22)), "SALES");
        EXPECT_FALSE(exists("BAD.MOD"));
        EXPECT_FALSE(exists("XXXXXXXX.123"));
    }
}

TEST_F(NameCheck, TwoSeriesAndPooledRunsAreLeftAlone) {
    writeStartingModel({"ADVERT", "SALES"});
    const auto before = lines("STARTMOD.123");
    // PRICE and ADVERT do not match, yet nothing may change, because the data set has only two
    // series.
    loadData({"PRICE", "SALES"});
    NAMECHEK();
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"PRICE", "SALES"}));
    EXPECT_EQ(lines("STARTMOD.123"), before);
    loadData({"PRICE", "RATE", "SALES"});
    // With three series the names would now be compared; the pool switch has to prevent it.
    TRG.ITRIGGER(TRIG_POOL) = 1;
    NAMECHEK();
    EXPECT_EQ(dataNames().size(), 3u);
}

TEST_F(NameCheck, SpecialFormTakesOnlyTheOutputName) {
    writeStartingModel({"PRICE", "RATE", "GROSS"});
    loadData({"AAA", "BBB", "SALES"});
    // No input name matches, yet all three series stay on both sides and only GROSS becomes SALES.
    write("SPECIAL.MDL", "x\n");
    NAMECHEK();
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"AAA", "BBB", "SALES"}));
    EXPECT_EQ(text::trimRight(lines("STARTMOD.123").at(0).substr(0, 22)), "SALES");
    EXPECT_EQ(modelCount(), 3);
}

// A stored model with an intervention the data set lacks: the model's series
// become the table's, the data set's own keep their values, the intervention
// is rebuilt over the observations and the forecast periods.
TEST_F(NameCheck, FastRegenerationBringsBackTheGeneratedInputs) {
    writeStartingModel({"PRICE", "I~P00010", "SALES"});
    COPY("STARTMOD.123", "QUICKF.MOD");
    loadData({"PRICE", "SALES"});
    setForecastCount(3);
    FASTFOR1();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"PRICE", "I~P00010", "SALES"}));
    EXPECT_EQ(SER.ITYP(2), 1);
    // Rows 1 to 15 are the 12 observations plus 3 forecast periods; the rebuilt input is 1 at t =
    // 10 alone.
    for (int t = 1; t <= 15; ++t) EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 2), t == 10 ? 1.0 : 0.0) << t;
    for (int t = 1; t <= 12; ++t) {
        EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 1), 10 + t % 3) << t;
        // SALES was series 2 when loaded and is now series 3, so its values must still be in the
        // twenties.
        EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 3), 20 + t % 3) << t;
    }
}

TEST_F(NameCheck, FastRegenerationNeedsItsFiles) {
    loadData({"PRICE", "SALES"});
    FASTFOR1();
    EXPECT_EQ(IRETC, 1074);  // no stored model
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"PRICE", "SALES"}));
    // Cleared so that the second code cannot be a leftover of the first.
    IRETC = RC_OK;
    write("QUICKF.MOD", "x\n");
    IRIDA("FAST.DAT");
    FASTFOR1();
    // The stored model now exists but holds just an x, so the code for the absent FAST.DAT has to
    // come before its content matters.
    EXPECT_EQ(IRETC, 1073);
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"PRICE", "SALES"}));
}
