#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

// What can go wrong when the library reads, draws or writes a drawing. The messages are the ones
// rurozu-cli prints, without its name in front.

#if defined(_WIN32)
#define RUROZU_API
#else
#define RUROZU_API __attribute__((visibility("default")))
#endif

namespace rurozu {

enum class ErrorKind {
    CannotOpen,      // no such file, not a file, or no permission to read it
    UnknownFormat,   // neither the name nor the first bytes say which kind of drawing it is
    NotADrawing,     // the file is not a drawing of its kind in a version the library reads
    Damaged,         // the drawing was read only in part (opening without allow_damaged)
    CannotWrite,     // the output could not be written; an existing file was left as it was
    CannotRender,    // the image could not be made (too large, or no GUI application for fonts)
    InvalidArgument, // a version, size, window or option the operation cannot take
};

class RUROZU_API Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// A value or the error that stood in its way, for callers that do not use exceptions.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    // Only when there is no value.
    const Error& error() const { return *error_; }

private:
    std::optional<T> value_;
    std::optional<Error> error_;
};

// The same for operations without a value: empty when they succeeded.
using Status = std::optional<Error>;

} // namespace rurozu
