#pragma once

// Small helpers that several test files share; none needs a display.

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/ErrorReporting.h"
#include "model/FigureRenderer.h"
#include "model/Vector3.h"

// The whole contents of a file, or "" when it cannot be read.
inline std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the error messages shown while it lives, instead of showing them.
struct CapturedErrors {
    CapturedErrors() {
        previous = SetErrorHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~CapturedErrors() { SetErrorHandler(std::move(previous)); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    std::vector<std::string> messages;
    ErrorHandler previous;
};

// Records what a figure's drawing asks of a view.
struct RecordingRenderer : FigureRenderer {
    void SetColour(unsigned char r, unsigned char g, unsigned char b) override {
        colours.push_back({double(r), double(g), double(b)});
    }
    void DrawJoint(const Vector3& p) override { joints.push_back(p); }
    void DrawBone(const Vector3& from, const Vector3& to) override { bones.push_back({from, to}); }

    std::vector<Vector3> colours;
    std::vector<Vector3> joints;
    std::vector<std::pair<Vector3, Vector3>> bones;
};
