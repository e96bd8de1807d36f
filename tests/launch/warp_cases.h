#pragma once
// Shared by the auto-warp tests: WADs whose first level is known, and a
// search of one WAD file in a folder of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "launch/auto_warp.h"
#include "support/harness.h"
#include "support/pwad_builder.h"

namespace auto_warp_test {

using test::Lump;

inline const std::string LevelData(40, '\x01');

struct WarpCase {
  const char* what;
  std::vector<Lump> lumps;
  int episode;
  int map;
};

inline std::vector<WarpCase> WarpCases() {
  return {
      {"E2M7 first", {{"E2M7", ""}, {"THINGS", LevelData}, {"LINEDEFS", LevelData}}, 2, 7},
      {"MAP01 first, no level name",
       {{"MAP01", ""}, {"THINGS", LevelData}, {"LINEDEFS", LevelData}},
       1,
       1},
      {"a graphic first, E1M3 third",
       {{"TITLEPIC", std::string(64, '\x07')},
        {"COLORMAP", LevelData},
        {"E1M3", ""},
        {"THINGS", LevelData}},
       1,
       3},
      {"E4M1 first", {{"E4M1", ""}, {"THINGS", LevelData}}, 1, 1},
      {"E4M5 first: the scan reads the same name", {{"E4M5", ""}, {"THINGS", LevelData}}, 1, 5},
      {"E, 2, M and a non-digit", {{"MAP01", ""}, {"E2MX", ""}, {"THINGS", LevelData}}, 2, 1},
  };
}

class AutoWarp : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }

  // Runs the search on the file and returns the exit code (-1: returned).
  int Warp(const std::string& name) {
    return test::Run([&] { EXPECT_EQ(FindWarpLevel(dir_.Dos() + "\\" + name), 0); });
  }

  test::TempDir dir_;
};

}  // namespace auto_warp_test
