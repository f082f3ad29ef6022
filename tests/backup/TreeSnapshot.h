// The files below a folder with their contents, for comparing backups.
#pragma once

#include <map>
#include <string>

namespace brelune::backup::test {

// Relative path ("/"-separated) → content of every regular file below root;
// empty when root does not exist.
std::map<std::string, std::string> treeOf(const std::string& root);

// Names of the entries directly inside folder, sorted.
std::string listing(const std::string& folder);

}  // namespace brelune::backup::test
