/*
 * Checks that an object created in an engine is found by name.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Engine, CreatesAndFindsObjects) {
  eng::Engine e({});
  auto& a = e.createObject("a");
  EXPECT_EQ(e.find("a"), &a);
}
