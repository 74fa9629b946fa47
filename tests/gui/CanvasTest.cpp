#include <wx/listctrl.h>

#include <cmath>

#include "tests/gui/GuiTest.h"
#include "tests/gui/TessellatingRenderer.h"

using namespace guitest;

namespace {

enum Buttons { kNone = 0, kLeft = 1, kMiddle = 2, kRight = 4 };

void Mouse(wxEventType type, int x, int y, int buttons = kNone) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(buttons & kLeft);
    event.SetMiddleDown(buttons & kMiddle);
    event.SetRightDown(buttons & kRight);
    event.SetEventObject(mainCanvas);
    mainCanvas->GetEventHandler()->ProcessEvent(event);
}

void ExpectRotation(const Matrix4& actual, const Matrix4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5) << i;
}

// Ticks or unticks entry i as a click on its box does.
void ClickCheckBox(int i, bool on) {
    Internals(mainFrame).fileList->Check(i, on);
    wxListEvent event(on ? wxEVT_LIST_ITEM_CHECKED : wxEVT_LIST_ITEM_UNCHECKED, ID_FILE_LIST);
    event.SetEventObject(Internals(mainFrame).fileList);
    Internals(mainFrame).fileList->GetEventHandler()->ProcessEvent(event);
}

void SetColour(Skeleton& figure, unsigned char r, unsigned char g, unsigned char b) {
    figure.red = r;
    figure.green = g;
    figure.blue = b;
}

bool Reddish(unsigned char r, unsigned char g, unsigned char b) {
    return r > 100 && r > g + 60 && r > b + 60;
}

using ColourTest = std::function<bool(unsigned char, unsigned char, unsigned char)>;

// Whether a pixel within two of `point` passes `test`.
bool Near(const Pixels& pixels, const wxRealPoint& point, const ColourTest& test) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const wxColour c = pixels.At(point.x + dx, point.y + dy);
            if (test(c.Red(), c.Green(), c.Blue())) return true;
        }
    return false;
}

}  // namespace

class CanvasTest : public FrameTest {
protected:
    // An 800 by 400 view; the next test's set-up gives the usual size back.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        const wxSize extra = wxSize(800, 400) - mainCanvas->GetClientSize();
        frame()->SetClientSize(frame()->GetClientSize() + extra);
        ASSERT_TRUE(WaitUntil([] { return mainCanvas->GetClientSize() == wxSize(800, 400); }));
    }
};

TEST_F(CanvasTest, LeftDragTurnsAboutTheScreenAxes) {
    const Matrix4 initial = Internals(mainCanvas).viewRotation;
    Mouse(wxEVT_LEFT_DOWN, 100, 100, kLeft);
    EXPECT_EQ(Internals(mainCanvas).lastMouseX, -1);
    Mouse(wxEVT_MOTION, 110, 100, kLeft);  // only records the origin
    ExpectRotation(Internals(mainCanvas).viewRotation, initial);
    EXPECT_EQ(Internals(mainCanvas).lastMouseX, 110);

    Mouse(wxEVT_MOTION, 120, 100, kLeft);  // 10 px right: 100 degrees per 400 px height
    const Matrix4 turnedY = Matrix4::Rotation(AxisY, 2.5) * initial;
    ExpectRotation(Internals(mainCanvas).viewRotation, turnedY);

    Mouse(wxEVT_MOTION, 120, 110, kLeft);  // 10 px down: 100 degrees per 800 px width
    ExpectRotation(Internals(mainCanvas).viewRotation, Matrix4::Rotation(AxisX, 1.25) * turnedY);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.z, -250);
}

