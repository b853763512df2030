// The variance future events add to a lead: each kind at its rate times its
// sizes' mean square, a pulse through the psi weights of the leads it
// reaches, a level shift once for each lead up to h, a seasonal pulse once
// for each lead of h's season.
#include <gtest/gtest.h>

#include <vector>

#include "engine/forecast/future_events.h"

namespace {

using namespace tamberly;

TEST(FutureEventVariance, EachKindAddsItsRateTimesMeanSquareOverTheLeadsItReaches) {
    // Ten pool periods 11..20; weights by period.
    const auto weights = [](std::vector<std::pair<int, double>> at) {
        std::vector<double> w(21, 0.0);
        for (auto [t, v] : at) w[static_cast<std::size_t>(t)] = v;
        return w;
    };
    const std::vector<double> none;
    const std::vector<double> psi{1.0, 0.5, 0.25, 0.125, 0.0625};
    struct Case {
        const char* what;
        FutureEvents events;
        int h, seasons;
        double variance;
    };
    const Case cases[] = {
        {"no events", futureEvents(none, none, none, 11, 20), 5, 4, 0.0},
        // rate 0.2, mean square (4 + 1) / 2: 0.5 a lead, three leads
        {"level shifts", futureEvents(none, weights({{12, 2.0}, {17, -1.0}}), none, 11, 20), 3, 4, 1.5},
        // rate 0.1, 9: 0.9 (1 + 0.25 + 0.0625)
        {"pulses through the psi weights", futureEvents(weights({{15, 3.0}}), none, none, 11, 20), 3, 4, 1.18125},
        // the pulse's period outside the pool is no event
        {"a pulse before the pool", futureEvents(weights({{5, 3.0}}), none, none, 11, 20), 3, 4, 0.0},
        // rate 0.1, 4: lead 5 of 4 seasons met its season at leads 1 and 5
        {"seasonal pulses", futureEvents(none, none, weights({{14, 2.0}}), 11, 20), 5, 4, 0.8},
        {"seasonal pulses, lead 4", futureEvents(none, none, weights({{14, 2.0}}), 11, 20), 4, 4, 0.4},
        // no seasons: every lead is the season's
        {"seasonal pulses, one season", futureEvents(none, none, weights({{14, 2.0}}), 11, 20), 3, 0, 1.2},
        // the kinds add: 0.5 x 2 + 0.9 x 1.25 + 0.4
        {"all three",
         futureEvents(weights({{15, 3.0}}), weights({{12, 2.0}, {17, -1.0}}), weights({{14, 2.0}}), 11, 20), 2, 4,
         2.525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(futureEventVariance(c.events, psi.data(), c.h, c.seasons), c.variance, 1e-12);
    }
}

}  // namespace
