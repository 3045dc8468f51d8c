// A printer that stops taking bytes part-way through a job, at every write of the job (or,
// for the long jobs, at a spread of them): the program says the printing failed, what the
// printer took is exactly the start of the job, no setting changes, and the next command
// still works.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "tests/support/example_settings.h"
#include "tests/support/outcome_messages.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::kAtTheMenu;
using testing::kPrintingError;
using testing::kSaved;
using testing::Rig;

struct Job {
  const char* printer;  // the test's name
  const char* keys;     // the P command, from the menu key to the accepted value
};

void PrintTo(const Job& job, std::ostream* os) { *os << job.printer << ": " << job.keys; }

const Job kJobs[] = {
    {"Epson", "P1{Enter}"}, {"LaserJet", "P2175{Enter}"}, {"KandE", "P3002550{Enter}"}};

// Byte counts after which the printer stops: before every write of the first and last
// stretch of the job and at 60 writes spread over the rest, so that the check line, each
// part of the printout and the settings page all meet a fault.
std::vector<long long> FaultPoints(const std::vector<long long>& writes) {
  std::set<std::size_t> at;
  const std::size_t n = writes.size();
  for (std::size_t i = 0; i < std::min<std::size_t>(n, 24); ++i) at.insert(i);
  for (std::size_t i = n > 24 ? n - 24 : 0; i < n; ++i) at.insert(i);
  for (std::size_t k = 0; k < 60; ++k) at.insert(k * n / 60);
  std::vector<long long> points;
  long long before = 0;
  std::size_t i = 0;
  for (std::size_t w : at) {
    for (; i < w; ++i) before += writes[i];
    points.push_back(before);                                     // the write fails whole
    if (writes[w] > 1) points.push_back(before + writes[w] / 2);  // and part-way through it
  }
  return points;
}

// A run of these keys on a printer that stops after `failAfter` bytes (-1: never).
struct Outcome {
  int status = -1;
  std::string taken;
  std::vector<long long> writes;
  int errorBoxes = 0;
  int saves = 0;
  ProtectionSettings settings;
};

Outcome RunWithPrinter(const std::string& keys, long long failAfter, int error,
                       bool failAtEndOfJob = false) {
  Rig s({.mode = kAtTheMenu, .filesInMemory = true});
  s.printer().failAfterBytes = failAfter;
  s.printer().failError = error;
  s.printer().failAtEndOfJob = failAtEndOfJob;
  Outcome o;
  o.status = s.Run(keys);
  o.taken = s.printer().taken;
  o.writes = s.printer().writes;
  o.errorBoxes = s.Count(17, 5, kPrintingError);
  o.saves = s.Count(5, 5, kSaved);
  o.settings = s.p.settings;
  EXPECT_EQ(s.files().files.count("AFTER.OV1"), 1u);
  return o;
}

class PrinterFaults : public ::testing::TestWithParam<Job> {};

TEST_P(PrinterFaults, AFailurePartWayIsReportedAndTheProgramCarriesOn) {
  // The P command, then a save to show the program is still at work, then X.
  const std::string keys = std::string("1{Esc}") + GetParam().keys + "SAFTER{Enter}X";
  const Outcome clean = RunWithPrinter(keys, -1, 0);
  ASSERT_EQ(clean.status, 0);
  ASSERT_EQ(clean.errorBoxes, 0);
  const long long length = static_cast<long long>(clean.taken.size());
  ASSERT_GT(clean.writes.size(), 2u);

  const int errors[] = {error::kDeviceTimeout, error::kDeviceFault, error::kOutOfPaper};
  int k = 0;
  for (const long long failAfter : FaultPoints(clean.writes)) {
    const int e = errors[k++ % 3];
    SCOPED_TRACE("error " + std::to_string(e) + " after " + std::to_string(failAfter) + " of " +
                 std::to_string(length) + " bytes");
    const Outcome o = RunWithPrinter(keys, failAfter, e);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.errorBoxes, 1);
    EXPECT_EQ(o.saves, 1);
    EXPECT_EQ(o.settings, testing::StartUpSettings());
    // The printer holds the start of the job and nothing else: no byte lost in the middle,
    // none out of order.
    ASSERT_LE(o.taken.size(), static_cast<std::size_t>(failAfter));
    EXPECT_TRUE(o.taken == clean.taken.substr(0, o.taken.size()))
        << "the printer took bytes that are not the start of the job";
  }

  // A printer that takes exactly the whole job has not failed.
  const Outcome exact = RunWithPrinter(keys, length, error::kDeviceFault);
  EXPECT_EQ(exact.errorBoxes, 0);
  EXPECT_TRUE(exact.taken == clean.taken);
}

TEST_P(PrinterFaults, ASpoolerThatFailsAtTheEndOfTheJobIsReported) {
  const std::string keys = std::string("1{Esc}") + GetParam().keys + "SAFTER{Enter}X";
  const Outcome o = RunWithPrinter(keys, -1, error::kDeviceFault, true);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.errorBoxes, 1);
  EXPECT_EQ(o.saves, 1);
}

INSTANTIATE_TEST_SUITE_P(EachPrinter, PrinterFaults, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.printer); });

}  // namespace
}  // namespace ovcurve
