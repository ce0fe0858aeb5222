#include "platform/Json.h"

#include <cstring>
#include <vector>

#include "platform/Quote.h"

namespace eng {

namespace {

using nlohmann::json;

// Builds the value as the library's own builder does, refusing a key that its object already holds.
// The check is the map insertion the builder makes anyway: it costs nothing more per key.
class Builder {
 public:
  json root;
  std::string duplicate;  // the key given twice, once found
  std::string where;      // the path to its object ("objects[3].sprite"), empty at the top
  std::string error;
  JsonError::Kind errorKind = JsonError::Kind::Syntax;
  std::size_t errorByte = 0;

  bool null() { return place(nullptr); }
  bool boolean(bool v) { return place(v); }
  bool number_integer(json::number_integer_t v) { return place(v); }
  bool number_unsigned(json::number_unsigned_t v) { return place(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return place(v); }
  bool string(json::string_t& v) { return place(std::move(v)); }
  bool binary(json::binary_t& v) { return place(json::binary(std::move(v))); }
  bool start_object(std::size_t) {
    stack_.push_back(at(json::object()));
    return true;
  }
  bool key(json::string_t& k) {
    auto& object = stack_.back()->get_ref<json::object_t&>();
    auto [it, fresh] = object.try_emplace(std::move(k));  // k stays as it was when the key is there
    if (!fresh) {
      duplicate = it->first;
      where = path();
      return false;
    }
    slot_ = &it->second;
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    stack_.push_back(at(json::array()));
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception& ex) {
    errorByte = byte;
    error = ex.what();
    if constexpr (std::is_same_v<Exception, json::out_of_range>) errorKind = JsonError::Kind::NumberTooLarge;
    return false;
  }

 private:
  std::vector<json*> stack_;  // the open arrays and objects, outermost first
  json* slot_ = nullptr;      // the value of the innermost object's last key

  json* at(json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    json* top = stack_.back();
    if (top->is_array()) {
      auto& a = top->get_ref<json::array_t&>();
      a.push_back(std::move(v));
      return &a.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  template <class V>
  bool place(V&& v) {
    at(json(std::forward<V>(v)));
    return true;
  }

  // Where the innermost open object sits, found from the open containers (only when reporting), cut
  // as a name is: a key met 100 000 levels down still gives one short line, and only the first
  // levels are looked up.
  std::string path() const {
    std::string out;
    for (std::size_t i = 1; i < stack_.size() && out.size() <= 4 * kQuotedChars; ++i) {
      const json& parent = *stack_[i - 1];
      if (parent.is_array()) {
        const auto& a = parent.get_ref<const json::array_t&>();
        out += "[" + std::to_string(stack_[i] - a.data()) + "]";
        continue;
      }
      for (const auto& [k, v] : parent.get_ref<const json::object_t&>())
        if (&v == stack_[i]) out += (out.empty() ? "" : ".") + shortened(k);
    }
    return shortened(out);
  }
};

// The library's message with the text it quotes ("last read: '...'") cut to 80 characters.
std::string shortenMessage(const std::string& what) {
  const std::string mark = "last read: '";
  const std::size_t start = what.find(mark);
  if (start == std::string::npos) return what;
  const std::size_t from = start + mark.size();
  std::size_t end = what.find("'; expected", from);
  if (end == std::string::npos) end = what.size() > from && what.back() == '\'' ? what.size() - 1 : what.size();
  return what.substr(0, from) + shortened(std::string_view(what).substr(from, end - from)) + what.substr(end);
}

}  // namespace

json parseJson(std::string_view text) {
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) + 1;
    throw JsonError(JsonError::Kind::NulByte, at, "a NUL byte at byte " + std::to_string(at));
  }
  Builder b;
  if (json::sax_parse(text.begin(), text.end(), &b)) return std::move(b.root);
  if (!b.duplicate.empty())
    throw JsonError(JsonError::Kind::DuplicateKey, 0,
                    "duplicate key " + inQuotes(b.duplicate) + (b.where.empty() ? "" : " in " + b.where));
  throw JsonError(b.errorKind, b.errorByte, shortenMessage(b.error));
}

}  // namespace eng
