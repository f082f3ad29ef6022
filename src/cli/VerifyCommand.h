// brelune --verify NAME: the newest of the option's own backups read back
// (archives against their CRC-32, copies against their source files), each
// file that is not as expected printed with its kind.
#pragma once

#include <QString>

#include <cstdio>

namespace brelune::cli {

// 0 when nothing is damaged, 1 when something is, 2 when there is nothing
// to verify (unknown option, no backup, an unreadable archive, the lock
// held).
int verifyOption(const QString& name, std::FILE* out, std::FILE* err);

}  // namespace brelune::cli
