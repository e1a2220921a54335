#pragma once

// The error of the presentation document layer: the message names the file, part or shape and
// what is wrong with it, in words a user can act on.

#include <stdexcept>

namespace office {

class PresentationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace office
