#include "platform/headless/key_script.h"

#include <cctype>
#include <map>
#include <utility>

#include "errors/shown_text.h"
#include "platform/services.h"

namespace ovcurve {

std::optional<std::string> NamedKey(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, std::string> kNames = {
      {"enter", std::string(1, key::kEnter)},
      {"esc", std::string(1, key::kEsc)},
      {"backspace", std::string(1, key::kBackspace)},
      {"tab", std::string(1, key::kTab)},
      {"up", key::Extended(key::kUp)},
      {"down", key::Extended(key::kDown)},
      {"left", key::Extended(key::kLeft)},
      {"right", key::Extended(key::kRight)},
      {"home", key::Extended(key::kHome)},
      {"end", key::Extended(key::kEnd)},
      {"pgup", key::Extended(key::kPgUp)},
      {"pgdn", key::Extended(key::kPgDn)},
      {"ins", key::Extended(key::kIns)},
      {"del", key::Extended(key::kDel)},
      {"f11", key::Extended(key::kF11)},
      {"f12", key::Extended(key::kF12)},
  };
  if (auto it = kNames.find(n); it != kNames.end()) return it->second;
  if (n.size() >= 2 && n[0] == 'f' && n.size() <= 3) {
    int k = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      k = k * 10 + (n[i] - '0');
    }
    if (k >= 1 && k <= 10) return key::Extended(key::kF1 + k - 1);
  }
  return std::nullopt;
}

namespace {

// A step in two bytes: the key's character or scan code, what kind of step it is, and
// whether it is typed ahead.
constexpr std::uint16_t kByte = 0x00FF;
constexpr std::uint16_t kKindMask = 0x0300;
constexpr std::uint16_t kCharacter = 0x0000, kExtended = 0x0100, kShot = 0x0200, kText = 0x0300;
constexpr std::uint16_t kAhead = 0x8000;

}  // namespace

void KeyScript::AddKey(std::string_view key, bool ahead) {
  const bool extended = key.size() == 2 && key[0] == '\0';
  const auto byte = static_cast<unsigned char>(key.empty() ? '\0' : key[extended ? 1 : 0]);
  steps_.push_back(static_cast<std::uint16_t>((extended ? kExtended : kCharacter) | byte |
                                              (ahead ? kAhead : 0)));
}

void KeyScript::AddCapture(ScriptItem::Kind kind, std::string_view file) {
  steps_.push_back(kind == ScriptItem::Kind::Shot ? kShot : kText);
  files_.append(file);
  fileEnds_.push_back(files_.size());
}

void KeyScript::Reserve(std::size_t steps) { steps_.reserve(steps_.size() + steps); }

void KeyScript::Append(const KeyScript& more) {
  // What was played is dropped first, so that a script typed bit by bit does not grow.
  if (Empty()) *this = KeyScript();
  const std::size_t firstFile = more.nextFile_ == 0 ? 0 : more.fileEnds_[more.nextFile_ - 1];
  const std::size_t shift = files_.size();
  steps_.insert(steps_.end(), more.steps_.begin() + static_cast<std::ptrdiff_t>(more.next_),
                more.steps_.end());
  files_.append(more.files_, firstFile);
  for (std::size_t i = more.nextFile_; i < more.fileEnds_.size(); ++i)
    fileEnds_.push_back(more.fileEnds_[i] - firstFile + shift);
}

bool KeyScript::FrontIsKey() const { return !Empty() && (steps_[next_] & kKindMask) <= kExtended; }

ScriptItem KeyScript::Spelled(std::uint16_t step, std::size_t file) const {
  ScriptItem item;
  const char byte = static_cast<char>(step & kByte);
  switch (step & kKindMask) {
    case kCharacter: item.key = std::string(1, byte); break;
    case kExtended: item.key = key::Extended(static_cast<unsigned char>(byte)); break;
    default: {
      item.kind = (step & kKindMask) == kShot ? ScriptItem::Kind::Shot : ScriptItem::Kind::Text;
      const std::size_t start = file == 0 ? 0 : fileEnds_[file - 1];
      item.file = files_.substr(start, fileEnds_[file] - start);
    }
  }
  item.ahead = (step & kAhead) != 0;
  return item;
}

ScriptItem KeyScript::Front() const { return Spelled(steps_[next_], nextFile_); }

void KeyScript::PopFront() {
  if (!FrontIsKey()) ++nextFile_;
  ++next_;
}

std::vector<ScriptItem> KeyScript::Items() const {
  std::vector<ScriptItem> items;
  std::size_t file = nextFile_;
  for (std::size_t i = next_; i < steps_.size(); ++i) {
    items.push_back(Spelled(steps_[i], file));
    if (items.back().kind != ScriptItem::Kind::Key) ++file;
  }
  return items;
}

ErrorOr<KeyScript> ParseKeyScript(std::string_view script) {
  KeyScript steps;
  // Every step takes at least one byte of the script: no step is ever moved.
  steps.Reserve(script.size());
  bool ahead = false;
  auto addKey = [&](std::string_view k) {
    steps.AddKey(k, ahead);
    ahead = false;
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c != '{') {
      addKey(std::string_view(&c, 1));
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      addKey("{");
      ++i;
      continue;
    }
    const std::size_t close = script.find('}', i + 1);
    if (close == std::string_view::npos)
      return Failure("--keys: '{' at position " + std::to_string(i + 1) + " is never closed");
    const std::string_view token = script.substr(i + 1, close - i - 1);
    i = close;
    const std::size_t space = token.find(' ');
    const std::string_view word = token.substr(0, space);
    if (word == "shot" || word == "text") {
      if (space == std::string_view::npos || space + 1 >= token.size())
        return Failure("--keys: {" + std::string(word) + " FILE} needs a file name");
      steps.AddCapture(word == "shot" ? ScriptItem::Kind::Shot : ScriptItem::Kind::Text,
                       token.substr(space + 1));
    } else if (token == "ahead") {
      ahead = true;
    } else if (auto k = NamedKey(std::string(token))) {
      addKey(*k);
    } else {
      return Failure("--keys: unknown key {" + ShownText(token) + "}");
    }
  }
  if (ahead) return Failure("--keys: {ahead} must stand before a key");
  return steps;
}

ScriptedKeyboard::ScriptedKeyboard(KeyScript script, double startSeconds)
    : script_(std::move(script)), startSeconds_(startSeconds) {}

void ScriptedKeyboard::Append(const KeyScript& more) { script_.Append(more); }

std::optional<std::string> ScriptedKeyboard::Poll(const CaptureHook& capture) {
  // A key is handed over only once the program has shown that it waits (an empty answer),
  // unless it was typed ahead.
  if (script_.FrontIsKey()) {
    ScriptItem front = script_.Front();
    if (waiting_ || front.ahead) {
      script_.PopFront();
      waiting_ = false;
      return std::move(front.key);
    }
  }
  // Answering "nothing waiting": the program now waits, which is when captures are taken.
  while (!script_.Empty() && !script_.FrontIsKey()) {
    capture(script_.Front());
    script_.PopFront();
  }
  if (script_.Empty()) return std::nullopt;
  waiting_ = true;
  ++ticks_;
  return std::string();
}

double ScriptedKeyboard::ReadTimer() {
  ++ticks_;
  return Clock();
}

double ScriptedKeyboard::Clock() const {
  return startSeconds_ + ticks_ / Services::kTicksPerSecond;
}

double ScriptedKeyboard::ElapsedSeconds() const { return ticks_ / Services::kTicksPerSecond; }

}  // namespace ovcurve
