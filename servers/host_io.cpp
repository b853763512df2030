/*
 * Carries one request in and one result out per process, each a whole encoded message on a
 * standard stream. Both hosts divert standard output first, then read the request, load and call
 * the entry, and write to the descriptor kept at the start. Reading and loading explain a failure
 * in `error`; writing reports only false.
 */
#include "servers/host_io.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace servers {

bool readRequest(automation::wire::Kind kind, Message& request, std::string& error) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Only end of input ends the message, so the sender must close its end or this loop keeps
        // waiting.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "the request could not be read";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    automation::wire::ReadResult r = automation::wire::decodeWhole(bytes);
    if (r.status != automation::wire::ReadStatus::Complete) {
        error = "request refused: " + r.error;
        return false;
    }
    if (r.message.kind != kind) {
        error = "request refused: a message of another kind";
        return false;
    }
    request = std::move(r.message);
    return true;
}

int takeResultOutput() {
    // Copied before dup2 turns descriptor 1 into standard error; afterwards the original output
    // would be out of reach.
    const int fd = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return fd;
}

bool writeResult(int fd, const Message& result) {
    const std::string bytes = automation::wire::encode(result);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    // Closing can still report a failed write, so it counts towards success; `fd` is spent
    // afterwards.
    return ::close(fd) == 0;
}

void* loadEntry(const char* library, const char* symbol, std::string& error) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = (ec ? std::filesystem::path(library) : self.parent_path() / library).string();
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a run. The handle stays
    // open because the returned address needs the library loaded.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = std::string("cannot load ") + path + ": " + ::dlerror();
        return nullptr;
    }
    void* entry = ::dlsym(handle, symbol);
    if (!entry) error = std::string("no entry ") + symbol + " in " + path;
    return entry;
}

std::string fixedLines(const std::vector<std::string>& lines, std::size_t width, std::size_t count) {
    std::string out(width * count, ' ');
    // Equal lengths are swapped, so `out` keeps its size: width 4, count 3 with "ab", "cdefgh"
    // gives "ab", two blanks, "cdef", four blanks.
    for (std::size_t i = 0; i < std::min(lines.size(), count); ++i)
        out.replace(i * width, std::min(width, lines[i].size()), lines[i], 0, width);
    return out;
}

std::vector<std::string> splitLines(const std::string& text, std::size_t width, std::size_t count) {
    std::vector<std::string> lines;
    lines.reserve(count);
    // Only whole lines are taken, padding included: 10 characters at width 4 give two lines.
    for (std::size_t i = 0; i < count && (i + 1) * width <= text.size(); ++i) lines.push_back(text.substr(i * width, width));
    return lines;
}

}  // namespace servers
