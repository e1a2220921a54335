#pragma once

// How the presentation server fails: every automation member raises automation::EOleException
// with a message that names the member and what went wrong. The server's own state (sessions,
// windows, the slide show) raises SessionError, and the document layer its own errors; the
// automation members turn both into automation errors.

#include "automation/EOleException.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace office::server {

// A request the server's state cannot meet: a shape that was deleted, a view that shows no
// slide, a slide show that is not running.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises the automation error "`member`: `message`".
[[noreturn]] void raiseIn(std::string_view member, const std::string& message);

// Runs `body` as the automation member `member`: automation errors pass unchanged, every other
// error becomes an automation error naming the member. Running out of memory stays what it is.
template <class Body>
auto guarded(std::string_view member, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const automation::EOleException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        raiseIn(member, error.what());
    }
}

} // namespace office::server
