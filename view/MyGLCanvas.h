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
class MyGLCanvas : public wxGLCanvas, private FigureRenderer {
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
    // Recompiles the figure list from `figures` at time `t`, wrapping or
    // clamping each clip by `cycle`, and asks for a repaint.
    void UpdateScene(const std::vector<const Skeleton*>& figures, double t, bool cycle);

    // Figures are drawn as lit spheres and cylinders, else as points and lines.
    bool solid = false;

    // The GUI tests' view of the parts below; defined with the tests.
    struct TestAccess;

private:
    // Makes the context current, running the deferred set-up the first time.
    // False while the window cannot have a current context yet.
    bool MakeCurrent();
    bool IsGLReady() const { return glReady; }
    // Draws one frame into the back buffer under the current camera; the paint
    // handler then shows it. Needs the context current.
    void Render();

    void SetUpGL();
    void SetProjection();
    void BuildGrid();
    void BuildUnitShapes();
    // Compiles the wireframe points and lines gathered for the current figure
    // and empties the batch.
    void FlushWireframe();

    // FigureRenderer: called while the figure list is being compiled.
    void SetColour(unsigned char red, unsigned char green, unsigned char blue) override;
    void DrawJoint(const Vector3& p) override;
    void DrawBone(const Vector3& from, const Vector3& to) override;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    // The projection: vertical field of view in degrees, clipping distances.
    float fieldOfView = 45;
    float nearPlane = 1;
    float farPlane = 1000;
    // The camera: the accumulated rotation, then a translation in eye
    // coordinates whose z is minus the distance to the origin's plane.
    Matrix4 viewRotation;
    Vector3 viewPosition;
    GLuint gridList = 0;
    GLuint sceneList = 0;
    // The previous drag position in client pixels; negative: no drag origin.
    int lastMouseX = 0;
    int lastMouseY = 0;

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
