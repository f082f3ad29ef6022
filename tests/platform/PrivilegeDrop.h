// Running a piece of a test as another user or in a private mount namespace:
// tests run as root in CI, where nothing is refused, so checks that need an
// ordinary user start a child process under the user nobody; checks that need
// a second file system mount one where only the child sees it.
#pragma once

#include <QString>
#include <QStringList>

namespace brelune::test {

// The uid and gid of the user nobody.
constexpr int kNobodyId = 65534;

// True when setpriv can drop privileges here (we are root and it exists).
bool canRunAsNobody();
// The argument list that runs `program arguments` as nobody through setpriv.
QStringList asNobody(const QString& program, const QStringList& arguments);
// Re-runs this test binary as nobody with only `testName` selected and
// BRELUNE_TEST_AS_NOBODY=1 in its environment; returns the exit code
// (-1 when it did not start or crashed). Its output is written to stderr.
int rerunTestAsNobody(const QString& testName);
// True inside such a child.
bool isNobodyChild();

// True when this process may mount in a private mount namespace (root, with
// unshare installed and allowed).
bool canUseMountNamespace();
// Re-runs this test binary inside a private mount namespace (unshare -m)
// with only `testName` selected and BRELUNE_TEST_IN_MOUNT_NAMESPACE=1;
// returns its exit code (-1 when it did not start or crashed). Mounts made
// by the child vanish with it.
int rerunTestInMountNamespace(const QString& testName);
bool isMountNamespaceChild();

}  // namespace brelune::test
