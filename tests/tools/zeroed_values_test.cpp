// The argument arrays widened to the entry's capacities: the caller's values
// first, zeros after them, and the part past the values left unwritten.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/zeroed_values.h"

namespace {

// Pages of [data, data + bytes) the process holds in memory.
std::size_t residentPages(const void* data, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    std::vector<unsigned char> resident((end - begin + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return resident.size();
    std::size_t touched = 0;
    for (unsigned char r : resident) touched += r & 1;
    return touched;
}

TEST(ZeroedCopy, KeepsEveryValueAndZerosTheRest) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::size_t size;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"shorter than the size", {1.5, -2.0}, 5, {1.5, -2.0, 0.0, 0.0, 0.0}},
        {"as long as the size", {3.0, 4.0}, 2, {3.0, 4.0}},
        {"longer than the size: nothing cut", {1.0, 2.0, 3.0}, 1, {1.0, 2.0, 3.0}},
        {"no values", {}, 3, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const vxtools::ZeroedValues<double> out = vxtools::zeroedCopy(c.values, c.size);
        EXPECT_EQ(std::vector<double>(out.begin(), out.end()), c.expected) << c.name;
    }
}

// A whole history's room for a short series: the pages after its values are
// never written, so a run that does not reach them costs no page for them.
TEST(ZeroedCopy, LeavesThePagesPastTheValuesUntouched) {
    constexpr std::size_t kValues = std::size_t{8} << 20;  // 64 MiB of doubles
    const vxtools::ZeroedValues<double> out = vxtools::zeroedCopy(std::vector<double>(144, 7.0), kValues);
    const std::size_t pages = sizeof(double) * kValues / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t touched = residentPages(out.data(), sizeof(double) * kValues);
    // A huge page taken at the first write may hold a few hundred of them.
    EXPECT_LT(touched, pages / 4) << touched << " of " << pages << " pages";
    EXPECT_EQ(out[143], 7.0);
    EXPECT_EQ(out[144], 0.0);
    EXPECT_EQ(out[kValues - 1], 0.0);
}

// The fitted values' room (85 KB) from a heap whose top holds untouched pages
// and whose mapping threshold a freed large block has raised, as the run's
// heap is when the arrays are made: calloc took those pages and wrote zeros
// over every one of them.
TEST(ZeroedCopy, ABlockBelowMallocsMappingThresholdIsLeftUntouchedToo) {
    for (const std::size_t bytes : {std::size_t{8} << 20,    // mapped: freeing it raises the threshold past
                                    std::size_t{4} << 20}) {  // this one, from the heap's top, which keeps it
        void* volatile block = std::malloc(bytes);
        std::free(block);
    }
    const vxtools::ZeroedValues<double> out = vxtools::zeroedCopy(std::vector<double>(144, 7.0), 10652);
    EXPECT_LE(residentPages(out.data(), sizeof(double) * out.size()), 3u);
    EXPECT_EQ(out[143], 7.0);
    EXPECT_EQ(out[144], 0.0);
    EXPECT_EQ(out[10651], 0.0);
}

}  // namespace
