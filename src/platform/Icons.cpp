/*
 * Renders the SVG icons compiled into the program into QIcons, each holding pixmaps at the listed
 * sizes. Tree icons are drawn once and cached; command and application icons are drawn again on
 * every call.
 */
#include "platform/Icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <initializer_list>

// The resources of a static library are registered only when something refers to them.
static void registerIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace platform {

namespace {

// The SVG drawn at size x size, without relying on an icon-engine plugin being installed.
QPixmap render(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must be ended before the image is converted, so that the painting is finished.
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon iconFromResource(const QString& path, std::initializer_list<int> sizes) {
    registerIconResources();
    QSvgRenderer renderer(path);
    // An SVG that is missing or does not parse gives a null icon instead of an empty, transparent
    // one.
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(render(renderer, size));
    return icon;
}

QList<QIcon> loadTreeIcons() {
    QList<QIcon> icons;
    for (int index = 0; index < TreeIconCount; ++index)
        icons.append(iconFromResource(QString(":/icons/tree/%1.svg").arg(index),
                                      {TreeIconSize, 2 * TreeIconSize}));
    return icons;
}

} // namespace

const QList<QIcon>& treeIcons() {
    // A function-local static is built on the first call, so the resources are read only after a
    // QGuiApplication exists.
    static const QList<QIcon> icons = loadTreeIcons();
    return icons;
}

QIcon treeIcon(int index) {
    if (index < 0 || index >= TreeIconCount)
        return {};
    return treeIcons()[index];
}

QIcon commandIcon(int index) {
    if (index < 0 || index >= CommandIconCount)
        return {};
    return iconFromResource(QString(":/icons/command/%1.svg").arg(index),
                            {CommandIconSize, 24, 2 * CommandIconSize});
}

QIcon applicationIcon() {
    return iconFromResource(":/icons/dovudor.svg", {16, 24, 32, 48, 64, 128, 256});
}

} // namespace platform
