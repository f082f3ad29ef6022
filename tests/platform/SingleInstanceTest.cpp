// The single-instance channel, with the second copy played by a thread (its
// calls block while this thread's event loop answers as the first copy).
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace brelune::platform {
namespace {

class SingleInstanceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) s_app = std::make_unique<QCoreApplication>(s_argc, s_argv);
  }
  // Before static destruction: Qt's own globals are gone by then.
  static void TearDownTestSuite() { s_app.reset(); }

 private:
  static inline int s_argc = 1;
  static inline char s_name[] = "test_platform";
  static inline char* s_argv[] = {s_name, nullptr};
  static inline std::unique_ptr<QCoreApplication> s_app;
};

// Runs claim() of a new SingleInstance in another thread while this thread
// keeps its event loop turning; returns what claim() returned.
bool claimFromOtherThread(const QString& appName) {
  bool claimed = true;
  QThread* thread = QThread::create([&] {
    SingleInstance second(appName);
    claimed = second.claim();
  });
  QEventLoop loop;
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  thread->start();
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  thread->wait();
  delete thread;
  return claimed;
}

TEST_F(SingleInstanceTest, SecondCopyAsksTheFirstAndEnds) {
  SingleInstance first(QStringLiteral("BreluneTestA"));
  EXPECT_TRUE(first.serverName().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
  int activations = 0;
  QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
  ASSERT_TRUE(first.claim());
  EXPECT_FALSE(claimFromOtherThread(QStringLiteral("BreluneTestA")));
  EXPECT_EQ(activations, 1);
  // Another application name is another channel.
  EXPECT_TRUE(claimFromOtherThread(QStringLiteral("BreluneTestB")));
}

TEST_F(SingleInstanceTest, LeftoverSocketFileIsTakenOver) {
  SingleInstance probe(QStringLiteral("BreluneTestC"));
  QFile leftover(probe.serverName());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  SingleInstance first(QStringLiteral("BreluneTestC"));
  EXPECT_TRUE(first.claim());
  EXPECT_FALSE(claimFromOtherThread(QStringLiteral("BreluneTestC")));
}

}  // namespace
}  // namespace brelune::platform
