#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/model/model_building_services.h"
#include "engine/model/model_building_state.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;

// The progress windows see one marker at a time, of the stage the engine is in;
// the lookups of a call's settled listing see it as the folder has it.
TEST(Stage, RecordsTheStageAndKeepsOneMarker) {
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "settled" : "looked at every lookup");
    vxtest::RunFolder run;
    resetModelBuildingState();
    files::settleFolder(settled);
    const auto markers = [] {
        std::string present, onDisk;
        for (int k = 1; k <= 4; ++k) {
            const std::string name = "STAGE" + std::to_string(k) + ".123";
            if (files::exists(name)) present += std::to_string(k);
            if (std::filesystem::exists(name)) onDisk += std::to_string(k);
        }
        EXPECT_EQ(present, onDisk);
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
    files::settleFolder(false);
  }
}

}  // namespace
