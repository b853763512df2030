// The file services' name lookups in a run folder of a run's size: the
// existence tests and deletes of the work-file lists, one a name, most of
// names the folder does not hold; a plain name and one in a sub-folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 50;

// A temporary folder of kFiles files and a sub-folder, the current folder
// for the benchmark's length.
class Folder {
public:
    Folder() {
        path_ = (fs::temp_directory_path() / "vxbench-lookup-XXXXXX").string();
        if (!mkdtemp(path_.data())) return;
        for (int k = 0; k < kFiles; ++k) std::ofstream(path_ + "/FILE" + std::to_string(k) + ".TXT") << k << "\n";
        fs::create_directory(path_ + "/SUB");
        std::ofstream(path_ + "/SUB/INNER.TXT") << "inner\n";
        previous_ = fs::current_path();
        fs::current_path(path_);
        ok_ = true;
    }
    ~Folder() {
        std::error_code ec;
        if (ok_) fs::current_path(previous_, ec);
        fs::remove_all(path_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::string path_;
    fs::path previous_;
    bool ok_ = false;
};

void lookups(benchmark::State& state, const char* present, const char* absent) {
    Folder folder;
    if (!folder.ok()) {
        state.SkipWithError("no folder");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tamberly::files::exists(present));
        benchmark::DoNotOptimize(tamberly::files::exists(absent));
    }
}

void BM_LookupPlainName(benchmark::State& state) { lookups(state, "file7.txt", "NUMBINT.TXT"); }
void BM_LookupInSubFolder(benchmark::State& state) { lookups(state, "SUB/inner.txt", "SUB/NUMBINT.TXT"); }

}  // namespace

BENCHMARK(BM_LookupPlainName);
BENCHMARK(BM_LookupInSubFolder);
