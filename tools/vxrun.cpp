// vxrun: runs the engine entry on a problem-set file and prints what the run
// wrote.
//
//   vxrun FILE.ASC [--folder DIR] [--mode N]
//
// The run happens in DIR (default: a new temporary folder, whose path is
// printed), whose path must fit the engine's 64-character argument. The file
// is read with the product's reader: its refusal ends vxrun, its warnings go
// to standard error. Only the problem set's arrays go into the call. The last
// line is "status <code>: <catalogue text>"; the exit code is 0 for status 0,
// 1 for another status, 2 when nothing ran.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/entry/capacity.h"
#include "engine/entry/veltrix.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: vxrun FILE.ASC [--folder DIR] [--mode N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problemFile, folder;
    int mode = 4;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--folder" && i + 1 < argc) folder = argv[++i];
        else if (a == "--mode" && i + 1 < argc) mode = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-' && problemFile.empty()) problemFile = a;
        else return usage();
    }
    if (problemFile.empty()) return usage();

    const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(problemFile);
    for (const auto& notice : file.notices) std::fprintf(stderr, "vxrun: %s\n", notice.c_str());
    if (!file.refusal.empty()) {
        std::fprintf(stderr, "vxrun: %s\n", file.refusal.c_str());
        return 2;
    }

    std::error_code ec;
    const bool temporary = folder.empty();
    if (temporary) folder = (fs::temp_directory_path() / "vxrun-XXXXXX").string();
    folder = fs::absolute(folder, ec).lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The engine's argument holds the folder's path; a longer one cut to it
    // would name another folder, so nothing is made or entered.
    if (folder.size() > VX_FOLDER_LEN) {
        std::fprintf(stderr, "vxrun: the run folder %s has %zu characters; the engine takes at most %d\n",
                     folder.c_str(), folder.size(), VX_FOLDER_LEN);
        return 2;
    }
    if (temporary) {
        if (!mkdtemp(folder.data())) {
            std::perror("vxrun: mkdtemp");
            return 2;
        }
    } else {
        fs::create_directories(folder, ec);
    }
    std::printf("run folder: %s\n", folder.c_str());
    // The run folder of the programs is the application folder, which holds
    // the country holiday files: a folder of vxrun's gets copies of them.
    const fs::path programFolder = fs::canonical("/proc/self/exe", ec).parent_path();
    for (const auto& e : fs::directory_iterator(programFolder, ec))
        if (e.path().extension() == ".HLD" && !fs::exists(fs::path(folder) / e.path().filename()))
            fs::copy_file(e.path(), fs::path(folder) / e.path().filename(), ec);
    if (::chdir(folder.c_str()) != 0) {
        std::perror("vxrun: cannot enter the run folder");
        return 2;
    }

    vxtools::EngineCall call(file.set, folder);
    const int status = call.run(&veltrix, mode);
    const auto& counts = call.counts;
    const auto& forecasts = call.forecasts;

    const int nf = std::clamp<int>(counts[0], 0, VX_MAX_FORECASTS);
    if (nf > 0) {
        const bool limits = counts[7] >= 3 * nf;
        std::printf("forecasts:\n%8s %18s%s\n", "period", "forecast", limits ? "              lower              upper" : "");
        for (int k = 0; k < nf; ++k) {
            std::printf("%8d %18.6f", k + 1, forecasts[static_cast<std::size_t>(k)]);
            if (limits)
                std::printf(" %18.6f %18.6f", forecasts[static_cast<std::size_t>(nf + k)],
                            forecasts[static_cast<std::size_t>(2 * nf + k)]);
            std::printf("\n");
        }
    } else {
        std::printf("forecasts: none\n");
    }

    std::vector<fs::directory_entry> entries;
    for (const auto& e : fs::directory_iterator(fs::current_path(), ec))
        if (e.is_regular_file()) entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    std::printf("files written:\n");
    for (const auto& e : entries)
        std::printf("  %-16s %10ju\n", e.path().filename().c_str(), static_cast<uintmax_t>(e.file_size(ec)));

    std::printf("status %d: %s\n", status, tamberly::returnCodeText(status).c_str());
    return status == 0 ? 0 : 1;
}
