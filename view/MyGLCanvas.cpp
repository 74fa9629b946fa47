#include "view/MyGLCanvas.h"

#include <GL/glu.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

#include "model/FigureColour.h"
#include "model/Skeleton.h"

MyGLCanvas* mainCanvas = nullptr;

namespace {

// A double-buffered RGBA format with a depth buffer: the canvas swaps after
// every frame and draws with the depth test.
wxGLAttributes CanvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}

constexpr double kDegreesPerRadian = 180.0 / M_PI;

// Mouse navigation. A turning drag across the whole view turns it by this
// many degrees: sideways moves count against the view's height, up and down
// moves against its width.
constexpr double kTurnDegreesPerView = 100.0;
// A zooming drag multiplies the distance from the eye to the origin's plane
// by 1 + this times the drag's share of the view's height: down by a third of
// the height doubles it, up brings the eye nearer.
constexpr double kZoomPerViewHeight = 3.0;
// One zoom step at most halves or doubles the distance. A fast drag upwards
// covers much of the view between two motion events, and its unbounded factor
// would carry the eye to or past the origin's plane, leaving the scene behind
// it. Ordinary drags stay well inside these bounds.
constexpr double kLeastZoomFactor = 0.5;
constexpr double kMostZoomFactor = 2.0;
// The distance from the eye to the origin's plane stays within these bounds.
// Nearer, the near clipping plane (1) cuts into what stands at the origin, and
// pan and zoom, which both scale with the distance, would hardly move the view
// any more. Farther, the far clipping plane (1000) would cut the floor, whose
// corners lie 141 from the origin, and the way back would only grow longer.
constexpr double kNearestDistance = 2.0;
constexpr double kFarthestDistance = 850.0;

void Append(std::vector<GLfloat>& to, const Vector3& p) {
    to.push_back(static_cast<GLfloat>(p.x));
    to.push_back(static_cast<GLfloat>(p.y));
    to.push_back(static_cast<GLfloat>(p.z));
}

}  // namespace

MyGLCanvas::MyGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                       long style, const wxString& name)
    : wxGLCanvas(parent, CanvasAttributes(), id, position, size, style, name) {
    context = new wxGLContext(this);
    // Until the context can be made current the view is computed without
    // OpenGL; the first MakeCurrent() sets it again through OpenGL.
    ResetView();
}

MyGLCanvas::~MyGLCanvas() { delete context; }

bool MyGLCanvas::MakeCurrent() {
    if (!context || !context->IsOK() || !IsShownOnScreen() || GetXWindow() == 0) return false;
    if (!SetCurrent(*context)) return false;
    if (!glReady) {
        glReady = true;
        SetUpGL();
    }
    return true;
}

// What construction and InitGL do with OpenGL, in their order, once there is a
// current context.
void MyGLCanvas::SetUpGL() {
    ResetView();
    gridList = glGenLists(1);
    sceneList = glGenLists(1);
    if (initRequested) {
        initRequested = false;
        InitGL();
    }
    SetProjection();
}

void MyGLCanvas::InitGL() {
    if (!glReady) {
        initRequested = true;
        MakeCurrent();
        return;
    }

    const GLfloat ambient[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 0.8f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position0[] = {-50.0f, 50.0f, 30.0f, 0.0f};
    const GLfloat position1[] = {50.0f, 50.0f, -10.0f, 0.0f};
    // The positions go through the 40-degree view that ResetView left loaded,
    // and stay fixed relative to the eye from then on.
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_NORMALIZE);

    const GLfloat materialSpecular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat emission[] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 90.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    glClearColor(kViewClearColour[0], kViewClearColour[1], kViewClearColour[2],
                 kViewClearColour[3]);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The only polygons are the solid figures' spheres, which are closed, and
    // tubes whose open ends lie inside the spheres of the joints they join:
    // seen from outside, their back faces are always covered. Skipping them
    // saves the software rasterizer nearly half of its triangles.
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);

    BuildGrid();
    BuildUnitShapes();
}

