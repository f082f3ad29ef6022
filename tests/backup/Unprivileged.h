// Runs part of a test as the user nobody, so that a file without read
// permission really cannot be read when the tests run as root.
#pragma once

#include <functional>

namespace brelune::backup::test {

// Returns what run returns. As root, run happens in a child process that has
// become nobody and its result comes back as the exit status (0 to 255); -1
// when that child did not exit normally, 200 when it could not drop its
// privileges.
int runUnprivileged(const std::function<int()>& run);

}  // namespace brelune::backup::test
