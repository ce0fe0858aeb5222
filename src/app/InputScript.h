#pragma once
// An input script: JSON Lines, one action per line, played in order by one finger. Empty lines and
// lines starting with # are skipped. Every line is checked when the script is read, so a typo far down
// stops the run before it starts; missing objects and time-outs stop it when they happen.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Action.h"
#include "app/Finger.h"

namespace eng {
class Engine;
}

namespace app {

class InputScript {
 public:
  struct Line {
    int number;  // 1-based line in the file
    Action action;
  };

  // Reads the text of a script; `name` is used in messages. On a bad line returns nothing and sets
  // `error` to "NAME:LINE: what is wrong".
  static std::optional<InputScript> parse(std::string_view text, const std::string& name, std::string& error);

  // Before a frame: starts the next action if none is running and, while one is, puts the frame's
  // input into e.input(). Returns true when the script set this frame's input.
  bool beforeFrame(eng::Engine& e, float frameSeconds);
  void afterFrame(eng::Engine& e);

  bool finished() const { return next_ >= lines_.size() && !finger_.busy() && !failed(); }
  bool failed() const { return !error_.empty(); }
  // "NAME:LINE: what went wrong".
  const std::string& error() const { return error_; }
  // Game time when the last action so far ended (0 before any has).
  double lastActionEnd() const { return lastEnd_; }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  void fail(const Line& l, const std::string& what);

  std::string name_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t current_ = kNone;  // index of the running line
  Finger finger_;
  std::string error_;
  double lastEnd_ = 0;
};

}  // namespace app
