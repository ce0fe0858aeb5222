#include "platform/Prefs.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

fs::path Prefs::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tiny-repair-shop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "tiny-repair-shop";
  return fs::path(".") / "tiny-repair-shop-data";
}

void Prefs::open(const fs::path& dir) {
  values_.clear();
  file_.clear();
  writeFailedLogged_ = false;
  if (dir.empty()) return;
  file_ = dir / "prefs.json";
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;

  std::string problem;
  try {
    std::ifstream in(file_);
    if (!in) throw std::runtime_error("cannot be opened");
    const auto j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("is not a JSON object");
    std::map<std::string, int, std::less<>> read;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it->is_number_integer()) throw std::runtime_error("value of \"" + it.key() + "\" is not an integer");
      read[it.key()] = it->get<int>();
    }
    values_ = std::move(read);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the unreadable file for whoever wants to look at it, and start from defaults.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file_;
  aside += ".bad-" + std::to_string(stamp);
  fs::rename(file_, aside, ec);
  log_.error("preferences file " + file_.string() + " is unreadable (" + problem + "); kept as " +
             aside.filename().string() + ", starting with defaults");
}

int Prefs::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  save();
}

void Prefs::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

bool Prefs::save() {
  if (file_.empty()) return true;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  fs::path tmp = file_;
  tmp += ".tmp";
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (out) {
      out << j.dump(2) << '\n';
      out.flush();
      ok = static_cast<bool>(out);
    }
  }
  if (ok) {
    fs::rename(tmp, file_, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    // The old file stays as it was; say so once, not on every write.
    if (!writeFailedLogged_) log_.error("could not save preferences to " + file_.string());
    writeFailedLogged_ = true;
    return false;
  }
  writeFailedLogged_ = false;
#ifdef __EMSCRIPTEN__
  // The page keeps /data in browser storage; hand the new file over now, not when the tab closes.
  EM_ASM({ if (Module.persistData) Module.persistData(); });
#endif
  return true;
}

}  // namespace eng
