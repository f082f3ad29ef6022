// iconpaint FOLDER SIZE...: writes FOLDER/<SIZE>x<SIZE>/apps/brelune.png for
// each size, the still icon of the program (the layout of an icon theme such
// as /usr/share/icons/hicolor/). Runs without a display.
#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: iconpaint FOLDER SIZE...\n", stderr);
    return 2;
  }
  // The font of the letter needs an application object; no window is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
      std::fprintf(stderr, "iconpaint: not a size: %s\n", argv[i]);
      return 2;
    }
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = apps + QStringLiteral("/brelune.png");
    if (!QDir().mkpath(apps) || !brelune::AppIconImage(size, 0).save(file, "PNG")) {
      std::fprintf(stderr, "iconpaint: cannot write %s\n", qUtf8Printable(file));
      return 1;
    }
  }
  return 0;
}
