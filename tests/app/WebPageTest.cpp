// The browser page names its icon, and the icon is a file that the browser build ships next to it: a
// page without one has the browser ask for "/favicon.ico" and get nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace {

const std::filesystem::path kSource = std::filesystem::path(REPAIRSHOP_TEST_DIR).parent_path();

TEST(WebPageTest, TheIconItNamesIsShippedWithThePage) {
  const std::string page = test::readText(kSource / "web" / "index.html");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page, m, std::regex(R"re(<link rel="icon"[^>]* href="([^"]+)")re"))) << "no icon";
  const std::string icon = m[1];
  EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "web" / icon)) << icon;
  const std::string build = test::readText(kSource / "cmake" / "Web.cmake");
  EXPECT_NE(build.find("web/" + icon + " ${CMAKE_BINARY_DIR}/" + icon), std::string::npos)
      << icon << " is not copied into the browser build";
}

}  // namespace
