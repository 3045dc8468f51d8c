#pragma once
// The Epson/IBM and LaserJet printouts taken apart into their dot rows, for the tests of
// each printout and of the sweep they share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "print/printouts.h"
#include "tests/print/printout_checks.h"
#include "tests/support/rig.h"

namespace ovcurve::testing {

// An Epson/IBM printout taken apart: its bands, their labels and the text under the graph.
struct EpsonPrint {
  int q = 0;
  std::vector<std::string> labels;
  std::vector<std::string> bands;
  std::string trailer;

  bool Dot(int row, int column) const {
    return (static_cast<unsigned char>(
                bands[static_cast<std::size_t>(row / 8)][static_cast<std::size_t>(column)]) &
            (128 >> (row % 8))) != 0;
  }
  int Rows() const { return static_cast<int>(bands.size()) * 8; }
  bool Full(int row) const {
    for (int c = 0; c < q; ++c)
      if (!Dot(row, c)) return false;
    return true;
  }
};

inline EpsonPrint ParseEpson(const std::string& bytes, int q) {
  EpsonPrint print;
  print.q = q;
  EXPECT_EQ(bytes.substr(0, 5), ByteText({27, 65, 8, 13, 10}));
  const std::string header = ByteText({27, 76, q % 256, q / 256});
  std::size_t at = 5;
  while (at < bytes.size() && bytes[at] != 27) {
    EXPECT_EQ(bytes.substr(at + 12, 4), header) << "band " << print.bands.size();
    EXPECT_EQ(bytes.substr(at + 16 + static_cast<std::size_t>(q), 2), "\r\n");
    print.labels.push_back(bytes.substr(at, 12));
    print.bands.push_back(bytes.substr(at + 16, static_cast<std::size_t>(q)));
    at += 18 + static_cast<std::size_t>(q);
  }
  print.trailer = bytes.substr(at);
  return print;
}

inline EpsonPrint PrintEpsonAt(Rig& rig, float scale) {
  rig.job.scale = scale;
  PrintEpsonCurve(rig.job, rig.sink);
  return ParseEpson(rig.sink.Bytes(), static_cast<int>(std::nearbyint(scale * 360)));
}

inline const std::string kLaserJetSetUp =
    "\x1b"
    "E\r\n\x1b*r3F\x1b*t150R\x1b&l0C\x1b*b0M\x1b*p0Y\x1b*r1A";

// A LaserJet page taken apart: each raster row's label and graph bytes, the text after.
struct LaserJetPage {
  int w = 0;
  std::vector<std::string> labels;
  std::vector<std::string> rows;  // the bottom frame row last
  std::string trailer;

  bool Dot(int row, int x) const {
    return (static_cast<unsigned char>(
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x / 8)]) &
            (0x80 >> (x % 8))) != 0;
  }
  bool Full(int row) const {
    return rows[static_cast<std::size_t>(row)] == std::string(static_cast<std::size_t>(w), '\xff');
  }
};

inline LaserJetPage ParseLaserJet(const std::string& bytes, int w) {
  LaserJetPage page;
  page.w = w;
  EXPECT_TRUE(bytes.starts_with(kLaserJetSetUp));
  const std::string prefix = "\x1b*b" + std::to_string(w + 25) + "W" + std::string(25, '\0');
  std::size_t at = kLaserJetSetUp.size();
  while (at < bytes.size() && bytes[at] != 27) {
    EXPECT_EQ(bytes.substr(at + 12, prefix.size()), prefix) << page.rows.size();
    const std::size_t graph = at + 12 + prefix.size();
    EXPECT_EQ(bytes.substr(graph + static_cast<std::size_t>(w), 2), "\r\n");
    page.labels.push_back(bytes.substr(at, 12));
    page.rows.push_back(bytes.substr(graph, static_cast<std::size_t>(w)));
    at = graph + static_cast<std::size_t>(w) + 2;
  }
  page.trailer = bytes.substr(at);
  return page;
}

inline int LaserJetGraphBytes(float scale) {
  return static_cast<int>(std::nearbyint(scale * 225.0 / 4 + 1));
}

inline LaserJetPage PrintLaserJetAt(Rig& rig, float scale) {
  rig.job.scale = scale;
  PrintLaserJetCurve(rig.job, rig.sink);
  return ParseLaserJet(rig.sink.Bytes(), LaserJetGraphBytes(scale));
}

// Whether dots `from` to `to` of a row are all set.
template <typename Page>
bool AllSet(const Page& page, int row, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (!page.Dot(row, c)) return false;
  return true;
}

}  // namespace ovcurve::testing
