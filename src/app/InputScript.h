#pragma once
// An input script: JSON Lines, one action per line, played in order by one finger. Empty lines and
// lines starting with # are skipped. Every line is checked when the script is read, so a typo far down
// stops the run before it starts; missing objects and time-outs stop it when they happen.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Action.h"
#include "app/Finger.h"
#include "app/RandomPlay.h"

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
  // A script that makes up its lines as it plays: `count` actions of the random finger from `seed`.
  // Each is written to `record` (when given) as it starts, after a comment saying what it aims at, so
  // that the file replays the run; line numbers in messages are lines of that file, which starts with
  // `header` as comment lines.
  static InputScript random(std::uint64_t seed, long count, std::ostream* record, const std::string& name,
                            const std::vector<std::string>& header = {});

  // Before a frame: starts the next action if none is running and, while one is, puts the frame's
  // input into e.input(). Returns true when the script set this frame's input.
  bool beforeFrame(eng::Engine& e, float frameSeconds);
  // After a frame: ends the running action when it is over. Random play also fails when the game
  // logged an error during the frame: an error is a fault a random finger has found.
  void afterFrame(eng::Engine& e);

  bool finished() const { return next_ >= lines_.size() && !moreToMake() && !finger_.busy() && !failed(); }
  bool failed() const { return !error_.empty(); }
  // "NAME:LINE: what went wrong".
  const std::string& error() const { return error_; }
  // Game time when the last action so far ended (0 before any has).
  double lastActionEnd() const { return lastEnd_; }
  const std::vector<Line>& lines() const { return lines_; }
  // Actions begun so far: the script's own lines, or what the random finger has played.
  long actionsPlayed() const { return static_cast<long>(next_); }

 private:
  void fail(const Line& l, const std::string& what);
  bool moreToMake() const { return random_ && made_ < toMake_; }
  // Appends the random finger's next action; false when there is none to make.
  bool makeLine(eng::Engine& e);

  std::string name_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t current_ = kNone;  // index of the running line
  Finger finger_;
  std::string error_;
  double lastEnd_ = 0;
  std::unique_ptr<RandomPlay> random_;
  long toMake_ = 0, made_ = 0;
  std::ostream* record_ = nullptr;
  int recordLine_ = 0;
  std::size_t logSeen_ = 0;  // log lines already looked at for errors (random play)
};

}  // namespace app
