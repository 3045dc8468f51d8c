#pragma once
// Runs a subcommand in the fuzzer's own process as the program would, on settings files made
// of the fuzzer's bytes and with words of its choosing, in a private folder: every output goes
// to the one name the fuzzer gives, never where the words say, and no word reads from outside
// the folder (an absolute name, "..", the standard input). What a run leaves is checked as a
// reader would: a failure leaves nothing, a success its whole output, and never a temporary.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/subcommand.h"
#include "fuzz/fuzz_words.h"
#include "tests/analysis/json_reader.h"

namespace ovcurve::fuzz {

[[noreturn]] inline void Fail(const std::string& command, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", command.c_str(), what.c_str());
  std::abort();
}

// The fuzzer's bytes: the words up to the first pair of NUL bytes, then the files' bytes. With
// two files, two bytes give the first one's length; the second has the rest.
struct CommandInput {
  std::vector<std::uint8_t> words;
  std::vector<std::string> files;
};

inline CommandInput SplitInput(const std::uint8_t* data, std::size_t size, std::size_t files) {
  CommandInput input;
  std::size_t at = 0;
  while (at + 1 < size && !(data[at] == 0 && data[at + 1] == 0)) ++at;
  input.words.assign(data, data + at);
  at = at + 2 < size ? at + 2 : size;
  for (std::size_t i = 0; i < files; ++i) {
    std::size_t length = size - at;
    if (i + 1 < files && length >= 2) {
      length = (data[at] | (data[at + 1] << 8)) % (length - 1);
      at += 2;
    }
    input.files.emplace_back(reinterpret_cast<const char*>(data + at), length);
    at += length;
  }
  return input;
}

// The fuzzer's folder, made once and removed when the fuzzer ends, so that the runs' files
// are its own. It is not entered: libFuzzer keeps its corpus and its findings by names
// relative to where it was started.
class PrivateFolder {
 public:
  static const std::string& Path() {
    static const PrivateFolder folder;
    return folder.path_;
  }

 private:
  PrivateFolder() {
    path_ = (std::filesystem::temp_directory_path() / "ovcurve-fuzz-XXXXXX").string();
    if (!::mkdtemp(path_.data())) std::abort();
  }
  ~PrivateFolder() {
    std::error_code e;
    std::filesystem::remove_all(path_, e);
  }
  std::string path_;
};

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks an output by what it starts with, as its reader would take it.
inline void CheckOutput(const std::string& command, const std::string& text) {
  if (text.empty()) Fail(command, "an empty output");
  if ((text[0] == '[' || text[0] == '{') && !testing::JsonReader(text).Read())
    Fail(command, "JSON that does not parse");
  if (text.starts_with("<svg") || text.starts_with("<?xml")) {
    if (!text.ends_with("</svg>\n")) Fail(command, "an SVG cut short");
  }
  if (text.starts_with("%PDF-") && text.find("%%EOF", text.size() - 8) == std::string::npos)
    Fail(command, "a PDF cut short");
}

// Runs `name` with the settings files `files` (named A.OV1, B.OV1, ... before the words) and
// the fuzzer's words, its output to `output` in the private folder, and checks what the run
// left.
inline void RunCommand(const std::string& name, const CommandInput& input,
                       const std::string& output) {
  const std::string& folder = PrivateFolder::Path();
  const std::string out = folder + "/" + output;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < input.files.size(); ++i) {
    names.push_back(folder + "/" + std::string(1, static_cast<char>('A' + i)) + ".OV1");
    std::ofstream(names.back(), std::ios::binary) << input.files[i];
  }
  Words words(input.words.data(), input.words.size());
  // The output is the fuzzer's to name; what is read stays in the folder.
  words.DropIf([](const std::string& w) {
    return w.starts_with("-o") || w.starts_with("--o") || w == "-" || w.starts_with("/") ||
           w.find("..") != std::string::npos;
  });
  for (auto it = names.rbegin(); it != names.rend(); ++it) words.Prepend(*it);
  words.Prepend(name);
  words.Append("-o");
  words.Append(out);
  const auto command = MakeSubcommand(name);
  if (auto parsed = command->Parse(words.Count(), words.Argv()); !parsed) {
    if (parsed.Reason().empty()) Fail(name, "a refusal without a reason");
  } else if (!command->HelpAsked()) {
    const auto ran = command->Run();
    std::error_code e;
    const bool written = std::filesystem::exists(out, e);
    if (!ran) {
      if (ran.Reason().empty()) Fail(name, "a failure without a reason");
      if (written) Fail(name, "a failed run left its output");
    } else {
      if (!written) Fail(name, "a run that succeeded wrote nothing");
      CheckOutput(name, FileText(out));
    }
  }
  // Nothing else is left: no temporary file, no other output.
  std::filesystem::remove(out);
  for (const std::string& file : names) std::filesystem::remove(file);
  for (const auto& left : std::filesystem::directory_iterator(folder))
    Fail(name, "left " + left.path().filename().string());
}

}  // namespace ovcurve::fuzz
