// The host name from uname(2) via gethostname.
#include "platform/HostName.h"

#include <unistd.h>

namespace brelune::platform {

QString hostName() {
  char buffer[256] = {};
  if (gethostname(buffer, sizeof buffer - 1) != 0) return QString();
  QString name = QString::fromUtf8(buffer);
  // A fully qualified name: the machine's own name is its first label.
  const qsizetype dot = name.indexOf(u'.');
  if (dot > 0) name.truncate(dot);
  return name;
}

}  // namespace brelune::platform
