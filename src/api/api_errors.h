#pragma once

#include "rurozu/error.h"

#include <QString>

// The errors of the library with the messages rurozu-cli prints for the same failures.
namespace rurozu_api {

rurozu::Error MakeError(rurozu::ErrorKind kind, const QString& message);

// Why path cannot be opened as a drawing of the kind its extension names, as the command-line
// tool says it; none when it can.
std::optional<rurozu::Error> OpenProblem(const QString& path);

rurozu::Error NotADrawing(const QString& path, const char* noun);
rurozu::Error Damaged(const QString& path, const QString& why);
rurozu::Error CannotWrite(const QString& path, const QString& why);
rurozu::Error InvalidArgument(const QString& why);

// Runs f, giving the Error it throws as a value instead.
template <class F>
rurozu::Status Catching(F f) noexcept {
    try {
        f();
        return std::nullopt;
    } catch (const rurozu::Error& e) {
        return e;
    } catch (const std::exception& e) {
        return rurozu::Error(rurozu::ErrorKind::CannotWrite, e.what());
    }
}

} // namespace rurozu_api
