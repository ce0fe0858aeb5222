// libFuzzer target: input scripts. Any text is read or refused with "NAME:LINE: why"; every action
// read is written back by formatAction as a line that reads as the same action.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Action.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = app::InputScript::parse(text, "fuzz.jsonl", error);
  if (!script) {
    if (error.rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const auto& line : script->lines()) {
    const app::Action& a = line.action;
    if (!(a.seconds >= 0 && a.seconds <= app::Action::kMaxSeconds)) __builtin_trap();
    std::string why;
    const auto back = app::parseAction(app::formatAction(a), why);
    if (!back || back->kind != a.kind || back->target.name != a.target.name || back->target.point != a.target.point ||
        back->seconds != a.seconds || back->radius != a.radius || back->scene != a.scene)
      __builtin_trap();
  }
  return 0;
}
