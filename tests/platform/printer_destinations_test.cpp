#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/printer_port.h"
#include "platform/host/printer_destinations.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

TEST(PrinterDestination, APathCollectsEveryByteOfTheRun) {
  TempDir dir;
  std::string problem;
  auto port = OpenPrinterDestination(dir.File("printer.out"), problem);
  ASSERT_TRUE(port);
  const std::string binary("\r\n\x1b*b3W\x00\x0d\x0a", 10);
  EXPECT_EQ(port->Write(binary), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->Write("second job"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("printer.out")), binary + "second job");
}

TEST(PrinterDestination, ByDefaultEachJobIsANewNumberedFile) {
  TempDir dir{TempDir::Current::Enter};
  std::vector<std::string> finished;
  std::string problem;
  auto port = OpenPrinterDestination("", problem,
                                     [&](const std::string& path) { finished.push_back(path); });
  ASSERT_TRUE(port);
  std::fclose(std::fopen("PRINT001.PRN", "w"));  // already taken by an earlier run
  std::fclose(std::fopen("PRINT002.PDF", "w"));  // a rendering would replace this one
  EXPECT_EQ(port->Write("one"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->Write("two"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->EndJob(), 0) << "a job that sent nothing leaves no file";
  EXPECT_EQ(ReadWholeFile("PRINT003.PRN"), "one");
  EXPECT_EQ(ReadWholeFile("PRINT004.PRN"), "two");
  EXPECT_FALSE(std::filesystem::exists("PRINT002.PRN"));
  EXPECT_FALSE(std::filesystem::exists("PRINT005.PRN"));
  EXPECT_EQ(finished, (std::vector<std::string>{"PRINT003.PRN", "PRINT004.PRN"}));
}

TEST(PrinterDestination, AProgramGetsEachJobOnItsStandardInput) {
  TempDir dir;
  std::string problem;
  // Words are split without a shell: the ';' is an argument, never a command separator.
  auto port = OpenPrinterDestination("|dd status=none of=" + dir.File("job.out"), problem);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Write(std::string("graph\0bytes", 11)), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("job.out")), std::string("graph\0bytes", 11));

  auto failing = OpenPrinterDestination("|false", problem);
  failing->Write("x");
  EXPECT_EQ(failing->EndJob(), error::kDeviceFault) << "a spooler that fails is a device fault";

  auto missing = OpenPrinterDestination("|/no/such/spooler", problem);
  EXPECT_EQ(missing->Write("x"), error::kDeviceTimeout);

  EXPECT_FALSE(OpenPrinterDestination("|   ", problem));
  EXPECT_FALSE(problem.empty());
}

TEST(PrinterDestination, AnUnwritableDestinationIsAPrinterThatDoesNotAnswer) {
  TempDir dir;
  std::string problem;
  auto port = OpenPrinterDestination(dir.File("no/such/folder/out.prn"), problem);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Write("\r\n"), error::kDeviceTimeout);
  if (std::filesystem::exists("/dev/full")) {
    auto full = OpenPrinterDestination("/dev/full", problem);
    EXPECT_EQ(full->Write("\r\n"), error::kDeviceTimeout);
  }
}

}  // namespace
}  // namespace ovcurve
