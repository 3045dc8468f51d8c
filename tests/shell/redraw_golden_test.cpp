// The screen after a redraw, pixel for pixel and cell for cell, against fingerprints taken
// from the program when it drew everything one line and one glyph row at a time, in the order
// the screen is built up. The screen is only shown, captured or read at a key wait, so any way
// of drawing it (the framebuffer has drawn by batches and kept cells from one redraw to the
// next, and draws straight into its pixels again) must leave exactly these framebuffers.
//
// Fingerprints rather than a second drawing of the screen kept beside the one tested: they
// come from the old code itself, so the check cannot share a misreading with a
// re-implementation, and the test stays small. Run with OVCURVE_PRINT_REDRAW_FINGERPRINTS=1
// to print the table again after a deliberate change to the screen.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "curve/curve_plot.h"
#include "curve/graph_frame.h"
#include "shell/command_loop.h"
#include "tests/support/rig.h"
#include "tests/support/settings_ranges.h"

namespace ovcurve {
namespace {

using testing::Rig;

// FNV-1a over the pixels, the text grid and the off-screen count.
std::uint64_t Fingerprint(const Framebuffer& fb) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const auto add = [&h](std::uint8_t byte) { h = (h ^ byte) * 0x100000001b3ULL; };
  for (std::uint8_t px : fb.Pixels()) add(px);
  for (char c : fb.TextGridUtf8()) add(static_cast<std::uint8_t>(c));
  for (int shift = 0; shift < 64; shift += 8)
    add(static_cast<std::uint8_t>(static_cast<std::uint64_t>(fb.OffScreenAttempts()) >> shift));
  return h;
}

// Settings from a fixed seed, mapped from the generator's raw words only (the standard
// library's distributions may differ between library versions): values an entry could give
// mixed with any bit pattern a settings file could hold.
class Settings {
 public:
  explicit Settings(unsigned seed) : random_(seed) {}

  ProtectionSettings Next() { return testing::DrawSettings(*this); }

  unsigned Word() { return static_cast<unsigned>(random_()); }

  // Whole hundredths of a percent inside the range mostly; sometimes any bit pattern.
  float Current(float low, float high) {
    if (random_() % 8 == 0) return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
    const int steps = static_cast<int>((high - low) * 100);
    return low + static_cast<float>(random_() % (steps + 1)) / 100.0f;
  }
  std::int16_t Whole(int low, int high) {
    if (random_() % 8 == 0) return static_cast<std::int16_t>(random_() & 0xFFFF);
    return static_cast<std::int16_t>(low + static_cast<int>(random_() % (high - low + 1)));
  }
  std::string Frequency() {
    static const char* kFrequencies[] = {"60", "50", "60", "50", "", "1e39", "6", "0"};
    return kFrequencies[random_() % std::size(kFrequencies)];
  }

