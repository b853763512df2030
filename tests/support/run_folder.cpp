#include "tests/support/run_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/units.h"

namespace fs = std::filesystem;

namespace vxtest {

RunFolder::RunFolder() {
    std::string tmpl = (fs::temp_directory_path() / "vxtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
    previous_ = fs::current_path().string();
    fs::current_path(path_);
}

RunFolder::~RunFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

std::string fixture(const std::string& relative) { return std::string(VX_FIXTURES) + "/" + relative; }

// A test reads a file as another program would: what the engine's units
// hold back goes into the files first.
std::string readFile(const std::string& path) {
    tamberly::io::flushAll();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> readLines(const std::string& path) {
    tamberly::io::flushAll();
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

int inChild(const std::function<int()>& body) {
    // Held-back writes go out once: from the parent before the fork, from
    // the child before it ends.
    std::fflush(nullptr);
    tamberly::io::flushAll();
    pid_t pid = fork();
    if (pid == 0) {
        int rc = body();
        std::fflush(nullptr);
        tamberly::io::flushAll();
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace vxtest
