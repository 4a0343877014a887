#pragma once

#include <stdexcept>
#include <string>

// An error whose message says what failed and whose details say why and what the user can
// do about it; the error box shows the details under the message. Both are UTF-8.
class TDetailedError : public std::runtime_error {
public:
    TDetailedError(const std::string& message, std::string details)
        : std::runtime_error(message), details_(std::move(details)) {}

    const std::string& Details() const noexcept { return details_; }

private:
    std::string details_;
};
