#include "tests/support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace vxtest {

bool returnsWithoutAWriter(const std::string& path, const std::function<void()>& read, int seconds) {
    if (mkfifo(path.c_str(), 0600) != 0) return false;
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready) return true;
    // The reader waits in its open: a writer lets it through to the end of the data.
    const int writer = open(path.c_str(), O_WRONLY);
    if (writer >= 0) close(writer);
    done.wait();
    return false;
}

}  // namespace vxtest
