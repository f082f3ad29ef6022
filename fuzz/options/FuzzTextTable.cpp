// Fuzz target: any bytes as the option list's text table. Loading never
// fails on content; what it loaded, written out and loaded again, gives the
// same rows and the same text (the file is stable after one save).
#include "OptionTable.h"
#include "TextTable.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brelune;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TOptionTable first;
  first.Memd_SBeforeOpen();
  LoadTableFromBytes(first, bytes);
  const QByteArray saved = TableToText(first);

  TOptionTable second;
  second.Memd_SBeforeOpen();
  const TextTableLoad again = LoadTableFromBytes(second, saved);
  if (!again.read || second.recordCount() != first.recordCount()) std::abort();
  if (again.unconvertedPieces != 0 || again.surplusPieces != 0) std::abort();
  if (TableToText(second) != saved) std::abort();
  return 0;
}
