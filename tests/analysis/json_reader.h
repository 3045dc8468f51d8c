#pragma once
// A small JSON reader for the tests: enough to check that the data files are JSON and to
// take their numbers back exactly as written (numbers are kept as their text).
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ovcurve::testing {

struct JsonValue {
  enum class Kind { Null, Number, String, Array, Object, Bool } kind = Kind::Null;
  std::string text;  // a number's text or a string's contents
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> fields;

  const JsonValue& operator[](const std::string& key) const { return fields.at(key); }
  const JsonValue& operator[](std::size_t i) const { return items.at(i); }
  bool IsNull() const { return kind == Kind::Null; }
  float Float() const { return std::stof(text); }
  double Double() const { return std::stod(text); }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : s_(text) {}

  // The document, or nothing when it is not JSON (or has anything after its value).
  std::optional<JsonValue> Read() {
    JsonValue v;
    if (!Value(v)) return std::nullopt;
    Blank();
    if (at_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Blank() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool Take(char c) {
    Blank();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(const char* w, JsonValue& v, JsonValue::Kind kind) {
    const std::string word(w);
    if (s_.compare(at_, word.size(), word) != 0) return false;
    at_ += word.size();
    v.kind = kind;
    v.text = word;
    return true;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (s_[at_] == '\\') {
        ++at_;
        // The escapes of line ends and control characters, as one byte each (all below 128).
        if (at_ + 4 < s_.size() && s_[at_] == 'u') {
          out += static_cast<char>(std::stoi(s_.substr(at_ + 1, 4), nullptr, 16));
          at_ += 5;
          continue;
        }
        if (at_ < s_.size() && s_[at_] == 'n') {
          out += '\n';
          ++at_;
          continue;
        }
      }
      if (at_ < s_.size()) out += s_[at_++];
    }
    return at_ < s_.size() && s_[at_++] == '"';
  }
  bool Value(JsonValue& v) {
    Blank();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '"') {
      v.kind = JsonValue::Kind::String;
      return String(v.text);
    }
    if (c == '[') {
      ++at_;
      v.kind = JsonValue::Kind::Array;
      if (Take(']')) return true;
      do {
        v.items.emplace_back();
        if (!Value(v.items.back())) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '{') {
      ++at_;
      v.kind = JsonValue::Kind::Object;
      if (Take('}')) return true;
      do {
        std::string key;
        if (!String(key) || !Take(':') || !Value(v.fields[key])) return false;
      } while (Take(','));
      return Take('}');
    }
    if (c == 'n') return Word("null", v, JsonValue::Kind::Null);
    if (c == 't') return Word("true", v, JsonValue::Kind::Bool);
    if (c == 'f') return Word("false", v, JsonValue::Kind::Bool);
    const std::size_t start = at_;
    while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) ||
                               std::string("+-.eE").find(s_[at_]) != std::string::npos))
      ++at_;
    v.kind = JsonValue::Kind::Number;
    v.text = s_.substr(start, at_ - start);
    return at_ > start;
  }

  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace ovcurve::testing
