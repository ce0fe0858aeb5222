#include "app/Options.h"

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  (void)args;
  (void)error;
  return o;
}

std::string usage() { return "usage: repairshop"; }
