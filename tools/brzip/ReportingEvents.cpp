// Event reporting for brzip.
#include "ReportingEvents.h"

#include <iostream>

namespace brelune::brzip {

using namespace zip;

namespace {

// Gives the short text printed after the entry name for each skip reason. A value outside the
// listed cases falls through to "skipped".
const char* reasonText(TSkipReason reason) {
  switch (reason) {
    case TSkipReason::srBadPassword: return "encrypted, no password";
    case TSkipReason::srNoOverwrite: return "existing file kept";
    case TSkipReason::srFileOpenError: return "cannot open";
    case TSkipReason::srReadError: return "cannot read";
    case TSkipReason::srCreateError: return "cannot create the file";
    case TSkipReason::srWriteError: return "cannot write";
    case TSkipReason::srUnsafePath: return "path leaves the destination folder";
    case TSkipReason::srNotAFile: return "not a regular file at the target path";
    case TSkipReason::srArchiveItself: return "the target is the archive being read";
    case TSkipReason::srLinkOutside: return "folder link leads out of the destination folder";
  }
  return "skipped";
}

}  // namespace

// Every message goes to standard error with the "brzip: " prefix.
void reportError(const std::string& text) { std::cerr << "brzip: " << text << '\n'; }

// The handlers capture this, so this object must outlive any UnZip call that can fire them. Skips
// and CRC errors both add to m_failures, which the commands read through failures().
ReportingEvents::ReportingEvents(TUnZipper& unzipper) : m_unzipper(unzipper) {
  m_unzipper.OnSkippingFile = [this](TUnZipper*, TSkipReason reason, const std::string& name, int,
                                     bool&) {
    ++m_failures;
    reportError("skipped " + name + ": " + reasonText(reason));
  };
  // The entry is named through the sender's Entry(index); the two CRC values passed in are not
  // used.
  m_unzipper.OnBadCRC = [this](TUnZipper* sender, uint32_t, uint32_t, int index) {
    ++m_failures;
    reportError("CRC error, not extracted: " + sender->Entry(index).FullName());
  };
  // Each message is printed as caption and text and answered with false.
  m_unzipper.ShowMessage = [](const ZipMessage& message) {
    reportError(message.caption + ": " + message.text);
    return false;
  };
}

}  // namespace brelune::brzip
