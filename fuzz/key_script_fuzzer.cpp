// Any bytes as a key script (a --keys-file may hold anything). The parse takes it or says
// why, and a reason quotes no control byte; what it takes is no more steps than bytes, each
// key one character or an extended key, and the keyboard hands the keys over in order with
// each capture between them, whether the script came whole or appended after a part-played
// one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "key script: %s\n", what);
  std::abort();
}

bool SameStep(const ScriptItem& a, const ScriptItem& b) {
  return a.kind == b.kind && a.key == b.key && a.ahead == b.ahead && a.file == b.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = ParseKeyScript(text);
  if (!script) {
    for (const char c : script.Reason())
      if ((c >= 0 && c < ' ') || c == 0x7f) Fail("a reason with a control byte");
    return 0;
  }
  const std::vector<ScriptItem> items = script->Items();
  if (items.size() != script->Size() || items.size() > size) Fail("more steps than bytes");
  for (const ScriptItem& item : items) {
    const bool key = item.kind == ScriptItem::Kind::Key;
    if (key && !(item.key.size() == 1 || (item.key.size() == 2 && item.key[0] == '\0')))
      Fail("a key that is neither a character nor an extended key");
    if (!key && (item.file.empty() || item.file.find('}') != std::string::npos))
      Fail("a capture without its file name");
  }

  // Played by the keyboard: every key, in order, each after the program waited (or at once
  // when typed ahead), and every capture before the key that follows it.
  ScriptedKeyboard keyboard(*script, 0);
  std::vector<ScriptItem> played;
  for (int polls = 0;; ++polls) {
    if (polls > 3 * static_cast<int>(items.size()) + 3) Fail("the keyboard never ran out");
    const auto key = keyboard.Poll([&](const ScriptItem& capture) { played.push_back(capture); });
    if (!key) break;
    if (!key->empty()) played.push_back(ScriptItem{ScriptItem::Kind::Key, *key, false, {}});
  }
  if (played.size() != items.size()) Fail("the keyboard lost or made up a step");
  for (std::size_t i = 0; i < items.size(); ++i) {
    ScriptItem expected = items[i];
    expected.ahead = false;
    if (!SameStep(played[i], expected)) Fail("the keyboard changed a step");
  }

  // The same steps appended, after half of a copy was played, follow what was left of it.
  KeyScript part = *script;
  const std::size_t half = items.size() / 2;
  for (std::size_t i = 0; i < half; ++i) part.PopFront();
  part.Append(*script);
  const std::vector<ScriptItem> joined = part.Items();
  if (joined.size() != items.size() - half + items.size()) Fail("an append lost steps");
  for (std::size_t i = 0; i < joined.size(); ++i) {
    const ScriptItem& expected =
        i < items.size() - half ? items[half + i] : items[i - (items.size() - half)];
    if (!SameStep(joined[i], expected)) Fail("an append changed a step");
  }
  return 0;
}
