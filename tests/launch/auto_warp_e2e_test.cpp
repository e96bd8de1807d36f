// The auto-warp search on WADs built by deutex, the tool WAD authors use.
#include <gtest/gtest.h>

#include <string>

#include "common/launch_choices.h"
#include "support/pwad_builder.h"
#include "warp_cases.h"

namespace {

using auto_warp_test::AutoWarp;
using auto_warp_test::WarpCase;
using auto_warp_test::WarpCases;

TEST_F(AutoWarp, WadsBuiltByDeutex) {
  const auto deutex = test::FindDeutex();
  // The skip returns from the test, so deutex is dereferenced below only when it was found.
  if (!deutex) GTEST_SKIP() << "deutex is not installed";
  int built = 0;
  for (const WarpCase& c : WarpCases()) {
    SCOPED_TRACE(c.what);
    const std::string name = "BUILT" + std::to_string(built++) + ".WAD";
    ASSERT_TRUE(test::BuildPwadWithDeutex(*deutex, c.lumps, dir_.Path() / name));
    // Cleared for each case, so that a level found for the previous WAD can not pass as this one's
    // result.
    LaunchChoices = {};
    ASSERT_EQ(Warp(name), -1);
    EXPECT_EQ(LaunchChoices.Episode, c.episode);
    EXPECT_EQ(LaunchChoices.MapChoice, c.map);
  }
}

}  // namespace
