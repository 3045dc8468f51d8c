// The virtual printer's bounds: sheets leave it as they end, and a stream that would take
// more memory or time than any printout stops at a stated limit with the pages before it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "render/page_list.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"
#include "tests/render/page_probe.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

using test::kEsc;

bool Told(const std::vector<StreamProblem>& problems, const std::string& what) {
  for (const auto& p : problems)
    if (p.what.find(what) != std::string::npos) return true;
  return false;
}

// Bytes sent down a socket by a thread of their own, read by the printer as a file.
class Feeder {
 public:
  Feeder() {
    int ends[2];
    ok_ = socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0;
    read_ = ends[0];
    write_ = ends[1];
  }
  ~Feeder() {
    if (thread_.joinable()) thread_.join();
    close(read_);
  }
  int ReadEnd() const { return read_; }
  void Send(std::function<void(Feeder&)> script) {
    thread_ = std::thread([this, script] {
      script(*this);
      close(write_);
    });
  }
  // False once the reader has gone.
  bool Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = send(write_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  void StopReading() { shutdown(read_, SHUT_RD); }
  bool ok_ = false;

 private:
  int read_ = -1, write_ = -1;
  std::thread thread_;
};

// Tells when the first sheet has arrived.
class FirstSheet final : public PageSink {
 public:
  bool Add(Page&&) override {
    if (count++ == 0) arrived.set_value();
    return true;
  }
  std::promise<void> arrived;
  int count = 0;
};

TEST(PrinterBounds, EachSheetLeavesThePrinterWhenItEnds) {
  Feeder feeder;
  ASSERT_TRUE(feeder.ok_);
  FirstSheet sink;
  auto arrived = sink.arrived.get_future();
  // The rest of the stream is sent only once the first sheet is out (or after 10 s).
  feeder.Send([&arrived](Feeder& f) {
    f.Write("first sheet\r\n\x0c");
    const bool out = arrived.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    f.Write(out ? "second sheet\r\n" : "too late\r\n");
  });
  ByteReader in(feeder.ReadEnd(), kMaxInputBytes);
  const auto problems = PrintStream(in, PrinterLanguage::EscP, sink);
  EXPECT_EQ(sink.count, 2);
  EXPECT_TRUE(problems.empty());
}

TEST(PrinterBounds, InputPastTheLimitIsNotRead) {
  Feeder feeder;
  ASSERT_TRUE(feeder.ok_);
  feeder.Send([](Feeder& f) {
    const std::string zeros(1 << 20, '\0');
    for (std::uint64_t sent = 0; sent <= kMaxInputBytes && f.Write(zeros); sent += zeros.size()) {
    }
    f.Write("never printed\r\n");
  });
  ByteReader in(feeder.ReadEnd(), kMaxInputBytes);
  PageCollector pages;
  const auto problems = PrintStream(in, PrinterLanguage::EscP, pages);
  feeder.StopReading();
  EXPECT_TRUE(in.OverLimit());
  EXPECT_TRUE(Told(problems, "the input is longer than 256 MiB; the rest was not read"));
  EXPECT_TRUE(pages.pages.empty());
}

// A full-sheet fill at the cursor, the cursor first moved `x` 1/600 inch across.
std::string Fill(int x) { return kEsc + "*p" + std::to_string(x) + "X" + kEsc + "*c5100a6600b0P"; }

TEST(PrinterBounds, ASheetTakesABoundedNumberOfDotsAndCharacters) {
  const std::string units = kEsc + "E" + kEsc + "&u600D" + kEsc + "*p0Y";
  struct Case {
    std::string name;
    std::string stream;
    PrinterLanguage language;
    std::string told;  // empty: no limit is reached
  };
  std::string shifting = units, same = units, overprinted, rows = units;
  // Each fill moved off the one before: every one paints a whole sheet again.
  for (int i = 0; i < 200; ++i) shifting += Fill(i % 2);
  for (int i = 0; i < 2000; ++i) same += Fill(0);
  shifting += "after the limit\x0c";
  same += "on the sheet\x0c";
  for (int i = 0; i < 40000; ++i) overprinted += "A\b";
  // 8000 rows of alternating 600-dpi dots, run-length coded: a sheet printed solid with the
  // finest pattern the printer has, and rows past its bottom.
  const std::string row = kEsc + "*b64W" + [] {
    std::string pairs;
    for (int i = 0; i < 32; ++i) pairs += "\xff\xaa";
    return pairs;
  }();
  rows += kEsc + "*t600R" + kEsc + "*r1A" + kEsc + "*b1M";
  for (int i = 0; i < 8000; ++i) rows += row;
  rows += kEsc + "*rB\x0c";
  const Case cases[] = {
      {"shifting fills", shifting, PrinterLanguage::Pcl,
       "more than 48 million runs of dots on one page; the rest was not printed"},
      {"one fill again and again", same, PrinterLanguage::Pcl, ""},
      {"overprinted characters", overprinted, PrinterLanguage::EscP,
       "more than 32768 characters on one page; the rest was not printed"},
      {"finest raster, rows off the sheet", rows, PrinterLanguage::Pcl, ""},
  };
  Page rowsPage;
  for (const Case& c : cases) {
    PrintedJob job = InterpretPrinterStream(c.stream, c.language);
    ASSERT_EQ(job.pages.size(), 1u) << c.name;
    if (c.told.empty()) {
      EXPECT_TRUE(job.problems.empty()) << c.name << ": " << job.problems.at(0).what;
    } else {
      EXPECT_TRUE(Told(job.problems, c.told)) << c.name;
      EXPECT_EQ(test::FindText(job.pages[0], "after"), nullptr) << c.name;
    }
    if (c.stream == rows) rowsPage = std::move(job.pages[0]);
  }
  // The pattern reaches the sheet's bottom edge and its right edge.
  EXPECT_TRUE(test::DotAt(rowsPage, 0.25 + 0.5 / 600, 10.999));
  EXPECT_FALSE(test::DotAt(rowsPage, 0.25 + 1.5 / 600, 10.999));
  EXPECT_TRUE(test::DotAt(rowsPage, 5098.5 / 600, 5.0));
}

}  // namespace
}  // namespace ovcurve
