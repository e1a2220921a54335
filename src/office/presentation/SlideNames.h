#pragma once

// Names of slides: what the file says (p:cSld/@name) or, for slides it leaves unnamed, "SlideN"
// for the slide's 1-based position, N counted up until no other slide bears the name.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace office {

std::string generatedSlideName(std::size_t position,
                               const std::function<bool(std::string_view)>& isTaken);

} // namespace office
