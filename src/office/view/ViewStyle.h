#pragma once

// The colours and measures the document views share, so that the slide list, the sorter, the
// slide and its selection look of one piece.

#include <QColor>

namespace office::view::style {

// The grey work area around slides.
inline const QColor kWorkArea{0xe9, 0xeb, 0xee};
// The panel behind the slide list.
inline const QColor kPanel{0xf6, 0xf7, 0xf9};
// Selected slides, selected shapes and their handles.
inline const QColor kAccent{0x2b, 0x6c, 0xd4};
// The thin frame of a slide that is not selected.
inline const QColor kSlideFrame{0xc4, 0xc9, 0xd0};
// Slide numbers and quiet text.
inline const QColor kQuietText{0x5f, 0x66, 0x70};

// The margin between a slide and the edge of the area it is fitted into, in pixels.
inline constexpr int kSlideMargin = 24;
// The side of a selection handle, in pixels.
inline constexpr int kHandleSize = 8;

} // namespace office::view::style
