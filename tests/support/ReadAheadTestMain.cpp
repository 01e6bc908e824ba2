// GoogleTest's main, taking the read-ahead switch first.
#include <gtest/gtest.h>

#include "ReadAheadSwitch.h"

int main(int argc, char** argv) {
  TakeReadAheadSwitch(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
