// make_icons EMBLEM OUT_DIR: the desktop icons made from the service's emblem,
// in the layout of the hicolor icon theme:
//   OUT_DIR/<N>x<N>/apps/zelvars.png for N in 16 24 32 48 64 128 256,
//   OUT_DIR/scalable/apps/zelvars.svg.
// The emblem is a 64-pixel picture; the SVG holds it as an embedded 256-pixel
// PNG, so a desktop that prefers the scalable icon shows the same picture.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons EMBLEM OUT_DIR\n");
        return 2;
    }
    // For the image format plug-ins (JPEG); no screen is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const QImage emblem(QString::fromLocal8Bit(argv[1]));
    if (emblem.isNull()) {
        std::fprintf(stderr, "make_icons: cannot read the emblem %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QImage square = emblem.convertToFormat(QImage::Format_ARGB32);
    QByteArray largest;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        QDir().mkpath(folder);
        const QImage icon = square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!icon.save(folder + "/zelvars.png", "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s/zelvars.png\n", qPrintable(folder));
            return 1;
        }
        if (size == 256) {
            QBuffer buffer(&largest);
            buffer.open(QIODevice::WriteOnly);
            icon.save(&buffer, "PNG");
        }
    }
    QDir().mkpath(out + "/scalable/apps");
    QFile svg(out + "/scalable/apps/zelvars.svg");
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    svg.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "<title>Zelvars</title>\n"
        "<image width=\"256\" height=\"256\" xlink:href=\"data:image/png;base64,");
    svg.write(largest.toBase64());
    svg.write("\"/>\n</svg>\n");
    return svg.error() == QFile::NoError ? 0 : 1;
}