 private:
  std::mt19937 random_;
};

struct ModeCase {
  ScreenMode mode;
  std::vector<std::uint64_t> fingerprints;  // after each step of the script below
};

// Per settings: a full redraw; then, over it, the graph frame and the curve of the next
// settings (the restore after an edit); then text, fills and lines anywhere (the dialogs'
// building blocks), text running past the last cell included.
std::vector<std::uint64_t> RunScript(ScreenMode mode) {
  Rig s(mode);
  Settings source(20261223);
  std::vector<std::uint64_t> out;
  for (int i = 0; i < 6; ++i) {
    s.p.settings = source.Next();
    FullRedraw(s.p);
    out.push_back(Fingerprint(s.Screen()));
    s.p.settings = source.Next();
    DrawGraphFrame(s.p);
    DrawProtectionCurve(s.p);
    out.push_back(Fingerprint(s.Screen()));
    for (int k = 0; k < 8; ++k) {
      const auto coord = [&source](int range) {
        return static_cast<int>(source.Word() % range) - 40;
      };
      s.p.io.SetTextColor(static_cast<int>(source.Word() % 16));
      s.p.io.LocateCursor(static_cast<int>(source.Word() % 32),
                          static_cast<int>(source.Word() % 82));
      std::string text(source.Word() % 200, ' ');
      for (char& c : text) c = static_cast<char>(source.Word() % 256);
      s.p.io.PrintText(text, source.Word() % 2 == 0);
      s.p.io.FillBox(coord(720), coord(560), coord(720), coord(560),
                     static_cast<int>(source.Word() % 16));
      s.p.io.DrawLine(coord(720), coord(560), coord(720), coord(560));
      const int x = coord(720), y = coord(560);
      s.p.io.DrawLine(x, y, x, coord(560));
      s.p.io.DrawBox(x, y, coord(720), coord(560));
    }
    out.push_back(Fingerprint(s.Screen()));
  }
  return out;
}

const ModeCase kCases[] = {
    {ScreenMode::Vga,
     {0xce5e44378fec582aULL, 0x43716db07ea98afbULL, 0x216f0fcaa91f3112ULL, 0xb90d9c3e7975da99ULL,
      0x50ac9d88d52dbfc5ULL, 0xa0c609b716b6e799ULL, 0xf6230c4d9af6cfb2ULL, 0x98d2a46351f120d8ULL,
      0x69dca4f549fb8b3aULL, 0x7bb39b5163d950eeULL, 0x546b53c758353397ULL, 0x090bfab9c7419bbcULL,
      0xa29ff3ad49377fecULL, 0x235e434ac0e89130ULL, 0x77b5ec2569548c24ULL, 0xf3e66fd032e150f3ULL,
      0x1a2a3f78a4a04ef5ULL, 0xade2c66bc49f69a1ULL}},
    {ScreenMode::Ega,
     {0x154c72751484f9dcULL, 0xaa24c0b87fe9dc81ULL, 0xa77c8fb2829ba70eULL, 0x9a46ac595b9d8463ULL,
      0x8924a382df613693ULL, 0xbf86bb2c4e27da89ULL, 0x478de2f6dbf05ca6ULL, 0x8965b09918abad29ULL,
      0xa6b38eb2b963526dULL, 0x3b74ae5909b71b9dULL, 0x65556d7809eecbdbULL, 0x2637291e825a2143ULL,
      0x8263e8749b45ec90ULL, 0x4978fd2972a2b0cfULL, 0xd8546e7e8834acc8ULL, 0xb5bbdbd7c1a4c403ULL,
      0x38de20c33749f7b6ULL, 0x7fe0b402e68682afULL}},
    {ScreenMode::Cga,
     {0xd66d801a6cd6f938ULL, 0xbdfd951e69503556ULL, 0x93de8d1512a87feaULL, 0x8f1d6f835f49168eULL,
      0x9fa2cfd601d18a86ULL, 0x1b06ec5ba3d23c96ULL, 0x0ca9442256211eaeULL, 0xcd1940f9a0e18277ULL,
      0xf782933c5d2a4c62ULL, 0x34eac68f9dc75195ULL, 0x77ecc7c27c01feadULL, 0x4d3665af3557cc25ULL,
      0x4df74baead363d73ULL, 0xfb1a6e5abd04e511ULL, 0x86bfba2ade332dc7ULL, 0x372b03f09f5175b8ULL,
      0x372b03f09f5175b8ULL, 0xc3ebe34803b05ed5ULL}},
};

TEST(RedrawGolden, EveryModeLeavesTheFramebuffersTheOldDrawingOrderLeft) {
  if (std::getenv("OVCURVE_PRINT_REDRAW_FINGERPRINTS")) {
    for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
      std::printf("    {ScreenMode::%s,\n     {", mode == ScreenMode::Vga   ? "Vga"
                                                  : mode == ScreenMode::Ega ? "Ega"
                                                                            : "Cga");
      const auto prints = RunScript(mode);
      for (std::size_t i = 0; i < prints.size(); ++i)
        std::printf("%s0x%016llxULL",
                    i == 0       ? ""
                    : i % 3 == 0 ? ",\n      "
                                 : ", ",
                    static_cast<unsigned long long>(prints[i]));
      std::printf("}},\n");
    }
    GTEST_SKIP() << "printed the fingerprints";
  }
  for (const ModeCase& c : kCases) {
    const auto prints = RunScript(c.mode);
    ASSERT_EQ(prints.size(), c.fingerprints.size()) << ModeName(c.mode);
    for (std::size_t i = 0; i < prints.size(); ++i)
      EXPECT_EQ(prints[i], c.fingerprints[i]) << ModeName(c.mode) << " step " << i;
  }
}

}  // namespace
}  // namespace ovcurve
