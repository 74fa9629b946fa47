#pragma once

#include <functional>
#include <string>

// The one way errors reach the user. The application connects it to a modal
// message box; tests capture the messages instead.
void ShowError(const std::string& message);

using ErrorHandler = std::function<void(const std::string&)>;
// Installs `handler` and returns the previous one. Without a handler, messages go
// to standard error.
ErrorHandler SetErrorHandler(ErrorHandler handler);
