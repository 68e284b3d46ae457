// Whole runs of the program, headless: start-up, the menu loop and shutdown.
#include <gtest/gtest.h>

#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::run_patchkit;
using testsupport::screen_line;
using testsupport::write_file;

namespace {
std::string blank_screen() {
  std::string s;
  for (int i = 0; i < 25; ++i) s += std::string(80, ' ') + "\n";
  return s;
}
}  // namespace

TEST(StartUp, ExitAsTheFirstChoiceEndsThroughShutdownWithAnEmptyScreen) {
  auto r = run_patchkit(testsupport::make_library_dir("exit"), "key e\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.screen, blank_screen());
}

TEST(StartUp, EscOnTheMenuBarEndsTheRun) {
  auto r = run_patchkit(testsupport::make_library_dir("esc"), "key Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(StartUp, EscInASubmenuOnlyClosesIt) {
  // Down opens the Timbres submenu, Esc closes it; the script then runs out (code 70)
  // with the bar still up and no submenu under it.
  auto r = run_patchkit(testsupport::make_library_dir("escsub"), "key Down\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 70);
  EXPECT_NE(screen_line(r.screen, 4).find("Timbres"), std::string::npos) << r.screen;
  EXPECT_EQ(screen_line(r.screen, 6).find("Delete"), std::string::npos) << r.screen;
}

TEST(StartUp, UnsupportedAdaptersStopBeforeTheBanner) {
  for (const char* adapter : {"cga", "mcga", "herc", "ega64", "egamono"}) {
    auto r = run_patchkit(testsupport::make_library_dir(adapter), "", std::string("--adapter ") + adapter);
    EXPECT_EQ(r.exit_code, 2) << adapter;
    EXPECT_NE(r.screen.find("PTKINIT 6 - Unsupported graphic mode"), std::string::npos) << adapter;
    EXPECT_NE(r.screen.find("Run aborted"), std::string::npos);
    EXPECT_EQ(r.screen.find("PATCHKIT V1.0a"), std::string::npos) << adapter;
  }
}

TEST(StartUp, EgaAndVgaAreAccepted) {
  for (const char* adapter : {"ega", "vga"}) {
    auto r = run_patchkit(testsupport::make_library_dir(adapter), "key e\n", std::string("--adapter ") + adapter);
    EXPECT_EQ(r.exit_code, 0) << adapter << r.err;
  }
}

TEST(StartUp, WithoutAMouseTheBannerShowsThenTheFatalError) {
  auto r = run_patchkit(testsupport::make_library_dir("nomouse"), "", "--no-mouse");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.screen.find("PTKINIT 7 - Mouse not installed"), std::string::npos) << r.screen;
  // The error window covers the right part of the banner at rows 10 to 12.
  EXPECT_EQ(screen_line(r.screen, 11).substr(11, 14), "║     PATCHK");
}

TEST(StartUp, F1OnAMenuItemShowsTheTopicOfItsKeyCode) {
  struct Case { const char* keys; const char* title; };
  const Case cases[] = {
      {"key Down\nkey Down\nkey F1\n", "Timbres: Edit"},   // Timbres > Edit, topic 43
      {"key o\nkey Esc\nkey F1\n", "Options menu"},        // the Options item of the bar, 55
      {"key m\nkey F1\n", "Misc: Release"},                // Misc > Release, 54
  };
  for (const Case& c : cases) {
    auto r = run_patchkit(testsupport::make_library_dir("f1"), c.keys);
    EXPECT_EQ(r.exit_code, 70) << r.err;
    EXPECT_NE(r.screen.find(c.title), std::string::npos) << c.keys << r.screen;
  }
}

TEST(StartUp, AfterACommandTheSameSubmenusAreOpenAgain) {
  // Misc > Release on an empty library, then the script runs out at the menu.
  auto r = run_patchkit(testsupport::make_library_dir("again"), "key m\nkey r\n");
  EXPECT_EQ(r.exit_code, 70) << r.err;
  EXPECT_NE(screen_line(r.screen, 6).find("Release"), std::string::npos) << r.screen;
  EXPECT_NE(screen_line(r.screen, 25).find("Release unused space in the PATCHKIT files."),
            std::string::npos) << r.screen;
}
