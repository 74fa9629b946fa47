#pragma once

// What the GUI tests (and the drawing benchmark) reach inside the main window
// and the view beyond what the program's own callers use: the state that the
// commands and the mouse change, to check it and to set it up, and the steps
// those take.

#include "app/MyFrame.h"
#include "view/MyGLCanvas.h"

struct MyGLCanvas::TestAccess {
    explicit TestAccess(MyGLCanvas& view)
        : canvas(view),
          viewRotation(view.viewRotation),
          viewPosition(view.viewPosition),
          lastMouseX(view.lastMouseX),
          lastMouseY(view.lastMouseY),
          sceneList(view.sceneList) {}

    bool MakeCurrent() { return canvas.MakeCurrent(); }
    bool IsGLReady() const { return canvas.IsGLReady(); }
    void Render() { canvas.Render(); }

    MyGLCanvas& canvas;
    Matrix4& viewRotation;
    Vector3& viewPosition;
    int& lastMouseX;
    int& lastMouseY;
    const GLuint& sceneList;
};

namespace guitest {

inline MyGLCanvas::TestAccess Internals(MyGLCanvas* canvas) {
    return MyGLCanvas::TestAccess(*canvas);
}

}  // namespace guitest
