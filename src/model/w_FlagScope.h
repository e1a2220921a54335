#pragma once

// Marks that something runs for as long as it runs, whichever way it ends: the guard of work
// that lets the event loop handle messages and must not start again inside itself.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};
