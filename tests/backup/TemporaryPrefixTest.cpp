// Every temporary name the program makes starts with one prefix: the zip
// component (no Qt, no platform layer) keeps its own copy of the text, and
// this checks that the two never drift apart.
#include "TemporaryNames.h"
#include "platform/TemporaryNames.h"

#include <gtest/gtest.h>

namespace brelune {
namespace {

TEST(TemporaryPrefix, ZipComponentAndPlatformAgree) {
  EXPECT_EQ(zip::kTemporaryNamePrefix, platform::kTemporaryPrefix);
}

}  // namespace
}  // namespace brelune
