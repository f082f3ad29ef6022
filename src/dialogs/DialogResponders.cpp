/*
 * Keeps one test responder per dialog kind in a function-local static created on first use; the
 * setters replace it, and the getters hand out a reference to it.
 */
#include "DialogResponders.h"

#include <utility>

namespace brelune {

namespace {
AskNameResponder& askNameSlot() {
  static AskNameResponder responder;
  return responder;
}
SelectFolderResponder& selectFolderSlot() {
  static SelectFolderResponder responder;
  return responder;
}
}  // namespace

void setAskNameResponder(AskNameResponder responder) { askNameSlot() = std::move(responder); }
void setSelectFolderResponder(SelectFolderResponder responder) {
  selectFolderSlot() = std::move(responder);
}
const AskNameResponder& askNameResponder() { return askNameSlot(); }
const SelectFolderResponder& selectFolderResponder() { return selectFolderSlot(); }

}  // namespace brelune
