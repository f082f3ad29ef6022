// The option files hold dates in the user's format: these tests run with
// French regional settings (day/month/year), set before anything reads them.
#include <cstdlib>

namespace {
const bool kFrenchLocale = (setenv("LC_ALL", "fr_FR.UTF-8", 1), setenv("LANG", "fr_FR.UTF-8", 1), true);
}  // namespace