void MyGLCanvas::ResetView() {
    if (glReady) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(40.0f, 0.0f, 1.0f, 0.0f);
        glGetDoublev(GL_MODELVIEW_MATRIX, viewRotation.m);
    } else {
        viewRotation = Matrix4::Rotation(AxisY, 40.0);
    }
    viewPosition = Vector3(0.0, -50.0, -250.0);
}

void MyGLCanvas::BuildGrid() {
    glNewList(gridList, GL_COMPILE);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_LINES);
    for (int i = -100; i <= 100; i += 20) {
        glVertex3f(i, 0.0f, -100.0f);
        glVertex3f(i, 0.0f, 100.0f);
        glVertex3f(-100.0f, 0.0f, i);
        glVertex3f(100.0f, 0.0f, i);
    }
    glEnd();
    glEndList();
}

void MyGLCanvas::BuildUnitShapes() {
    sphereList = glGenLists(1);
    cylinderList = glGenLists(1);
    GLUquadric* quadric = gluNewQuadric();
    glNewList(sphereList, GL_COMPILE);
    gluSphere(quadric, 1.0, 10, 10);
    glEndList();
    glNewList(cylinderList, GL_COMPILE);
    gluCylinder(quadric, 0.5, 0.5, 1.0, 10, 1);
    glEndList();
    gluDeleteQuadric(quadric);
}

void MyGLCanvas::SetProjection() {
    const wxSize size = GetClientSize();
    glViewport(0, 0, size.x, size.y);
    // With no height the aspect ratio is undefined; keep the last projection.
    if (size.y <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, static_cast<double>(size.x) / size.y, nearPlane, farPlane);
}

void MyGLCanvas::UpdateScene(const std::vector<const Skeleton*>& figures, double t, bool cycle) {
    if (glReady || MakeCurrent()) {
        glNewList(sceneList, GL_COMPILE);
        for (const Skeleton* figure : figures) figure->Draw(t, cycle, *this);
        FlushWireframe();
        glEndList();
    }
    Refresh(false);
}

void MyGLCanvas::SetColour(unsigned char red, unsigned char green, unsigned char blue) {
    // The previous figure ends here, in its own colour.
    FlushWireframe();
    glColor3ub(red, green, blue);
}

void MyGLCanvas::FlushWireframe() {
    if (points.empty() && lineEnds.empty()) return;
    // Inside glNewList the arrays are copied as the draws are compiled.
    glEnableClientState(GL_VERTEX_ARRAY);
    if (!lineEnds.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, lineEnds.data());
        glDrawArrays(GL_LINES, 0, lineEnds.size() / 3);
    }
    if (!points.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, points.data());
        glDrawArrays(GL_POINTS, 0, points.size() / 3);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    points.clear();
    lineEnds.clear();
}

void MyGLCanvas::DrawJoint(const Vector3& p) {
    if (solid) {
        glPushMatrix();
        glTranslated(p.x, p.y, p.z);
        glCallList(sphereList);
        glPopMatrix();
    } else {
        Append(points, p);
    }
}

void MyGLCanvas::DrawBone(const Vector3& from, const Vector3& to) {
    if (solid) {
        double length, pitch, yaw;
        ToDirection(to - from, length, pitch, yaw);
        glPushMatrix();
        glTranslated(from.x, from.y, from.z);
        glRotated(yaw * kDegreesPerRadian, 0.0, 1.0, 0.0);
        glRotated(pitch * kDegreesPerRadian, 1.0, 0.0, 0.0);
        // The cylinder's normals lie across its axis, so stretching it along
        // the axis leaves them as they are.
        glScaled(1.0, 1.0, length);
        glCallList(cylinderList);
        glPopMatrix();
    } else {
        Append(lineEnds, from);
        Append(lineEnds, to);
    }
}

void MyGLCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (!MakeCurrent()) return;
    SetProjection();
}

void MyGLCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!MakeCurrent()) return;
    Render();
    glFlush();
    SwapBuffers();
}

void MyGLCanvas::Render() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(viewPosition.x, viewPosition.y, viewPosition.z);
    glMultMatrixd(viewRotation.m);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The grid is never lit; the figures only in solid mode.
    glDisable(GL_LIGHTING);
    glCallList(gridList);
    if (solid) glEnable(GL_LIGHTING);
    glCallList(sceneList);
}

void MyGLCanvas::OnMouse(wxMouseEvent& event) {
    // Passed on, a click gives the view the keyboard focus, so that keys go
    // where the user last clicked.
    if (event.ButtonDown()) event.Skip();
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;
    const bool left = event.LeftIsDown();
    const bool middle = event.MiddleIsDown();
    const bool right = event.RightIsDown();

    if (event.GetEventType() != wxEVT_MOTION || !(left || middle || right)) {
        lastMouseX = -1;
        lastMouseY = -1;
        return;
    }

    const int x = event.GetX();
    const int y = event.GetY();
    // A canvas without width or height has no scale to turn pixels into moves.
    if (lastMouseX >= 0 && w > 0 && h > 0) {
        const int dx = x - lastMouseX;
        const int dy = y - lastMouseY;
        if (left && right) {
            // The height of the view at distance 1, per pixel: the origin's
            // plane follows the mouse.
            const float s = 2.0 * std::tan(fieldOfView * 0.5 * M_PI / 180.0) / h;
            viewPosition.x = viewPosition.x - s * dx * viewPosition.z;
            viewPosition.y = viewPosition.y + s * dy * viewPosition.z;
        } else if (left) {
            const float a = kTurnDegreesPerView / h;
            const float b = kTurnDegreesPerView / w;
            const float angleX = dy * b;
            const float angleY = dx * a;
            if (glReady) {
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                glRotatef(angleX, 1.0f, 0.0f, 0.0f);
                glRotatef(angleY, 0.0f, 1.0f, 0.0f);
                glMultMatrixd(viewRotation.m);
                glGetDoublev(GL_MODELVIEW_MATRIX, viewRotation.m);
            }
        } else if (right) {
            const float c = kZoomPerViewHeight / h;
            const double change =
                std::clamp<double>(c * dy, kLeastZoomFactor - 1.0, kMostZoomFactor - 1.0);
            viewPosition.z = std::clamp(viewPosition.z + change * viewPosition.z,
                                        -kFarthestDistance, -kNearestDistance);
        }
    }
    lastMouseX = x;
    lastMouseY = y;
    Refresh(false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(MyGLCanvas, wxGLCanvas)
    EVT_SIZE(MyGLCanvas::OnSize)
    EVT_PAINT(MyGLCanvas::OnPaint)
    EVT_LEFT_DOWN(MyGLCanvas::OnMouse)
    EVT_MIDDLE_DOWN(MyGLCanvas::OnMouse)
    EVT_RIGHT_DOWN(MyGLCanvas::OnMouse)
    EVT_LEFT_UP(MyGLCanvas::OnMouse)
    EVT_MIDDLE_UP(MyGLCanvas::OnMouse)
    EVT_RIGHT_UP(MyGLCanvas::OnMouse)
    EVT_MOTION(MyGLCanvas::OnMouse)
    EVT_LEFT_DCLICK(MyGLCanvas::OnMouse)
    EVT_MIDDLE_DCLICK(MyGLCanvas::OnMouse)
    EVT_RIGHT_DCLICK(MyGLCanvas::OnMouse)
    EVT_ENTER_WINDOW(MyGLCanvas::OnMouse)
    EVT_LEAVE_WINDOW(MyGLCanvas::OnMouse)
    EVT_MOUSEWHEEL(MyGLCanvas::OnMouse)
wxEND_EVENT_TABLE()
