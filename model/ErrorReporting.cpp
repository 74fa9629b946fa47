/*
 * Keeps one error handler in a function-local static; ShowError calls it when set and writes to
 * standard error otherwise.
 */
#include "model/ErrorReporting.h"

#include <iostream>

namespace {
ErrorHandler& CurrentHandler() {
    static ErrorHandler handler;
    return handler;
}
}  // namespace

void ShowError(const std::string& message) {
    if (CurrentHandler())
        CurrentHandler()(message);
    else
        std::cerr << "Error: " << message << std::endl;
}

ErrorHandler SetErrorHandler(ErrorHandler handler) {
    // Returned so that a caller can reinstall it later.
    ErrorHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