TEST_F(CanvasTest, BothButtonsPanAndTheRightButtonZooms) {
    Mouse(wxEVT_RIGHT_DOWN, 200, 200, kLeft | kRight);
    Mouse(wxEVT_MOTION, 200, 200, kLeft | kRight);
    Mouse(wxEVT_MOTION, 210, 190, kLeft | kRight);
    const float s = 2.0 * std::tan(45 * 0.5 * M_PI / 180.0) / 400;
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.x, 0 - s * 10 * -250.0);
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.y, -50 + s * -10 * -250.0);

    // Releasing one button clears the origin: the rotation does not jump.
    const Matrix4 before = Internals(mainCanvas).viewRotation;
    Mouse(wxEVT_RIGHT_UP, 210, 190, kLeft);
    Mouse(wxEVT_MOTION, 300, 300, kLeft);
    ExpectRotation(Internals(mainCanvas).viewRotation, before);

    Mouse(wxEVT_RIGHT_DOWN, 0, 0, kRight);
    Mouse(wxEVT_MOTION, 50, 100, kRight);
    Mouse(wxEVT_MOTION, 50, 110, kRight);  // 10 px down: 3 x 10 / 400 further away
    EXPECT_NEAR(Internals(mainCanvas).viewPosition.z, -250 * 1.075, 1e-4);
}

// A jerk of the mouse with the right button: the drag's first motion only sets
// its origin, the next one jumps from `fromY` to `toY`.
void FastZoomDrag(int fromY, int toY) {
    Mouse(wxEVT_RIGHT_DOWN, 400, fromY, kRight);
    Mouse(wxEVT_MOTION, 400, fromY, kRight);
    Mouse(wxEVT_MOTION, 400, toY, kRight);
    Mouse(wxEVT_RIGHT_UP, 400, toY);
}

TEST_F(CanvasTest, FastZoomDragsKeepTheSceneBeforeTheEye) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    Internals(frame()).UpdateScene();
    const auto expectSceneInView = [] {
        const Pixels pixels = RenderCanvas();
        EXPECT_GT(pixels.CountExact(255, 0, 0), 0) << "figure";
        EXPECT_GT(pixels.CountExact(128, 128, 128), 0) << "grid";
    };

    // 390 of 400 pixels up: the step's factor, 1 + 3 dy / h, would be -1.9.
    FastZoomDrag(395, 5);
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.z, -125);
    expectSceneInView();

    // However often, the eye stops short of the origin's plane...
    for (int i = 0; i < 20; ++i) FastZoomDrag(395, 5);
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.z, -2);
    // ...where panning still follows the mouse...
    const double x = Internals(mainCanvas).viewPosition.x;
    Mouse(wxEVT_RIGHT_DOWN, 200, 200, kLeft | kRight);
    Mouse(wxEVT_MOTION, 200, 200, kLeft | kRight);
    Mouse(wxEVT_MOTION, 210, 200, kLeft | kRight);
    Mouse(wxEVT_RIGHT_UP, 210, 200, kLeft);
    const float s = 2.0 * std::tan(45 * 0.5 * M_PI / 180.0) / 400;
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.x, x + s * 10 * 2.0);
    // ...and two ordinary drags down the view bring the scene back.
    for (int drag = 0; drag < 2; ++drag) {
        Mouse(wxEVT_RIGHT_DOWN, 400, 0, kRight);
        for (int y = 0; y <= 400; y += 10) Mouse(wxEVT_MOTION, 400, y, kRight);
        Mouse(wxEVT_RIGHT_UP, 400, 400);
    }
    EXPECT_LT(Internals(mainCanvas).viewPosition.z, -100);
    expectSceneInView();

    // Fast drags down stop where the floor and the figure are still in view.
    for (int i = 0; i < 20; ++i) FastZoomDrag(5, 395);
    EXPECT_DOUBLE_EQ(Internals(mainCanvas).viewPosition.z, -850);
    expectSceneInView();
}

TEST_F(CanvasTest, WheelAndMiddleDragLeaveTheCamera) {
    const Matrix4 rotation = Internals(mainCanvas).viewRotation;
    const Vector3 position = Internals(mainCanvas).viewPosition;
    Mouse(wxEVT_MOTION, 10, 10, kMiddle);
    Mouse(wxEVT_MOTION, 60, 90, kMiddle);
    EXPECT_EQ(Internals(mainCanvas).lastMouseX, 60);
    Mouse(wxEVT_MOUSEWHEEL, 60, 90);
    EXPECT_EQ(Internals(mainCanvas).lastMouseX, -1);
    Mouse(wxEVT_LEAVE_WINDOW, 60, 90, kLeft);
    EXPECT_EQ(Internals(mainCanvas).lastMouseY, -1);
    ExpectRotation(Internals(mainCanvas).viewRotation, rotation);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.x, position.x);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.y, position.y);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.z, position.z);
}

