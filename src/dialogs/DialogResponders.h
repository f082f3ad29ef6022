// Seams that let a test answer the name entry and the folder picker without
// a person. With no responder set, the real dialogs open; with one set, the
// responder is asked instead and its answer goes through the same rules as a
// confirmation typed by the user (cleaning, acceptance, remembering).
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace brelune {

struct AskNameRequest {
  QString caption;
  QString proposal;
  bool mustDiffer = false;
};

struct SelectFolderRequest {
  QString caption;
  QString pathKey;   // the purpose, "CopyMove" for a blank one
  QString folderIn;  // the folder handed in by the caller
  bool allowNewFolder = false;
};

// Returns the text "typed" into the name field, or nothing to abandon.
using AskNameResponder = std::function<std::optional<QString>(const AskNameRequest&)>;
// Returns the folder "selected" in the tree, or nothing to abandon.
using SelectFolderResponder = std::function<std::optional<QString>(const SelectFolderRequest&)>;

// An empty function restores the real dialog.
void setAskNameResponder(AskNameResponder responder);
void setSelectFolderResponder(SelectFolderResponder responder);

const AskNameResponder& askNameResponder();
const SelectFolderResponder& selectFolderResponder();

}  // namespace brelune
