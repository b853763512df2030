// Screening of many inputs and the lead search, each run in a child process
// on a data set whose driving inputs are known.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/input_screening.h"
#include "engine/identify/lead_search.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The series table of `inputs` (each of `nob` values) and the output y,
// committed to FAST.DAT, with the default options and the run log open.
void loadDataSet(const std::vector<std::vector<double>>& inputs, const std::vector<double>& y, int type) {
    TRC.LUTRC = LU_RUNLOG;
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    ENT.IMODE = 4;
    const int n = static_cast<int>(inputs.size()) + 1;
    SER.NSERIE = SER.NSERIN = n;
    SER.NINP = n - 1;
    SER.NOB = static_cast<int>(y.size());
    SER.NPER = 1;
    SER.IYEAR0 = 2000;
    SER.IPER0 = 0;
    for (int i = 1; i <= n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const auto& x = i < n ? inputs[s - 1] : y;
        SER.ITYP(s) = i < n ? type : 0;
        SER.ISERNO(s) = i;
        char name[16];  // room for any int, as the compiler asks
        std::snprintf(name, sizeof name, "X%02d", i);
        SER.SERNAM(s) = text::fixed(i < n ? name : "Y", NAME_LENGTH);
        std::copy(x.begin(), x.end(), SER.XVAL.column(s));
    }
    setOutputStem("Y");
    copyValuesToRaw();
    MAKEFDAT(1);
    // The report templates and catalogues the run initialisation builds.
    MAKEBJ1A();
    MAKEBJ1B();
    MAKEBJ1C();
    GETCONM(1, 1);
    setForecastCount(0);
}

std::vector<double> noise(std::mt19937& rng, int n, double sd) {
    std::normal_distribution<double> d(0.0, sd);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v) x = d(rng);
    return v;
}

// The names left in the table, one a line, after `body` ran in a child.
std::string childReport(const std::function<std::string()>& body) {
    vxtest::RunFolder folder;
    const int rc = vxtest::inChild([&] {
        vxtest::writeFile("REPORT.OUT", body());
        return 0;
    });
    EXPECT_EQ(rc, 0);
    return vxtest::readFile("REPORT.OUT");
}

}  // namespace

TEST(InputScreening, TheTwoDrivingInputsOfTwentySurvive) {
    const std::string report = childReport([] {
        std::mt19937 rng(25);
        const int nob = 20;
        std::vector<std::vector<double>> inputs;
        for (int i = 0; i < 20; ++i) {
            auto x = noise(rng, nob, 1.0);
            for (double& v : x) v += 10.0;
            inputs.push_back(x);
        }
        auto y = noise(rng, nob, 0.1);
        for (int t = 0; t < nob; ++t) y[t] += 50.0 + 3.0 * inputs[4][t] - 2.0 * inputs[11][t];
        loadDataSet(inputs, y, 0);
        KITCHSNK(0);
        std::ostringstream out;
        out << IRETC << ' ' << SER.NSERIE << '\n';
        for (int i = 1; i <= SER.NSERIE; ++i) out << text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))) << '\n';
        out << (fileExists("STARTMOD.123") ? "STARTMOD" : "-") << ' ' << (fileExists("X05.ARI") ? "ARI" : "-") << '\n';
        return out.str();
    });
    std::istringstream in(report);
    int rc = -1, nserie = 0;
    in >> rc >> nserie;
    EXPECT_EQ(rc, RC_OK);
    // 21 series on 20 observations: the 21 - 14 = 7 weakest ranks go, the
    // output's own among them.
    EXPECT_EQ(nserie, 15);
    EXPECT_NE(report.find("\nX05\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nX12\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nY\n"), std::string::npos) << report;
    EXPECT_NE(report.find("STARTMOD ARI"), std::string::npos) << report;
}

