// The machine's network name.
#pragma once

#include <QString>

namespace brelune::platform {

// The host name (without domain), or "" when the system cannot tell it.
QString hostName();

}  // namespace brelune::platform
