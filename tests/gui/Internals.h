#pragma once

// What the GUI tests (and the drawing benchmark) reach inside the main window
// and the view beyond what the program's own callers use: the state that the
// commands and the mouse change, to check it and to set it up, and the steps
// those take.

#include "app/MyFrame.h"
#include "view/MyGLCanvas.h"

struct MyFrame::TestAccess {
    explicit TestAccess(MyFrame& window)
        : frame(window),
          cycle(window.cycle),
          clock(window.clock),
          menuBar(window.menuBar),
          toolBar(window.toolBar),
          statusBar(window.statusBar),
          splitter(window.splitter),
          fileList(window.fileList),
          animationTimer(window.animationTimer),
          exportSequence(window.exportSequence) {}

    void EnableAnimationControls(bool on) { frame.EnableAnimationControls(on); }
    void UpdateTimeDisplay() { frame.UpdateTimeDisplay(); }
    std::vector<const Skeleton*> CheckedFigures() const { return frame.CheckedFigures(); }
    void UpdateScene() { frame.UpdateScene(); }

    MyFrame& frame;
    bool& cycle;
    PlaybackClock& clock;
    // The bars and windows as the frame holds them: null while hidden.
    wxMenuBar* const& menuBar;
    wxToolBar* const& toolBar;
    wxStatusBar* const& statusBar;
    MySplitter* const& splitter;
    FileList* const& fileList;
    wxTimer* const& animationTimer;
    const ExportSequence& exportSequence;
};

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

inline MyFrame::TestAccess Internals(MyFrame* frame) { return MyFrame::TestAccess(*frame); }

inline MyGLCanvas::TestAccess Internals(MyGLCanvas* canvas) {
    return MyGLCanvas::TestAccess(*canvas);
}

}  // namespace guitest
