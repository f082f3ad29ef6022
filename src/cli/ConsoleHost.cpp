/*
 * Serves a backup's host calls on a console. SIGINT and SIGTERM set a flag that progressRunning
 * reports as a stop request. The progress line is throttled by time and rewritten in place with a
 * carriage return. Errors are kept for the caller to print.
 */
#include "ConsoleHost.h"

#include "RunChecks.h"

#include <QDateTime>

#include <atomic>
#include <csignal>

namespace brelune::cli {
namespace {

// Atomic, because the signal handler sets it while the run reads it.
std::atomic<bool> g_stopAsked{false};

extern "C" void askStop(int) { g_stopAsked = true; }

}  // namespace

ConsoleHost::ConsoleHost(TOptionTable& options, std::FILE* progressOut)
    : m_options(options), m_progressOut(progressOut) {
  g_stopAsked = false;
  std::signal(SIGINT, askStop);
  std::signal(SIGTERM, askStop);
}

ConsoleHost::~ConsoleHost() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

void ConsoleHost::setPercent(int percent) {
  if (!m_progressOut) return;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // At most one line per second, except 100 %, which always shows; for example 45 % arriving 400
  // ms after the last line is dropped.
  if (m_lastLineMs >= 0 && now - m_lastLineMs < 1000 && percent < 100) return;
  m_lastLineMs = now;
  std::fprintf(m_progressOut, "\r%3d %%  %s  / %s ", percent, qPrintable(m_elapsed),
               qPrintable(m_estimate));
  std::fflush(m_progressOut);
  m_lineShown = true;
}

void ConsoleHost::closeBox(int) {
  // The line break is written only after a progress line, so a run with no progress output prints
  // no empty line.
  if (!m_lineShown) return;
  std::fputc('\n', m_progressOut);
  m_lineShown = false;
}

bool ConsoleHost::progressRunning() { return !g_stopAsked; }

void ConsoleHost::showError(const QString& text) { m_error = text; }

void ConsoleHost::recordRun(const QDateTime& end, qint64 durationMs) {
  backup::recordRunInList(m_options, end, durationMs);
}

}  // namespace brelune::cli
