// The HTML pages of a whole run are whole pages a browser opens: each has
// its head with the character set and a title, a body, closed text blocks,
// and every link within the page leads to an anchor the page holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int count(const std::string& page, const std::string& what) {
    int n = 0;
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + what.size())) ++n;
    return n;
}

// What is wrong with the page, empty when nothing is.
std::string faults(const std::string& page) {
    std::string why;
    const auto need = [&](bool ok, const std::string& what) {
        if (!ok) why += what + "; ";
    };
    need(page.rfind("<html>", 0) == 0, "does not open with <html>");
    need(count(page, "<head>") == 1 && count(page, "</head>") == 1, "no single head");
    need(page.find("<meta charset=") != std::string::npos && page.find("<meta charset=") < page.find("</head>"),
         "no character set in the head");
    need(std::regex_search(page, std::regex("<title>[^<]+</title>")), "no title");
    need(count(page, "<body>") == 1 && count(page, "</body>") == 1, "no single body");
    need(page.find("</html>") != std::string::npos && page.find("</body>") < page.find("</html>"), "not closed");
    need(count(page, "<pre>") == count(page, "</pre>"), "text blocks left open");
    std::set<std::string> anchors;
    const std::regex anchor("<a name=\"([^\"]+)\"");
    for (std::sregex_iterator i(page.begin(), page.end(), anchor), end; i != end; ++i) anchors.insert((*i)[1]);
    const std::regex link("href=\"?#([^\" >]+)");
    for (std::sregex_iterator i(page.begin(), page.end(), link), end; i != end; ++i)
        need(anchors.count((*i)[1]) == 1, "the link #" + std::string((*i)[1]) + " leads nowhere");
    return why;
}

TEST(HtmlPagesRun, EveryPageOfTheExamplesRunIsWholeAndItsLinksLeadToItsAnchors) {
    vxtest::RunFolder folder;
    // The variance stage off, and the power test with it: the raised month's
    // growing swing would take the log, and these reports are a levels run's.
    vxtest::writeRulesWithout({"DISCRETE CHANGE TEST FOR VARIANCE"});
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
    set.historical[99] += 150;  // an intervention, for the page that lists them
    const vxtest::EntryRun run = vxtest::runEntry(set, 2);
    ASSERT_EQ(run.status, tamberly::RC_OK) << run.message;
    std::vector<std::string> pages;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() == ".HTM") pages.push_back(entry.path().filename().string());
    for (const char* expected : {"DETAILS.HTM", "STAT.HTM", "INTRVENT.HTM"})
        EXPECT_NE(std::find(pages.begin(), pages.end(), expected), pages.end()) << expected;
    for (const std::string& name : pages) EXPECT_EQ(faults(contents(fs::path(folder.path()) / name)), "") << name;
}

}  // namespace
