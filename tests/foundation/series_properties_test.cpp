#include <QLabel>
#include <algorithm>
#include <array>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/properties_status.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

struct SetSize {
    int16_t series, seasonality, observations;
    bool large;
};

const SetSize kSizes[] = {
    {20, 12, 500, true},   // 20 + 5 + 12 = 37 > 30
    {13, 12, 100, false},  // 30 is not above 30
    {14, 12, 100, true},   // 31
    {3, 12, 1000, false}, {3, 12, 1001, true}, {1, 7, 100, true},
    {1, 4, 100, false},   {1, 5, 100, true},   {1, 52, 100, true},
};

TEST(SeriesProperties, LargeEngineByRuleWhateverTheOrderOfTheSetters) {
    for (const SetSize& s : kSizes) {
        std::array<int, 3> order{0, 1, 2};
        do {
            clSeriesProperties p;
            for (int which : order) {
                if (which == 0) p.setNumberOfSeries(s.series);
                if (which == 1) p.setSeasonality(s.seasonality);
                if (which == 2) p.setNumberOfObservations(s.observations);
            }
            EXPECT_EQ(p.LargeEngine(), s.large) << s.series << " " << s.seasonality << " " << s.observations;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(SeriesProperties, SizeSumBeyond16BitsRaisesOverflow) {
    clSeriesProperties p;
    p.setSeasonality(32000);
    try {
        p.setNumberOfSeries(1000);
        FAIL() << "no overflow";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_OVERFLOW);
    }
}

TEST_F(Foundation, EngineSizeShowsInTheStatusPanel) {
    QLabel panel;
    vxmain().objSeriesProperties().setSeasonality(7);
    ShowEngineSize(panel);
    EXPECT_EQ(panel.text(), QStringLiteral("Engine = L"));
    EXPECT_EQ(panel.alignment(), Qt::AlignCenter);
    vxmain().objSeriesProperties().setSeasonality(4);
    ShowEngineSize(panel);
    EXPECT_EQ(panel.text(), QStringLiteral("Engine = M"));
}

TEST_F(Foundation, UnappliedPropertyEditsStopTheCommandOnce) {
    forms::ScriptedReplies replies;
    vxmain().bPropertiesApplied = false;
    CheckUnappliedChanges();
    EXPECT_TRUE(vxmain().bExit);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("FYI"));
    EXPECT_EQ(replies.shown()[0].text,
              QStringLiteral("You have made changes to the Series Properties; but you must select \"Apply\" to process "
                             "them or \"Cancel\" to ignore them."));
    vxmain().bPropertiesApplied = true;
    CheckUnappliedChanges();
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_EQ(replies.shown().size(), 1u);
}

}  // namespace
