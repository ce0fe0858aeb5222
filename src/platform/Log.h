#pragma once
// The debug log: every line the game writes, kept in order so that tests and reports can read it.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line is exactly `text`.
  bool contains(std::string_view text) const;
  // Number of lines exactly equal to `text`.
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

  // --verbose: echo every line to stderr as it is written.
  bool echo = false;

 private:
  std::vector<LogLine> lines_;
};

}  // namespace eng
