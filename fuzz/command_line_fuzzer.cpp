// Any words as the command line of the program or of one of its subcommands, parsed only
// (nothing is run, so no file is read or written): each is taken or refused with a reason,
// nothing but a refusal leaves the parse, and what the program's table takes holds together
// (the scripted run's options only with --headless, one source of keys).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/program_command_line.h"
#include "app/subcommand.h"
#include "fuzz/fuzz_words.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "command line: %s\n", what.c_str());
  std::abort();
}

// A refusal says why. (Its reason may quote the words as they came, line breaks and all:
// the program shows it through ShownText.)
void CheckRefusal(const ErrorOr<void>& parsed, const std::string& command) {
  if (!parsed && parsed.Reason().empty()) Fail(command + ": a refusal without a reason");
}

void CheckTaken(const Options& o) {
  const bool scripted = o.keysGiven || !o.keysFile.empty() || o.clockGiven;
  if (scripted && !o.headless && !o.help && !o.version) Fail("a script without --headless");
  if (o.keysGiven && !o.keysFile.empty()) Fail("--keys and --keys-file together");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto commands = AllSubcommands();
  // The first byte picks the table: the program's, or one subcommand's.
  const std::size_t which = data[0] % (commands.size() + 1);
  fuzz::Words words(data + 1, size - 1);
  if (which == commands.size()) {
    ProgramCommandLine line;
    words.Prepend("ovcurve");
    const auto parsed = line.Parse(words.Count(), words.Argv());
    CheckRefusal(parsed, "ovcurve");
    if (parsed) CheckTaken(line.Given());
    return 0;
  }
  const std::unique_ptr<Subcommand>& command = commands[which];
  const std::string name = command->Table().get_name();
  words.Prepend(name);
  CheckRefusal(command->Parse(words.Count(), words.Argv()), name);
  if (command->Help().rfind("usage: ovcurve " + name, 0) != 0) Fail(name + ": its help");
  return 0;
}
