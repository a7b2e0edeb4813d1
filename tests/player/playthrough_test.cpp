#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "tests/support/run_gladefall.hpp"

namespace {

using nlohmann::json;

/// Runs the game headless on `scenario`; the probe lines by frame.
std::map<int, json> play(const std::string& scenario, int& status) {
  const gf::test::Outcome run = gf::test::gladefall("--headless --script " + scenario);
  status = run.status;
  std::map<int, json> probes;
  for (const json& line : gf::test::jsonLines(run.out))
    probes[line["frame"].get<int>()] = line["values"];
  return probes;
}

float y(const json& values) { return values["Player1.position"][1].get<float>(); }

// Walks, jumps three times with the upgrade, glides, falls into the thorn pit, dies and sees the
// level reload 0.8 s after the health bar saw the character dead.
TEST(Playthrough, WalkJumpThriceGlideDieAndReload) {
  int status = -1;
  auto p = play("tests/scenarios/player_playthrough.json", status);
  ASSERT_EQ(status, 0);

  EXPECT_NEAR(p[40]["Player1/player.movementX"].get<float>(), 4.51f, 0.02f);
  EXPECT_GT(p[40]["Player1.position"][0].get<float>(), -0.5f);

  EXPECT_EQ(p[73]["Player1/player.numberOfJumps"], 1);
  EXPECT_EQ(p[85]["Player1/player.numberOfJumps"], 2);
  EXPECT_EQ(p[97]["Player1/player.numberOfJumps"], 3);
  EXPECT_LT(y(p[73]), y(p[85]));
  EXPECT_LT(y(p[85]), y(p[97]));

  EXPECT_EQ(p[110]["Player1/Wings.active"], true);
  EXPECT_EQ(p[130]["Player1/Wings.active"], true);
  const float sinkRate = (y(p[110]) - y(p[130])) / (20.0f / 60);
  EXPECT_GT(sinkRate, 2.5f);
  EXPECT_LT(sinkRate, 4.5f) << "a free fall would be far faster";

  int dead = -1, reloaded = -1;
  for (int f = 280; f <= 360; ++f) {
    ASSERT_TRUE(p.contains(f)) << f;
    if (dead < 0 && p[f]["Canvas/Hearts/PlayerHealthBar.health"].get<float>() <= 0) dead = f;
    if (reloaded < 0 && p[f]["Ground/SpriteRenderer.sortingOrder"] == 0) reloaded = f;
  }
  ASSERT_GT(dead, 0) << "the character died on the thorns";
  EXPECT_EQ(reloaded - dead, 48) << "0.8 s at 60 frames a second";
  EXPECT_EQ(p[reloaded + 1]["Canvas/Hearts/PlayerHealthBar.health"], 4.0);
}

} // namespace
