// The main of the game's test binaries: every test on a table of its own.
#include <gtest/gtest.h>

#include "tests/support/table_per_test.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GiveEveryTestATable();
  return RUN_ALL_TESTS();
}