TEST_F(CanvasTest, ResizingRepaintsWithTheNewAspect) {
    int paints = 0;
    auto count = [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    mainCanvas->Bind(wxEVT_PAINT, count);
    frame()->SetClientSize(frame()->GetClientSize() + wxSize(-200, 0));
    EXPECT_TRUE(WaitUntil([&] { return paints > 0 && mainCanvas->GetClientSize().x == 600; }));
    mainCanvas->Unbind(wxEVT_PAINT, count);
    GLdouble projection[16];
    Internals(mainCanvas).MakeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // gluPerspective: m[0] = m[5] / aspect.
    EXPECT_NEAR(projection[5] / projection[0], 600.0 / 400.0, 1e-6);
}

// The tests below open the two-joint clip: a base at (10 + 40 t, 10, 10),
// its end 40 above it.
TEST_F(CanvasTest, WireframeFigureIsDrawnInItsColourAtItsJoints) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    SetColour(*skeletons[1], 0, 0, 255);
    Internals(frame()).clock.SetSteps(
        25);  // 1 s; second figure: same pose, its own colour, drawn last
    Internals(frame()).UpdateScene();
    Pixels pixels = RenderCanvas();
    const wxRealPoint base = Project(50, 10, 10);
    const wxRealPoint top = Project(50, 50, 10);
    const wxRealPoint middle = Project(50, 30, 10);
    EXPECT_TRUE(pixels.NearExact(base.x, base.y, 1, 0, 0, 255));
    EXPECT_TRUE(pixels.NearExact(top.x, top.y, 1, 0, 0, 255));
    EXPECT_TRUE(pixels.NearExact(middle.x, middle.y, 1, 0, 0, 255));
    EXPECT_EQ(pixels.CountExact(255, 0, 0), 0);  // hidden under the same lines in blue

    // Unticking the second entry shows the first; nothing of the second stays.
    ClickCheckBox(1, false);
    pixels = RenderCanvas();
    EXPECT_EQ(pixels.CountExact(0, 0, 255), 0);
    EXPECT_TRUE(pixels.NearExact(middle.x, middle.y, 1, 255, 0, 0));
    const int lineLength = std::hypot(top.x - base.x, top.y - base.y);
    EXPECT_NEAR(pixels.CountExact(255, 0, 0), lineLength, 4);

    // Selecting does not change the scene; ticking brings it back.
    list()->Select(1);
    EXPECT_EQ(RenderCanvas().CountExact(0, 0, 255), 0);
    ClickCheckBox(1, true);
    EXPECT_GT(RenderCanvas().CountExact(0, 0, 255), 0);
}

TEST_F(CanvasTest, SolidFiguresAreLitSpheresAndCylinders) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    Internals(mainCanvas).viewPosition.z = -120;  // closer, so the solids cover some pixels
    Internals(frame()).UpdateScene();
    const Pixels wire = RenderCanvas();
    const int wireCount = wire.CountExact(255, 0, 0);
    ASSERT_GT(wireCount, 50);
    EXPECT_EQ(wire.Count(Reddish), wireCount);

    Choose(ID_SOLID);
    const Pixels solid = RenderCanvas();
    // Radius 0.5 at this distance: several pixels across, shaded, not flat.
    EXPECT_GT(solid.Count(Reddish), 3 * wireCount);
    EXPECT_LT(solid.CountExact(255, 0, 0), solid.Count(Reddish) / 2);
    EXPECT_TRUE(Near(solid, Project(10, 50, 10), Reddish));

    // The same picture as spheres and cylinders tessellated for each joint and
    // bone, which the view's shapes compiled once stand in for.
    TessellatingRenderer tessellating;
    glNewList(Internals(mainCanvas).sceneList, GL_COMPILE);
    skeletons[0]->Draw(Internals(frame()).clock.Time(), Internals(frame()).cycle, tessellating);
    glEndList();
    const Pixels fresh = RenderCanvas();
    int differing = 0;
    for (size_t i = 0; i < fresh.rgb.size(); ++i)
        differing += std::abs(fresh.rgb[i] - solid.rgb[i]) > 2;
    EXPECT_LT(differing, 20);
}

