/*
 * Plays a list of actions through one finger; the list is either parsed whole from text or grown
 * one line at a time by a random source. Before a frame, lines are started until one needs frames,
 * and the finger then sets the input; after the frame, the finger says whether that line is over.
 * current_ carries the running line from one call to the other, so the two must alternate around
 * each engine frame. The first failure fills error_, and from then on no line is started.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <ostream>

#include "platform/Engine.h"

namespace app {

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& name, std::string& error) {
  InputScript s;
  s.name_ = name;
  int number = 0;
  while (!text.empty()) {
    // A last line without a newline gives npos: the line takes all that is left and the text
    // becomes empty, which ends the loop.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so that messages give the line of the
    // file.
    ++number;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::string why;
    auto action = parseAction(line, why);
    if (!action) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    s.lines_.push_back({number, *action});
  }
  return s;
}

InputScript InputScript::random(std::uint64_t seed, long count, std::ostream* record, const std::string& name,
                                const std::vector<std::string>& header) {
  InputScript s;
  s.name_ = name;
  s.random_ = std::make_unique<RandomPlay>(seed);
  s.toMake_ = count;
  s.record_ = record;
  if (record) {
    for (const auto& h : header) *record << "# " << h << '\n';
    record->flush();
    s.recordLine_ = static_cast<int>(header.size());
  }
  return s;
}

bool InputScript::makeLine(eng::Engine& e) {
  if (!moreToMake()) return false;
  ++made_;
  RandomPlay::Pick p = random_->next(e);
  if (record_) {
    *record_ << "# " << p.about << '\n' << formatAction(p.action) << '\n';
    record_->flush();  // a crash in the coming frames still leaves the script that led to it
    recordLine_ += 2;
  } else {
    recordLine_ += 1;
  }
  lines_.push_back({recordLine_, p.action});
  return true;
}

void InputScript::fail(const Line& l, const std::string& what) {
  error_ = name_ + ":" + std::to_string(l.number) + ": " + what;
  current_ = kNone;
}

bool InputScript::beforeFrame(eng::Engine& e, float frameSeconds) {
  if (failed()) return false;
  // Actions that need no frame (a wait of 0, a scene already reached) end on the spot.
  while (current_ == kNone && (next_ < lines_.size() || makeLine(e))) {
    const Line& l = lines_[next_++];
    std::string why;
    switch (finger_.start(l.action, e, why)) {
      case Finger::Status::Failed:
        fail(l, why);
        return false;
      case Finger::Status::Done:
        lastEnd_ = e.time().unscaledTime;
        break;
      case Finger::Status::Running:
        current_ = next_ - 1;
        break;
    }
  }
  if (current_ == kNone) return false;
  finger_.beforeFrame(e, frameSeconds);
  return true;
}

void InputScript::afterFrame(eng::Engine& e) {
  if (current_ == kNone) return;
  // Looked at before the finger's own result, so a logged error is what gets reported even if the
  // action also ended or timed out in this frame.
  if (random_) {
    const auto& log = e.log().lines();
    for (std::size_t i = std::min(logSeen_, log.size()); i < log.size(); ++i)
      if (log[i].level == eng::LogLevel::Error) {
        logSeen_ = log.size();
        fail(lines_[current_], "the game logged an error: " + log[i].text);
        return;
      }
    logSeen_ = log.size();
  }
  std::string why;
  switch (finger_.afterFrame(e, why)) {
    case Finger::Status::Failed:
      fail(lines_[current_], why);
      break;
    case Finger::Status::Done:
      current_ = kNone;
      lastEnd_ = e.time().unscaledTime;
      break;
    case Finger::Status::Running:
      break;
  }
}

}  // namespace app
