// The integer-forecast test of the output's values: whole numbers within
// 0.000001, except that values all within that of 0 must be 0.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/series_table.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

class WholeNumbers : public DataTest {
protected:
    bool whole(const std::vector<double>& y) {
        SER.NSERIE = 1;
        SER.NOB = static_cast<int>(y.size());
        for (std::size_t t = 0; t < y.size(); ++t) SER.XVAL(t + 1, 1) = y[t];
        return outputIsWholeNumbers();
    }
};

TEST_F(WholeNumbers, WithinTheToleranceOfAWholeNumberUnlessAllRoundToZero) {
    const struct {
        const char* what;
        std::vector<double> y;
        bool whole;
    } cases[] = {
        {"counts", {0, 3, 1, 4}, true},
        {"counts with rounding noise", {0, 3 + 4e-7, 1 - 4e-7, 1e-7}, true},
        {"zeros", {0, 0, 0}, true},
        {"a rate of about 1e-7", {1.2e-7, 0.9e-7, 1.1e-7}, false},
        {"zeros and a tiny value", {0, 0, 5e-7}, false},
        {"halves", {1.5, 2.0, 3.0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(whole(c.y), c.whole) << c.what;
}

}  // namespace
}  // namespace tamberly::datatest