TEST(InputScreening, ShortSeriesVariantDropsTheWeakestByItsCut) {
    const std::string report = childReport([] {
        std::mt19937 rng(11);
        const int nob = 20;
        std::vector<std::vector<double>> inputs;
        for (int i = 0; i < 5; ++i) {
            auto x = noise(rng, nob, 1.0);
            for (double& v : x) v += 10.0;
            inputs.push_back(x);
        }
        auto y = noise(rng, nob, 0.1);
        for (int t = 0; t < nob; ++t) y[t] += 20.0 + 4.0 * inputs[2][t];
        loadDataSet(inputs, y, 0);
        KITCH(0);
        std::ostringstream out;
        out << IRETC << ' ' << SER.NSERIE << '\n';
        for (int i = 1; i <= SER.NSERIE; ++i) out << text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))) << '\n';
        return out.str();
    });
    std::istringstream in(report);
    int rc = -1, nserie = 0;
    in >> rc >> nserie;
    EXPECT_EQ(rc, RC_OK);
    // The cut is 6 x 6 / 20 = 1: one input, the weakest, goes.
    EXPECT_EQ(nserie, 5);
    EXPECT_NE(report.find("\nX03\n"), std::string::npos) << report;
}

TEST(LeadSearch, FindsTheLeadOfAKnownFutureValue) {
    for (int lead : {0, 1, 2}) {
        const std::string report = childReport([lead] {
            std::mt19937 rng(7 + lead);
            const int nob = 60;
            // The input runs two periods beyond the history: its supplied future.
            auto x = noise(rng, nob + 2, 1.0);
            for (double& v : x) v += 5.0;
            auto y = noise(rng, nob, 0.3);
            for (int t = 0; t < nob; ++t) y[t] += 10.0 + 3.0 * x[t + lead];
            loadDataSet({std::vector<double>(x.begin(), x.begin() + nob)}, y, TYPE_LEADING);
            SER.XVAL(nob + 1, 1) = x[nob];
            SER.XVAL(nob + 2, 1) = x[nob + 1];
            OPT.OPTINT(opt::MAX_LEAD) = 2;
            FINDLEAD();
            std::ostringstream out;
            out << IRETC << ' ' << FIN.ISHIFT(1) << ' ' << SER.NOB;
            // The observations take the values `lead` periods later, the last
            // ones from the supplied future; the future rows stay as supplied,
            // since the forecast recursion shifts them by the lead itself.
            bool shifted = true;
            for (int t = 1; t <= nob; ++t) shifted = shifted && SER.XVAL(t, 1) == x[t - 1 + FIN.ISHIFT(1)];
            out << ' ' << shifted << ' ' << (SER.XVAL(nob + 1, 1) == x[nob]) << ' ' << (SER.XVAL(nob + 2, 1) == x[nob + 1]);
            return out.str();
        });
        std::istringstream in(report);
        int rc = -1, found = -1, nob = 0, shifted = 0, future1 = 0, future2 = 0;
        in >> rc >> found >> nob >> shifted >> future1 >> future2;
        EXPECT_EQ(rc, RC_OK) << lead;
        EXPECT_EQ(found, lead) << lead;
        EXPECT_EQ(nob, 60) << lead;
        EXPECT_TRUE(shifted) << lead;
        EXPECT_TRUE(future1 && future2) << lead;
    }
}

TEST(LeadSearch, NoleadTriggerLeavesEverythingAlone) {
    const std::string report = childReport([] {
        std::mt19937 rng(3);
        auto x = noise(rng, 30, 1.0);
        loadDataSet({x}, noise(rng, 30, 1.0), TYPE_LEADING);
        TRG.ITRIGGER(73) = 1;
        OPT.OPTINT(opt::MAX_LEAD) = 2;
        FINDLEAD();
        return std::string(fileExists("Y.LED") ? "LED" : "-") + (vxtest::readFile("VELTRIX.TXT").find("FINDLEAD") == std::string::npos ? " quiet" : " traced");
    });
    EXPECT_EQ(report, "- quiet");
}
