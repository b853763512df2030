// Canned models: every template reads as the model it stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/canned_models.h"
#include "engine/model/model_file.h"
#include "tests/model/model_file_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using namespace vxmodfile;

namespace {

// The model SPECIAL.MDL holds, read as the engine reads it, as text.
std::string readSpecial(int nser) {
    // The series count goes in before the read, because GETMOD checks the file's header count
    // against it when the data set has several series.
    resetState(nser, 30, 2000, 1, 12);
    if (nser == 2) {
        // With two series the names come from the file, so the X fillers must be gone afterwards.
        // The expected TIME and YTIME can then only have been read.
        SER.SERNAM(1) = std::string(NAME_LENGTH, 'X');
        SER.SERNAM(2) = std::string(NAME_LENGTH, 'X');
    } else {
        // With one series the reader keeps the name in the table, so the ZZ set here is the name
        // the expected text shows.
        SER.SERNAM(1) = std::string("ZZ").append(NAME_LENGTH - 2, ' ');
    }
    EXPECT_TRUE(io::open(32, "SPECIAL.MDL"));
    GETMOD(1, 32);
    io::close(32);
    EXPECT_EQ(IRETC, 0);
    return describeModel();
}

// Series names are compared with their trailing blanks, so expected names are padded to the full
// width. A name longer than NAME_LENGTH would wrap the unsigned subtraction and make append throw.
std::string blank(const char* name) { return std::string(name).append(NAME_LENGTH - std::string(name).size(), ' '); }

}  // namespace

TEST(CannedModels, EveryTemplateReadsAsItsModel) {
    struct Case {
        int code;
        int nser;
        // Numbers stand here with 17 significant digits, enough to tell any two doubles apart: 0.1
        // appears as 0.10000000000000001.
        std::string model;
    };
    const std::string zz = "\n[" + blank("ZZ") + "]";
    // The lag and coef pairs run through all factors in turn, and the order entries say how to
    // split them. In code 12, order=1 order=2 gives the first pair to the left-side factor and the
    // next two to the right-side one.
    const std::vector<Case> cases = {
        {1, 1, " kconst=1 const=10" + zz + " power=1 powerz=0 lead=0 nfac1=0 nfac2=0"},
        {2, 1,
         " kconst=1 const=10" + zz + " power=1 powerz=0 lead=0 nfac1=1 nfac2=0 order=1 lag=1 coef=0.10000000000000001"},
        {3, 1,
         " kconst=1 const=10" + zz +
             " power=1 powerz=0 lead=0 nfac1=1 nfac2=0 order=2 lag=1 coef=0.20000000000000001 lag=2 "
             "coef=0.20000000000000001"},
        {4, 1,
         " kconst=0" + zz + " power=1 powerz=0 lead=0 nfac1=0 nfac2=1 ldif=1 order=1 lag=1 coef=0.29999999999999999"},
        {5, 1,
         " kconst=0" + zz +
             " power=1 powerz=0 lead=0 nfac1=0 nfac2=1 ldif=1 ldif=1 order=2 lag=1 coef=0.40000000000000002 lag=2 "
             "coef=0.20000000000000001"},
        {6, 1, " kconst=0" + zz + " power=1 powerz=0 lead=0 nfac1=0 nfac2=0 ldif=1"},
        {7, 1, " kconst=1 const=0.10000000000000001" + zz + " power=1 powerz=0 lead=0 nfac1=0 nfac2=0 ldif=1"},
        {8, 2,
         " kconst=1 const=10\n[" + blank("TIME") +
             "] power=1 powerz=0 lead=0 nfac1=0 nfac2=1 order=1 lag=0 coef=0.20000000000000001\n[" + blank("YTIME") +
             "] power=1 powerz=0 lead=0 nfac1=0 nfac2=0"},
        {9, 2,
         " kconst=1 const=10\n[" + blank("TIME") +
             "] power=1 powerz=0 lead=0 nfac1=0 nfac2=1 order=1 lag=0 coef=0.20000000000000001\n[" + blank("YTIME") +
             "] power=1 powerz=0 lead=0 nfac1=1 nfac2=0 order=1 lag=1 coef=0.20000000000000001"},
        {12, 1,
         " kconst=0" + zz +
             " power=1 powerz=0 lead=0 nfac1=1 nfac2=1 ldif=1 order=1 order=2 lag=1 coef=0.20000000000000001 lag=1 "
             "coef=0.20000000000000001 lag=2 coef=0.20000000000000001"},
        {15, 1,
         " kconst=0" + zz +
             " power=1 powerz=0 lead=0 nfac1=0 nfac2=2 ldif=1 ldif=12 order=1 order=1 lag=1 coef=0.10000000000000001 "
             "lag=12 coef=0.10000000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        vxtest::RunFolder run;
        MAKEBJ4(c.code);
        for (const std::string& line : vxtest::readLines("SPECIAL.MDL")) EXPECT_EQ(line.size(), 79u);
        // An empty file would pass the width loop without a single check; at(0) then throws and
        // fails the test.
        const std::string header = vxtest::readLines("SPECIAL.MDL").at(0);
        // The last number of the header is the series count, so only that part differs between the
        // one-series and two-series templates.
        EXPECT_EQ(header.substr(22, 19), c.nser == 1 ? "1998    6   12    1" : "1998    6   12    2");
        EXPECT_EQ(readSpecial(c.nser), c.model);
    }
}

TEST(CannedModels, MethodWordsAndCodesWithoutATemplate) {
    const std::vector<std::pair<int, std::string>> words = {{10, "FOURIER"}, {11, "TSF"},   {13, "SES"}, {14, "WMA"},
                                                            {17, "ARMA0"},   {18, "ARMA1"}, {51, "OLS"}, {52, "OLSP"}};
    for (const auto& [code, word] : words) {
        SCOPED_TRACE(code);
        vxtest::RunFolder run;
        MAKEBJ4(code);
        EXPECT_EQ(vxtest::readLines("SPECIAL.MDL"),
                  std::vector<std::string>{blank(word.c_str()).append(79 - NAME_LENGTH, ' ')});
    }
    // No template: an empty file, even right after a code that had one.
    for (int code : {16, 0, 19, 99}) {
        SCOPED_TRACE(code);
        vxtest::RunFolder run;
        // Code 2 leaves a real template on disk first, so the empty text shows that the second
        // call cleared it and did not just leave the file alone.
        MAKEBJ4(2);
        MAKEBJ4(code);
        EXPECT_EQ(vxtest::readFile("SPECIAL.MDL"), "");
    }
}