TEST_F(CanvasTest, CycleSettingShowsAtTheNextRebuild) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    Internals(frame()).clock.SetSteps(37);
    Choose(ID_STEP_FORWARD);  // 1.52: wrapped to 0.52, the base at x = 30.8
    Pixels pixels = RenderCanvas();
    const wxRealPoint wrapped = Project(30.8, 30, 10);
    const wxRealPoint last = Project(50, 30, 10);
    EXPECT_TRUE(pixels.NearExact(wrapped.x, wrapped.y, 1, 255, 0, 0));

    Choose(ID_CYCLE);  // no redraw yet
    pixels = RenderCanvas();
    EXPECT_TRUE(pixels.NearExact(wrapped.x, wrapped.y, 1, 255, 0, 0));

    Choose(ID_STEP_FORWARD);
    Choose(ID_STEP_BACKWARD);  // 1.52 held: the last pose
    pixels = RenderCanvas();
    EXPECT_TRUE(pixels.NearExact(last.x, last.y, 1, 255, 0, 0));
    EXPECT_FALSE(pixels.NearExact(wrapped.x, wrapped.y, 1, 255, 0, 0));
}

TEST_F(CanvasTest, ClosingTheLastFigureLeavesTheGridAlone) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    Internals(frame()).UpdateScene();
    ASSERT_GT(RenderCanvas().CountExact(255, 0, 0), 0);
    list()->Select(0);
    Choose(wxID_CLOSE);
    const Pixels pixels = RenderCanvas();
    EXPECT_EQ(pixels.CountExact(255, 0, 0), 0);
    EXPECT_GT(pixels.CountExact(128, 128, 128), 0);
}

TEST_F(CanvasTest, EachFigureKeepsItsOwnColour) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    SetColour(*skeletons[1], 0, 0, 255);
    // The second figure stands at its offset, the origin, beside the first.
    skeletons[1]->root->positionChannels = IndexTriple();
    Internals(mainCanvas).viewPosition.z = -120;
    auto bluish = [](unsigned char r, unsigned char g, unsigned char b) {
        return Reddish(b, r, g);
    };
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid ? "solid" : "wireframe");
        mainCanvas->solid = solid;
        Internals(frame()).UpdateScene();
        const Pixels pixels = RenderCanvas();
        EXPECT_TRUE(Near(pixels, Project(10, 30, 10), Reddish));
        EXPECT_TRUE(Near(pixels, Project(0, 20, 0), bluish));
        EXPECT_GT(pixels.Count(Reddish), 20);
        EXPECT_GT(pixels.Count(bluish), 20);
    }
}

// Solid figures are drawn without their back faces; from any side outside the
// shapes that must not change a pixel, not even where a bone points at the eye
// and its open tube would show its inside but for the joint's sphere.
TEST_F(CanvasTest, SolidPictureIsTheSameWithoutBackFaces) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    SetColour(*skeletons[0], 255, 0, 0);
    Choose(ID_SOLID);
    const Matrix4 initial = Internals(mainCanvas).viewRotation;
    const struct {
        const char* name;
        Matrix4 rotation;
    } views[] = {
        {"side", initial},
        {"from above, down the bone", Matrix4::Rotation(AxisX, 90) * initial},
        {"from below, up the bone", Matrix4::Rotation(AxisX, -90) * initial},
        {"oblique", Matrix4::Rotation(AxisX, 30) * Matrix4::Rotation(AxisY, 70) * initial},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        Internals(mainCanvas).viewRotation = view.rotation;
        Internals(mainCanvas).viewPosition = Vector3(-10, -10, -60);
        const Pixels culled = RenderCanvas();
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        glDisable(GL_CULL_FACE);
        const Pixels full = RenderCanvas();
        glEnable(GL_CULL_FACE);
        EXPECT_GT(full.Count(Reddish), 200);
        int differing = 0;
        for (size_t i = 0; i < full.rgb.size(); ++i)
            differing += std::abs(full.rgb[i] - culled.rgb[i]) > 2;
        EXPECT_EQ(differing, 0);
    }
}
