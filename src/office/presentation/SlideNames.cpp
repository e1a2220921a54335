/*
 * Tries "SlideN" from the given position upward; at position 3 with Slide3 taken, it returns
 * Slide4.
 */
#include "office/presentation/SlideNames.h"

namespace office {

std::string generatedSlideName(std::size_t position,
                               const std::function<bool(std::string_view)>& isTaken) {
    for (std::size_t n = position;; ++n) {
        std::string name = "Slide" + std::to_string(n);
        if (!isTaken(name))
            return name;
    }
}

} // namespace office
