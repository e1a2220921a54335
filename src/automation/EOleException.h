#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace automation {

// A failed automation call. The message is the server's own text (UTF-8); `errorCode` is the
// server's status code when it gave one.
class EOleException : public std::runtime_error {
public:
    static constexpr int32_t kDispatchException = static_cast<int32_t>(0x80020009);

    explicit EOleException(const std::string& message, int32_t errorCode = kDispatchException,
                           std::string source = {})
        : std::runtime_error(message), errorCode_(errorCode), source_(std::move(source)) {}

    int32_t errorCode() const { return errorCode_; }
    const std::string& source() const { return source_; }

private:
    int32_t errorCode_;
    std::string source_;
};

} // namespace automation
