#pragma once
// A fresh directory under the system's temp folder, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace test {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "repairshop-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

// Writes `text` to `file`, creating its folder; fails the test if it cannot.
void writeText(const std::filesystem::path& file, const std::string& text);
// The whole file, or "" when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace test
