// The large work areas on zero pages: they read as zeros, cost no memory
// until written, and clearing gives the written pages back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/array1.h"

using namespace tamberly;

namespace {

// Pages of [data, data + bytes) the process holds in memory.
std::size_t residentPages(const void* data, std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    std::vector<unsigned char> flags((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, flags.data()) != 0) return flags.size();
    std::size_t n = 0;
    for (unsigned char f : flags) n += f & 1;
    return n;
}

using Table = Array2<double, 10000, 150>;  // 12 MB, as the series tables
using Space = Array1<double, 1000000>;     // 8 MB, as the real work space
using Scratch = Array1<double, 100000>;    // 800 kB, the smallest on zero pages

}  // namespace

TEST(ZeroPages, AnAreaCostsOnlyWhatIsWrittenAndClearsToZeros) {
    auto table = std::make_unique<Table>();
    auto space = std::make_unique<Space>();
    EXPECT_LT(residentPages(table->column(1), sizeof(double) * 10000 * 150), 4u);
    EXPECT_LT(residentPages(space->data(), sizeof(double) * 1000000), 4u);

    (*table)(1, 1) = 1.5;
    (*table)(10000, 150) = -2.0;
    (*space)(500000) = 3.0;
    EXPECT_EQ((*table)(1, 1), 1.5);
    EXPECT_EQ((*table)(2, 1), 0.0);
    EXPECT_LT(residentPages(table->column(1), sizeof(double) * 10000 * 150), 8u);

    table->fill(0.0);
    space->fill(0.0);
    EXPECT_EQ((*table)(1, 1), 0.0);
    EXPECT_EQ((*table)(10000, 150), 0.0);
    EXPECT_EQ((*space)(500000), 0.0);
    EXPECT_LT(residentPages(table->column(1), sizeof(double) * 10000 * 150), 4u);
}

// Filling with anything but zero bits writes every value; copies and moves
// keep the values, and the area moved from stays usable.
TEST(ZeroPages, FillsCopiesAndMovesKeepTheValues) {
    auto space = std::make_unique<Scratch>();
    space->fill(-0.0);
    EXPECT_TRUE(std::signbit((*space)(1)));
    EXPECT_TRUE(std::signbit((*space)(100000)));
    space->fill(1.25);
    EXPECT_EQ((*space)(777), 1.25);

    auto copy = std::make_unique<Scratch>(*space);
    (*space)(777) = 0.0;
    EXPECT_EQ((*copy)(777), 1.25);
    auto moved = std::make_unique<Scratch>(std::move(*copy));
    EXPECT_EQ((*moved)(100000), 1.25);
    EXPECT_EQ((*copy)(100000), 0.0);
    *copy = *moved;
    EXPECT_EQ((*copy)(3), 1.25);
    *moved = Scratch{};
    EXPECT_EQ((*moved)(3), 0.0);

    std::size_t n = 0;
    for (double v : *copy) n += v == 1.25 ? 1 : 0;
    EXPECT_EQ(n, 100000u);
}

// A copy holds every value of its source but writes only the pages that
// hold one; assigning over a used area leaves none of its old values.
TEST(ZeroPages, CopiesWriteOnlyThePagesThatHoldValues) {
    auto table = std::make_unique<Table>();
    (*table)(5, 1) = 1.0;
    (*table)(9999, 150) = -0.0;  // a sign bit is a value too
    auto copy = std::make_unique<Table>(*table);
    EXPECT_EQ((*copy)(5, 1), 1.0);
    EXPECT_TRUE(std::signbit((*copy)(9999, 150)));
    EXPECT_LT(residentPages(copy->column(1), sizeof(double) * 10000 * 150), 6u);

    auto other = std::make_unique<Table>();
    (*other)(7, 80) = 2.0;
    *other = *table;
    EXPECT_EQ((*other)(7, 80), 0.0);
    EXPECT_EQ((*other)(5, 1), 1.0);
    EXPECT_LT(residentPages(other->column(1), sizeof(double) * 10000 * 150), 6u);
}

// A child's copies hold their values as the parent's do: the pages in use are
// the child's own, whichever way the child was made.
TEST(ZeroPages, AChildsCopiesKeepTheirValues) {
    auto first = std::make_unique<Table>();
    (*first)(5, 1) = 1.0;
    auto seen = std::make_unique<Table>(*first);  // the parent has read its page map
    ASSERT_EQ((*seen)(5, 1), 1.0);
    for (const bool bare : {false, true}) {
        const pid_t pid = bare ? _Fork() : fork();
        if (pid == 0) {
            auto table = std::make_unique<Table>();
            (*table)(9999, 150) = 3.0;
            const Table copy(*table);
            _exit(copy(9999, 150) == 3.0 ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        int status = -1;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (bare ? "made without the fork handlers" : "made by fork");
    }
}

// Clearing a slice zeros exactly its values, whatever pages it starts and
// ends in; its pages not in memory stay out of memory, and the written ones
// inside it stay in (a stage's next pass over them costs no page fault).
TEST(ZeroPages, ClearingASliceZerosItAndTouchesNoPageOutOfMemory) {
    const std::size_t perPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / sizeof(double);
    const struct {
        std::size_t first, count;  // zero-based, in values
    } cases[] = {
        {0, 0},           {3, 1},
        {5, 10},                                   // inside one page
        {perPage - 1, 2},                          // across one boundary
        {0, perPage},     {perPage, 3 * perPage},  // whole pages
        {7, 20 * perPage + 9},                     // partial pages at both ends
        {Scratch::size() - 5, 5},                  // up to the end of the area
    };
    for (const auto& c : cases) {
        auto space = std::make_unique<Scratch>();
        double* v = space->data();
        // every value written on pages 0, 1 and 20, the others never touched
        for (std::size_t p : {0u, 1u, 20u})
            for (std::size_t i = p * perPage; i < (p + 1) * perPage; ++i) v[i] = 1.0;
        v[Scratch::size() - 6] = v[Scratch::size() - 1] = 1.0;
        const std::size_t before = residentPages(v, sizeof(double) * Scratch::size());

        space->clear(v + c.first, v + c.first + c.count);
        EXPECT_EQ(residentPages(v, sizeof(double) * Scratch::size()), before) << c.first << "+" << c.count;

        for (std::size_t i = 0; i < Scratch::size(); ++i) {
            const bool written = i < 2 * perPage || (i >= 20 * perPage && i < 21 * perPage) ||
                                 i == Scratch::size() - 6 || i == Scratch::size() - 1;
            const bool inSlice = i >= c.first && i < c.first + c.count;
            ASSERT_EQ(v[i], written && !inSlice ? 1.0 : 0.0) << c.first << "+" << c.count << " at " << i;
        }
    }
}
