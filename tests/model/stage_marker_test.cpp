#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/model/model_building_services.h"
#include "engine/model/model_building_state.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;

// The progress windows see one marker at a time, of the stage the engine is in.
TEST(Stage, RecordsTheStageAndKeepsOneMarker) {
    vxtest::RunFolder run;
    resetModelBuildingState();
    const auto markers = [] {
        std::string present;
        for (int k = 1; k <= 4; ++k)
            if (files::exists("STAGE" + std::to_string(k) + ".123")) present += std::to_string(k);
        return present;
    };
    STAGE(1);
    EXPECT_EQ(markers(), "1");
    STAGE(2);
    STAGE(2);
    EXPECT_EQ(markers(), "2");
    EXPECT_EQ(MBS.ISTAGE, 2);
    STAGE(4);
    EXPECT_EQ(markers(), "4");
    STAGE(7);  // a report stage of its own: no marker of it
    EXPECT_EQ(MBS.ISTAGE, 7);
    EXPECT_EQ(markers(), "4");
    removeStageMarker();
    EXPECT_EQ(markers(), "");
    resetModelBuildingState();
}

}  // namespace
