// Time of one playback tick's drawing: the scene rebuild (UpdateScene) and one
// repaint (render, glFinish, swap), for 1, 10 and 50 copies of a 31-joint
// capture, solid and wireframe. Run under Xvfb; software OpenGL is held to one
// thread unless LP_NUM_THREADS says otherwise.
#include <GL/gl.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Figures.h"
#include "app/FileList.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "bvh/LoadFigure.h"
#include "model/Skeleton.h"
#include "tests/gui/Internals.h"
#include "tests/gui/TessellatingRenderer.h"
#include "view/MyGLCanvas.h"

namespace {

using guitest::Internals;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs the event loop for about `ms` milliseconds, yielding and idling every 2 ms so that pending
// resize, paint and GL setup events get handled.
void Pump(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    }
}

// The figure is appended checked, so CheckedFigures includes it. It is kept in skeletons so it
// outlives this call. False when the capture fails to load.
bool AddFigure(const std::string& path) {
    std::unique_ptr<Skeleton> figure = LoadFigure(path, 200, 60, 40);
    if (!figure) return false;
    const int index = Internals(mainFrame).fileList->Append(figure->name, wxColour(200, 60, 40));
    Internals(mainFrame).fileList->Check(index, true);
    skeletons.push_back(std::move(figure));
    return true;
}

struct Timing {
    double rebuild = 0;
    double paint = 0;
};

// The scene rebuild with a sphere and a cylinder tessellated anew for every
// joint and bone, against which the view's shapes compiled once are measured.
void RebuildTessellated() {
    TessellatingRenderer renderer;
    // Recompiles the canvas's scene list in place of UpdateScene, so the paint timed after it
    // draws these freshly tessellated shapes.
    glNewList(Internals(mainCanvas).sceneList, GL_COMPILE);
    for (const Skeleton* figure : Internals(mainFrame).CheckedFigures())
        figure->Draw(Internals(mainFrame).clock.Time(), Internals(mainFrame).cycle, renderer);
    glEndList();
}

// Each tick first steps the clock so the figures move, then times the rebuild and the paint apart.
// glFinish makes the paint time include the GL work, not just its queuing.
Timing Measure(int ticks, bool tessellate) {
    Timing total;
    MyGLCanvas* canvas = mainCanvas;
    for (int i = 0; i < ticks; ++i) {
        Internals(mainFrame).clock.StepForward();
        const auto start = Clock::now();
        if (tessellate)
            RebuildTessellated();
        else
            Internals(mainFrame).UpdateScene();
        const auto rebuilt = Clock::now();
        Internals(canvas).MakeCurrent();
        Internals(canvas).Render();
        glFinish();
        canvas->SwapBuffers();
        const auto painted = Clock::now();
        total.rebuild += Ms(rebuilt - start);
        total.paint += Ms(painted - rebuilt);
    }
    // Per-tick averages; callers pass 3, 20 or 50 ticks, never 0.
    total.rebuild /= ticks;
    total.paint /= ticks;
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a value the environment already sets.
    setenv("LP_NUM_THREADS", "1", 0);
    // The capture beside this source (or the file named on the command line).
    std::string capture = __FILE__;
    // For example, ".../bench/draw_bench.cpp" becomes ".../bench/../tests/data/capture/01_01.bvh".
    capture = capture.substr(0, capture.rfind('/')) + "/../tests/data/capture/01_01.bvh";
    if (argc > 1) capture = argv[1];

    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    const auto ready = Clock::now() + std::chrono::seconds(5);
    while (!Internals(mainCanvas).IsGLReady() && Clock::now() < ready) Pump(10);
    mainFrame->SetClientSize(900, 600);
    Pump(200);
    // Read after pumping, so the layout has given the canvas its final size.
    const wxSize view = mainCanvas->GetClientSize();

    std::printf("view %dx%d, LP_NUM_THREADS=%s, renderer %s\n", view.x, view.y,
                getenv("LP_NUM_THREADS"), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("%8s %-24s %10s %10s %10s %8s\n", "figures", "mode", "rebuild", "paint", "tick",
                "of 40ms");
    int loaded = 0;
    for (const int figures : {1, 10, 50}) {
        // Figures accumulate: the 10-figure row adds 9 to the one already loaded, and the
        // 50-figure row adds 40 more.
        while (loaded < figures) {
            if (!AddFigure(capture)) return 1;
            ++loaded;
        }
        const struct {
            const char* name;
            bool solid;
            bool tessellate;
        } modes[] = {
            {"wireframe", false, false},
            {"solid (shared shapes)", true, false},
            {"solid (tessellated)", true, true},
        };
        for (const auto& mode : modes) {
            mainCanvas->solid = mode.solid;
            Measure(3, mode.tessellate);  // warm up
            // Rows with 50 figures average 20 ticks; the others average 50.
            const Timing t = Measure(figures >= 50 ? 20 : 50, mode.tessellate);
            const double tick = t.rebuild + t.paint;
            // Percentage of a 40 ms tick; for example, 10 ms prints 25.0%.
            std::printf("%8d %-24s %8.2fms %8.2fms %8.2fms %7.1f%%\n", figures, mode.name,
                        t.rebuild, t.paint, tick, 100.0 * tick / 40.0);
        }
    }

    // Pumping after the close lets the frame's close handling and deferred destruction run before
    // OnExit and wx cleanup.
    mainFrame->Close(true);
    Pump(100);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
