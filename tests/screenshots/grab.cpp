// brelune_grab FILE [X Y WIDTH HEIGHT]: saves the screen of the X display
// (or the given rectangle of it) as a picture, for the screenshot script and
// the scripts that look at the real window: FILE ending in .ppm gives a
// plain PPM that a script reads easily, any other name a PNG.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: brelune_grab FILE [X Y WIDTH HEIGHT]\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 1;
  QPixmap shot = argc == 6 ? screen->grabWindow(0, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]),
                                                atoi(argv[5]))
                           : screen->grabWindow(0);
  const QString file = QString::fromLocal8Bit(argv[1]);
  return shot.save(file, file.endsWith(QStringLiteral(".ppm")) ? "PPM" : "PNG") ? 0 : 1;
}
