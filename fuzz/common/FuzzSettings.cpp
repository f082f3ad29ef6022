// Fuzz target: any bytes as the settings file. Reading must not fail in any
// way but "absent"; a write must succeed and read back exactly.
#include "platform/CodePages.h"
#include "platform/IniStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

// Made once per process and named by its process id, so parallel fuzzing processes never share a
// settings file.
const QString& settingsFile() {
  static const QString file = QDir::tempPath() + QStringLiteral("/fuzz-settings-") +
                              QString::number(QCoreApplication::applicationPid()) +
                              QStringLiteral(".ini");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brelune::platform;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The raw bytes go through the text decoder on their own too, not only through the settings
  // reader.
  decodeDataText(bytes);
  {
    QFile file(settingsFile());
    // Failing to write the scratch file aborts, which the fuzzer reports as a finding.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes.data(), bytes.size());
  }
  // Results are ignored: the reads only have to return.
  readIniValue(settingsFile(), QStringLiteral("GENERAL"), QStringLiteral("MAINLANG"));
  readIniValue(settingsFile(), QStringLiteral("Paths"), QStringLiteral("SovEdest"));
  if (!writeIniValue(settingsFile(), QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"),
                     QStringLiteral("0x10")))
    std::abort();
  // Read back with section and key in other letter cases than written, so the round trip also
  // requires a case-insensitive lookup.
  const auto back = readIniValue(settingsFile(), QStringLiteral("config"),
                                 QStringLiteral("LanceSauvegarde"));
  if (!back || *back != QStringLiteral("0x10")) std::abort();
  // Removed so no scratch file outlives the input.
  QFile::remove(settingsFile());
  return 0;
}
