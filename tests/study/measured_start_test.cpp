// Measured starts as the study reads them: CSV rows, and COMTRADE records (1999 ASCII, 2013
// binary in each of its three forms) written here, taken as the RMS over each cycle; and every
// refusal at its file, line and column, or sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/comtrade_config.h"
#include "study/comtrade_record.h"
#include "study/record_csv.h"
#include "tests/study/comtrade_fixture.h"

namespace ovcurve {
namespace {

// Three cycles of a 600 A start, then two at 100 A.
const std::vector<double> kCycleRms = {600, 600, 600, 100, 100};

void ExpectCycles(const MeasuredStart& start, double hz) {
  ASSERT_EQ(start.size(), kCycleRms.size());
  for (std::size_t k = 0; k < start.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(start[k].start, k / hz, 1e-12);
    EXPECT_NEAR(start[k].seconds, 1 / hz, 1e-12);
    // The stored values are whole steps: 0.4 A and 1 A here.
    EXPECT_NEAR(start[k].amps, kCycleRms[k], kCycleRms[k] * 1e-3);
  }
}

TEST(MeasuredStart, CsvColumnsAreFoundByTheirNamesOrTakenFirstAndSecond) {
  const struct {
    std::string text;
    std::optional<std::string> channel;
  } cases[] = {
      {"0,600\n0.5,620\n1.5,100\n", std::nullopt},
      {"time,current\n0,600\n0.5,620\n1.5,100\n", std::nullopt},
      {"Current (A),Time [s]\n600,0\n620,0.5\n100,1.5\n", std::nullopt},
      {"sample,t,Ia,Ib\n1,10,600,1\n2,10.5,620,1\n3,11.5,100,1\n", std::nullopt},
      {"t,IA,IB\r\n10,1,600\r\n\r\n10.5,1,620\r\n11.5,1,100\r\n", "ib"},
      {"stamp,value\n0,600\n0.5,620\n1.5,100\n", std::nullopt},  // names unknown: the first two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto start = ParseCsvRecord(c.text, "r.csv", c.channel);
    ASSERT_TRUE(start.HasValue()) << start.Reason();
    // Each row's current holds until the next row; the last row ends the record.
    ASSERT_EQ(start->size(), 2u);
    EXPECT_EQ((*start)[0].start, 0);
    EXPECT_EQ((*start)[0].seconds, 0.5);
    EXPECT_EQ((*start)[0].amps, 600);
    EXPECT_EQ((*start)[1].start, 0.5);
    EXPECT_EQ((*start)[1].seconds, 1);
    EXPECT_EQ((*start)[1].amps, 620);
  }
}

TEST(MeasuredStart, CsvRefusalsNameTheirPlace) {
  const struct {
    std::string text;
    std::optional<std::string> channel;
    const char* where;
    const char* says;
  } cases[] = {
      {"0,600\n0.5,x\n", std::nullopt, "r.csv:2:5: ", "expected an RMS current in amperes"},
      {"0,600\n0.5,-1\n", std::nullopt, "r.csv:2:5: ", "from 0 to 10000000"},
      {"0,600\n0,620\n", std::nullopt, "r.csv:2:1: ", "expected a time after the row before's"},
      {"0,600\n0.5\n", std::nullopt, "r.csv:2:1: ", "expected 2 columns"},
      {"time,current\n0,600\n", std::nullopt, "r.csv:2:1: ", "at least two rows"},
      {"", std::nullopt, "r.csv:1:1: ", "at least two rows"},
      {"t,IA\n0,1\n1,2\n", "IB", "r.csv:1:1: ", "no column named 'IB'"},
      {"0,1\n1,2\n", "IA", "r.csv:1:1: ", "expected a first line of column names"},
      {"0,inf\n1,2\n", std::nullopt, "r.csv:1:3: ", "expected an RMS current"},
      {"0x10,1\n1,2\n", std::nullopt, "r.csv:1:1: ", "expected a time in seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto start = ParseCsvRecord(c.text, "r.csv", c.channel);
    ASSERT_FALSE(start.HasValue());
    EXPECT_EQ(start.Reason().rfind(c.where, 0), 0u) << start.Reason();
    EXPECT_NE(start.Reason().find(c.says), std::string::npos) << start.Reason();
  }
}

TEST(MeasuredStart, AnAsciiRecordOf1999IsScaledToPrimaryAmperesCycleByCycle) {
  const std::vector<double> wave = testing::SteppedSine(kCycleRms, 16);
  const std::string cfg = testing::AsciiConfig1999(wave.size());
  // Chosen by name, by index, or as the first channel in amperes.
  for (std::optional<std::string> channel :
       {std::optional<std::string>("IA"), std::optional<std::string>("1"),
        std::optional<std::string>()}) {
    const auto start =
        ParseComtradeRecord(cfg, "r.cfg", testing::AsciiData(wave) + "\x1a", "r.dat", channel);
    ASSERT_TRUE(start.HasValue()) << start.Reason();
    ExpectCycles(*start, 60);
  }
}

TEST(MeasuredStart, BinaryRecordsOf2013ReadAlikeInEachForm) {
  const std::vector<double> wave = testing::SteppedSine(kCycleRms, 20);
  for (const char* type : {"BINARY", "BINARY32", "FLOAT32"}) {
    SCOPED_TRACE(type);
    const std::string cfg = testing::BinaryConfig2013(type, wave.size());
    const auto config = ParseComtradeConfig(cfg, "r.cfg");
    ASSERT_TRUE(config.HasValue()) << config.Reason();
    EXPECT_EQ(config->revision, 2013);
    EXPECT_FALSE(config->FixedRates());
    const auto start =
        ParseComtradeRecord(cfg, "r.cfg", testing::BinaryData(type, wave), "r.dat", std::nullopt);
    ASSERT_TRUE(start.HasValue()) << start.Reason();
    ExpectCycles(*start, 50);  // the voltage is passed over for IB, the first current
  }
}

// A change to the 1999 configuration: each fault at its line and column.
TEST(MeasuredStart, ConfigurationRefusalsNameTheirPlace) {
  const std::string good = testing::AsciiConfig1999(81);
  const struct {
    std::string from, to;
    const char* where;
    const char* says;
  } cases[] = {
      {",1999", ",1991", "r.cfg:1:20: ", "the revision year 1999 or 2013"},
      {"3,2A,1D", "3,2A,2D", "r.cfg:2:1: ", "expected the number of channels, 4"},
      {"3,2A,1D", "3,2,1D", "r.cfg:2:3: ", "a count of channels and 'A'"},
      {"3,2A,1D", "10001,10000A,1D", "r.cfg:2:1: ", "from 1 to 10000"},
      {"200,5,S", "200,5", "r.cfg:3:1: ", "expected analog channel 1 as An,ch_id"},
      {"200,5,S", "200,5,X", "r.cfg:3:44: ", "expected P (primary values) or S"},
      {"200,5,S", "200,0,S", "r.cfg:3:42: ", "the transformer's secondary rating"},
      {"A,0.01,0", "A,1e400,0", "r.cfg:3:16: ", "the multiplier a"},
      {"1,trip,,,0", "1,trip,,,2", "r.cfg:5:10: ", "normal state, 0 or 1"},
      {"\r\n60\r\n", "\r\n0\r\n", "r.cfg:6:1: ", "the line frequency in Hz"},
      {"960,81", "200,81", "r.cfg:8:1: ", "at least 240 Hz"},
      {"960,81", "960,4000001", "r.cfg:8:5: ", "from 1 to 4000000"},
      {"\r\n1\r\n960", "\r\n1001\r\n960", "r.cfg:7:1: ", "from 0 to 1000"},
      {"01/02/2024,10:00:00.000000", "2024-01-02,10:00:00.000000",
       "r.cfg:9:1: ", "date as dd/mm/yyyy"},
      {"ASCII", "BINARY64", "r.cfg:11:1: ", "ASCII, BINARY, BINARY32 or FLOAT32"},
      {"ASCII\r\n1\r\n", "ASCII\r\n0\r\n", "r.cfg:12:1: ", "the time multiplier"},
      {"\r\n1\r\n960,81\r\n01/02/2024,10:00:00.000000\r\n01/02/"
       "2024,10:00:00.500000\r\nASCII\r\n1\r\n",
       "\r\n1\r\n", "r.cfg:8:1: ", "the file ends; expected a sampling rate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string cfg = good;
    ASSERT_NE(cfg.find(c.from), std::string::npos);
    cfg.replace(cfg.find(c.from), c.from.size(), c.to);
    const auto config = ParseComtradeConfig(cfg, "r.cfg");
    ASSERT_FALSE(config.HasValue());
    EXPECT_EQ(config.Reason().rfind(c.where, 0), 0u) << config.Reason();
    EXPECT_NE(config.Reason().find(c.says), std::string::npos) << config.Reason();
  }
}

TEST(MeasuredStart, ChannelAndDataRefusalsNameTheirPlaceOrSample) {
  const std::vector<double> wave = testing::SteppedSine(kCycleRms, 16);
  const std::string cfg = testing::AsciiConfig1999(wave.size());
  const std::string dat = testing::AsciiData(wave);
  const std::vector<double> binaryWave = testing::SteppedSine(kCycleRms, 20);
  const std::string binaryCfg = testing::BinaryConfig2013("BINARY", binaryWave.size());
  std::string binary = testing::BinaryData("BINARY", binaryWave);
  std::string missing = binary;
  missing[2 * 14 + 10] = '\x00';  // sample 3's IB: 0x8000, missing
  missing[2 * 14 + 11] = '\x80';
  std::string backwards = binary;
  backwards[14 + 4] = backwards[14 + 5] = '\x00';  // sample 2 stamped at 0 µs, as sample 1
  const std::string rows = dat.substr(0, dat.find("\r\n") + 2);
  std::string letter = dat;
  letter.replace(letter.find("\r\n3,") + 2, letter.find("\r\n4,") - letter.find("\r\n3,") - 2,
                 "3,2082,x,230,0");
  const struct {
    std::string cfg, dat;
    std::optional<std::string> channel;
    const char* where;
    const char* says;
  } cases[] = {
      {cfg, dat, "IC", "r.cfg:3:1: ",
       "no analog channel 'IC' (the record's channel); its analog "
       "channels: IA, VA"},
      {cfg, dat, "VA", "r.cfg:4:1: ", "channel 'VA' is in 'V': expected A, kA or mA"},
      {cfg, letter, std::nullopt, "r.dat:3:8: ", "expected the channel's value, a number"},
      {cfg, dat.substr(0, dat.find("\r\n41,") + 2), std::nullopt,
       "r.dat:", "the file ends after 40 samples"},
      {cfg, dat + rows, std::nullopt, "r.dat:82:1: ", "expected the end of the file"},
      {cfg, rows + rows, std::nullopt, "r.dat:", "the file ends after 2 samples"},
      {binaryCfg, binary.substr(1), std::nullopt, "r.dat: ",
       "expected 101 samples of 14 bytes (1414 bytes) as its .cfg states, not 1413 bytes"},
      {binaryCfg, missing, std::nullopt, "r.dat: sample 3: ", "the channel's value is missing"},
      {binaryCfg, backwards, std::nullopt, "r.dat: sample 2: ", "its time does not rise"},
      // A configuration that states millions of samples gets no further than its data file.
      {testing::BinaryConfig2013("BINARY", 4000000), binary, std::nullopt,
       "r.dat: ", "expected 4000000 samples of 14 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const auto start = ParseComtradeRecord(c.cfg, "r.cfg", c.dat, "r.dat", c.channel);
    ASSERT_FALSE(start.HasValue());
    EXPECT_EQ(start.Reason().rfind(c.where, 0), 0u) << start.Reason();
    EXPECT_NE(start.Reason().find(c.says), std::string::npos) << start.Reason();
  }
}

}  // namespace
}  // namespace ovcurve
