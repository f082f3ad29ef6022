// main() of every GoogleTest executable: the sandbox first, then the tests.
#include "Sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  brelune::test::enterSandbox();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
