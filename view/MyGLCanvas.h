#pragma once

#include <GL/gl.h>
#include <wx/glcanvas.h>

#include <vector>

#include "model/FigureRenderer.h"
#include "model/Matrix4.h"
#include "model/Vector3.h"

class Skeleton;

// The three-dimensional view: a grid floor and the checked figures under a
// camera that mouse drags turn, pan and zoom.
class MyGLCanvas : public wxGLCanvas, public FigureRenderer {
public:
    MyGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               long style, const wxString& name);
    ~MyGLCanvas() override;

    // Lights, material, clear colour, depth test and the grid list. The OpenGL
    // work waits until the context can first be made current (the window must
    // be on screen), and runs before the first paint.
    void InitGL();
    // Back to the initial camera: turned 40 degrees about Y, origin 250 ahead
    // and 50 below the eye.
    void ResetView();
    void BuildGrid();
    // Recompiles the figure list from `figures` at time `t`, wrapping or
    // clamping each clip by `cycle`, and asks for a repaint.
    void UpdateScene(const std::vector<const Skeleton*>& figures, double t, bool cycle);
    // Draws one frame into the back buffer under the current camera; the paint
    // handler then shows it. Needs the context current.
    void Render();

    // Makes the context current, running the deferred set-up the first time.
    // False while the window cannot have a current context yet.
    bool MakeCurrent();
    bool IsGLReady() const { return glReady; }

    // FigureRenderer: called while the figure list is being compiled.
    void SetColour(unsigned char red, unsigned char green, unsigned char blue) override;
    void DrawJoint(const Vector3& p) override;
    void DrawBone(const Vector3& from, const Vector3& to) override;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    bool solid = false;
    float fieldOfView = 45;
    float nearPlane = 1;
    float farPlane = 1000;
    Matrix4 viewRotation;
    Vector3 viewPosition;
    GLuint gridList = 0;
    GLuint sceneList = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;

private:
    void SetUpGL();
    void SetProjection();
    void BuildUnitShapes();
    // Compiles the wireframe points and lines gathered for the current figure
    // and empties the batch.
    void FlushWireframe();

    wxGLContext* context = nullptr;
    bool glReady = false;
    bool initRequested = false;
    // A unit sphere and a cylinder of radius 0.5 and height 1.
    GLuint sphereList = 0;
    GLuint cylinderList = 0;
    // The current figure's wireframe in world coordinates (x, y, z each):
    // drawn as one primitive per kind, since every separate draw is costly.
    std::vector<GLfloat> points;
    std::vector<GLfloat> lineEnds;

    wxDECLARE_EVENT_TABLE();
};

// The one canvas; set by the main frame's constructor.
extern MyGLCanvas* mainCanvas;
