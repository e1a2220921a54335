#pragma once

// The one place where the program finds each operating-system service (dialogs, shell,
// clipboard): the real implementation unless a test has installed another.

#include <utility>

namespace platform {

// The implementation of `Interface` installed now, or null for the real one.
template <class Interface>
Interface*& installedService() {
    static Interface* current = nullptr;
    return current;
}

// Installs `replacement` for as long as the guard lives, then puts back what was there before.
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface& replacement)
        : previous_(std::exchange(installedService<Interface>(), &replacement)) {}
    ~ScopedService() { installedService<Interface>() = previous_; }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* previous_;
};

// The installed implementation, or `real` when none is installed.
template <class Interface, class Real>
Interface& currentService() {
    if (Interface* installed = installedService<Interface>())
        return *installed;
    static Real real;
    return real;
}

} // namespace platform
