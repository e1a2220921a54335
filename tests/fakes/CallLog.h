#pragma once

// The shared record of every call a fake automation server receives, and the failures armed on
// it. A call is written as its member path, then its arguments in parentheses when it has any:
// "Slides.Count", "Slides.FindBySlideID(256)", "Shape[Title 1].Select(-1)",
// "Shapes.Item(\"Title 1\")" (names quoted, indexes bare), "CommandBar[Menu Bar].Visible = true".

#include <string>
#include <string_view>
#include <vector>

namespace fakes {

class CallLog {
public:
    // Appends `call`, then raises automation::EOleException with the armed text when a failure
    // is armed for it.
    void record(std::string call);

    // Arms a failure for `member`: every call to it (occurrence 0) or only its n-th call, counted
    // from 1 and from now on, raises `message`. `member` names a call exactly, or its member path
    // without arguments ("Slides.FindBySlideID" matches "Slides.FindBySlideID(256)").
    void failOn(std::string member, std::string message, int occurrence = 0);

    const std::vector<std::string>& calls() const { return calls_; }
    // The recorded calls to `member` (matched as by failOn), in order.
    std::vector<std::string> callsTo(std::string_view member) const;
    int count(std::string_view member) const;
    // Forgets the calls recorded so far; armed failures stay armed.
    void clear() { calls_.clear(); }

private:
    struct Failure {
        std::string member;
        std::string message;
        int occurrence;
        int seen = 0;
    };

    std::vector<std::string> calls_;
    std::vector<Failure> failures_;
};

} // namespace fakes
