#pragma once

// Saves a painter's state and restores it on leaving the scope, also when drawing a shape
// throws, so that the next shape starts from the state it should.

#include <QPainter>

namespace office::render {

class PainterState {
public:
    explicit PainterState(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterState() { painter_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& painter_;
};

} // namespace office::render
