// libFuzzer target: the preferences file. Any content is read, or kept aside with defaults used; a
// value written afterwards survives reopening.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("repairshop-fuzz-prefs-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::Log log;
  eng::Prefs prefs(log);
  prefs.open(dir);
  const bool keptAside = !std::filesystem::exists(dir / "prefs.json");
  if (keptAside && !(prefs.all().empty() && prefs.allStrings().empty())) __builtin_trap();  // a bad file gives the defaults
  prefs.setInt("FUZZ_CHECK", 7);
  eng::Prefs again(log);
  again.open(dir);
  if (again.getInt("FUZZ_CHECK") != 7 || again.all() != prefs.all() || again.allStrings() != prefs.allStrings()) __builtin_trap();
  return 0;
}
