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
  const std::string icon = std::string(m[1]).substr(0, std::string(m[1]).find('?'));  // less its version
  EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "web" / icon)) << icon;
  // web/finish.py lays the page's own files next to it.
  const std::string finish = test::readText(kSource / "web" / "finish.py");
  EXPECT_NE(finish.find("'" + icon + "'"), std::string::npos) << icon << " is not laid out with the page";
}

}  // namespace
