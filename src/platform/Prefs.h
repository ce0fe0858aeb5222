#pragma once
// Preferences: key -> int (or a short text, such as a language code), stored as one flat JSON object in <data dir>/prefs.json. Every write goes to
// a new temporary file of its own (created exclusively, never through a link planted in the folder)
// that is then renamed over the old one, so a crash never leaves half a file. A file that cannot be
// read (a pipe, a huge file, bad JSON, a key given twice) is kept aside as prefs.json.bad-<time>,
// logged, and defaults are used.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Log;

class Prefs {
 public:
  explicit Prefs(Log& log) : log_(log) {}

  // Reads <dir>/prefs.json; with an empty dir the store lives in memory only.
  void open(const std::filesystem::path& dir);
  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  // A key holds an int or a text; setting one kind drops the other.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  const std::map<std::string, int, std::less<>>& all() const { return values_; }
  const std::map<std::string, std::string, std::less<>>& allStrings() const { return strings_; }
  // The longest text a value may hold, in bytes: a longer one is damage.
  static constexpr std::size_t kMaxString = 256;
  // Writes now (setInt already does); returns false if the write failed.
  bool save();
  const std::filesystem::path& file() const { return file_; }
  // Called with the logged line when a save fails after the last one worked (once, not per write).
  std::function<void(const std::string&)> onSaveFailed;
  // The suffix of the next temporary file's name (".tmp-<pid>-<count>-<random>"); a name that is
  // taken already (a file, a planted link) is passed over for the next.
  std::function<std::string()> temporaryName = &Prefs::freshTemporaryName;
  static std::string freshTemporaryName();

  // The per-user data folder: $XDG_DATA_HOME/tiny-repair-shop, else ~/.local/share/tiny-repair-shop.
  static std::filesystem::path defaultDataDir();

 private:
  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> strings_;
  bool writeFailedLogged_ = false;
};

}  // namespace eng
