/*
 * When not root, the callback runs directly; as root, a forked child drops to group and user
 * 65534, runs it, and its result comes back as the exit status.
 */
#include "Unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>

namespace brelune::backup::test {

int runUnprivileged(const std::function<int()>& run) {
  if (geteuid() != 0) return run();
  const pid_t child = fork();
  if (child == 0) {
    const gid_t nogroup = 65534;
    if (setgroups(1, &nogroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
    _exit(run());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace brelune::backup::test
