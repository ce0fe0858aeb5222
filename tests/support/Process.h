#pragma once
// Runs a program directly (no shell) and collects its exit code and output.
#include <string>
#include <vector>

namespace test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not be started or did not exit normally
  std::string out;
  std::string err;
};

// `args[0]` is the program; the variables in `unset` are removed from its environment.
ProcessResult runProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset = {});

}  // namespace test
