#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A failure that says more than its message: the error box shows the message
// and, under it, the detail. Both UTF-8.
class TDetailedError : public std::runtime_error {
public:
    TDetailedError(const std::string& message, std::string detail)
        : std::runtime_error(message), detail_(std::move(detail)) {}

    const std::string& detail() const noexcept { return detail_; }

private:
    std::string detail_;
};
