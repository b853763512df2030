// A named pipe in the run folder, for readers that must not wait on one.
#pragma once

#include <functional>
#include <string>

namespace vxtest {

// Makes the FIFO `path` and calls `read` on it in a thread. True when the
// call returns within `seconds`; else a writer opens and closes the FIFO
// so that the reader ends, and false.
bool returnsWithoutAWriter(const std::string& path, const std::function<void()>& read, int seconds = 10);

}  // namespace vxtest
