#pragma once

#include <stdexcept>
#include <string>

// A file that does not follow the motion-file format; the message names what was
// expected and what was found. Thrown inside the reader and caught by
// BvhReader::Read only.
class parse_error : public std::runtime_error {
public:
    explicit parse_error(const std::string& message) : std::runtime_error(message) {}
};
