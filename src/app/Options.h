#pragma once
// The command line of the game executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  int scene = 0;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::filesystem::path inputScript;
  std::filesystem::path report;
  std::filesystem::path dataDir;
  std::filesystem::path assets;
  bool offline = false;
  bool verbose = false;
  std::filesystem::path screenshot;
  double screenshotAt = 2;
  std::string ads = "fill";
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
