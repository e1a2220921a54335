/*
 * Raises an automation error whose text is the member name, a colon, and the message.
 */
#include "office/server/ServerErrors.h"

namespace office::server {

void raiseIn(std::string_view member, const std::string& message) {
    throw automation::EOleException(std::string(member) + ": " + message);
}

} // namespace office::server
