/*
 * Keeps the fake server's call log and the failures armed on it. record appends each call and
 * then, for each armed failure whose member matches, advances that failure's count and raises when
 * it is due. callsTo and count filter the log by the same member match.
 */
#include "CallLog.h"

#include "automation/EOleException.h"

#include <algorithm>

namespace fakes {

namespace {

bool callMatches(std::string_view call, std::string_view member) {
    if (!call.starts_with(member))
        return false;
    // The member must be the whole call or be followed by '(' for arguments or ' ' for an
    // assignment, so "Presentation.Save" matches "Presentation.Save" but not "Presentation.Saved".
    return call.size() == member.size() || call[member.size()] == '(' || call[member.size()] == ' ';
}

} // namespace

void CallLog::record(std::string call) {
    // The call is logged before any failure is raised, so a call that fails still shows in the
    // log.
    calls_.push_back(call);
    for (Failure& failure : failures_) {
        if (!callMatches(call, failure.member))
            continue;
        ++failure.seen;
        // seen counts each matching call since arming; with occurrence 3, only the third matching
        // call raises, and with 0 every one does.
        if (failure.occurrence == 0 || failure.occurrence == failure.seen)
            throw automation::EOleException(failure.message);
    }
}

void CallLog::failOn(std::string member, std::string message, int occurrence) {
    failures_.push_back({std::move(member), std::move(message), occurrence});
}

std::vector<std::string> CallLog::callsTo(std::string_view member) const {
    std::vector<std::string> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [member](const std::string& call) { return callMatches(call, member); });
    return result;
}

int CallLog::count(std::string_view member) const {
    return static_cast<int>(callsTo(member).size());
}

} // namespace fakes
