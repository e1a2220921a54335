#pragma once

// The fake server's automation objects, made on demand over its data; shared by the units that
// implement them.

#include "FakePowerPoint.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fakes::detail {

using ServerRef = std::shared_ptr<FakeServer>;
using PresentationData = std::shared_ptr<FakePresentation>;
using SlideData = std::shared_ptr<FakeSlide>;
using ShapeData = std::shared_ptr<FakeShape>;

PowerPoint::ApplicationRef makeApplication(ServerRef server);
PowerPoint::PresentationRef makePresentation(ServerRef server, PresentationData presentation);
PowerPoint::SlidesRef makeSlides(ServerRef server, PresentationData presentation);
PowerPoint::SlideRef makeSlide(ServerRef server, PresentationData presentation, SlideData slide);
PowerPoint::ShapeRef makeShape(ServerRef server, ShapeData shape);

// What every fake object shares: the server it belongs to, whose log records its calls.
class FakeObject {
protected:
    explicit FakeObject(ServerRef server) : server_(std::move(server)) {}
    void record(std::string call) const { server_->log.record(std::move(call)); }

    ServerRef server_;
};

// How arguments appear in the call log: names quoted, numbers bare.
std::string quoted(std::u16string_view text);
std::string describe(const automation::OleVariant& value);
std::string describe(float value);

// The 0-based position that `index` picks, as a 1-based position or by name; raises like a
// server when nothing matches. `member` names the lookup in the error ("Slides.Item").
std::size_t pickPosition(std::size_t count,
                         const std::function<std::u16string_view(std::size_t)>& nameAt,
                         const automation::OleVariant& index, std::string_view member);

template <class Item>
std::u16string_view nameOf(const std::shared_ptr<Item>& item) {
    return item->name;
}
inline std::u16string_view nameOf(const FakeCommandBar& bar) {
    return bar.name;
}

template <class Item>
const Item& pick(const std::vector<Item>& items, const automation::OleVariant& index,
                 std::string_view member) {
    const auto nameAt = [&items](std::size_t i) { return nameOf(items[i]); };
    return items[pickPosition(items.size(), nameAt, index, member)];
}

} // namespace fakes::detail
