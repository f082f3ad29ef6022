// A second process for the single-instance tests: one copy of the program on
// a data folder, driven through its standard input and output.
//   claim <folder>  claims as a window, prints the outcome and ends;
//   lock <folder>   takes the lock as a command-line run, prints "locked" or
//                   "held" and ends;
//   hold <folder>   claims as a window and prints the outcome; when first,
//                   stays busy (no events) until a line arrives on its input,
//                   then serves its channel and ends after printing
//                   "activated" for the first request.
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

using brelune::platform::SingleInstance;

namespace {

const char* outcomeName(SingleInstance::Claim claim) {
  switch (claim) {
    case SingleInstance::Claim::First: return "first";
    case SingleInstance::Claim::AskedRunningCopy: return "asked";
    case SingleInstance::Claim::HeldWithoutWindow: return "held";
    case SingleInstance::Claim::NoLockFile: return "nolock";
  }
  return "?";
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  QCoreApplication app(argc, argv);
  SingleInstance instance(QString::fromLocal8Bit(argv[2]));
  if (std::strcmp(argv[1], "lock") == 0) {
    say(instance.tryLock() ? "locked" : "held");
    return 0;
  }
  const SingleInstance::Claim claim = instance.claim();
  say(outcomeName(claim));
  if (std::strcmp(argv[1], "hold") != 0 || claim != SingleInstance::Claim::First) return 0;
  QObject::connect(&instance, &SingleInstance::activationRequested, &app, [&app] {
    say("activated");
    app.quit();
  });
  std::string line;
  std::getline(std::cin, line);  // busy: nothing of the event loop runs meanwhile
  return app.exec();
}
