#pragma once

// The program's own icons, drawn as SVG and compiled into it: the pictures of the navigator's
// trees, the commands of the main window and the application itself. They are drawn into pixmaps,
// so a QGuiApplication must be running.

#include <QIcon>
#include <QList>

namespace platform {

inline constexpr int TreeIconCount = 17;
inline constexpr int TreeIconSize = 24;
inline constexpr int CommandIconCount = 10;
inline constexpr int CommandIconSize = 16;

// The tree pictures in index order, each drawn at TreeIconSize and twice that:
// 0 presentation document, 1 slide with title and text lines, 2 speech bubble, 3 pie chart,
// 4 film strip (media), 5 loudspeaker (sound), 6 table grid, 7 picture page with a brush,
// 8 diagram, 9 dotted frame with lines, 10 boxed capital A, 11 bracketed cluster, 12 diagonal
// line, 13 worksheet, 14 open frame, 15 freeform outline, 16 three people.
const QList<QIcon>& treeIcons();
// One of treeIcons(); a null icon outside 0 to TreeIconCount - 1.
QIcon treeIcon(int index);

// The command pictures, drawn at CommandIconSize, 24 and 32: 0 open folder, 1 floppy disk,
// 2 gear wheel, 3 information, 4 help, 5 door with an arrow, 6 plain (not used by a command),
// 7 landscape picture, 8 spreadsheet, 9 paint brush. A null icon outside 0 to 9.
QIcon commandIcon(int index);

// The application's icon, drawn at every common size from 16 to 256.
QIcon applicationIcon();

} // namespace platform
