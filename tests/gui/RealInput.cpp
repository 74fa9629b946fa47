#include "tests/gui/RealInput.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>

#include "tests/gui/GuiTest.h"

namespace guitest {

namespace {

// Counts the releases of mouse buttons and keys the program handles; a
// release comes after the press, so once it is counted the press is done.
class ReleaseCounter : public wxEventFilter {
public:
    ReleaseCounter() { wxEvtHandler::AddFilter(this); }
    ~ReleaseCounter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP) ++buttons;
        if (type == wxEVT_KEY_UP) keys.push_back(static_cast<wxKeyEvent&>(event).GetKeyCode());
        return Event_Skip;
    }

    int buttons = 0;
    std::vector<int> keys;
};

}  // namespace

void RealClick(wxWindow* window, const wxPoint& point, int button) {
    ReleaseCounter counter;
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    Pump(20);
    input.MouseClick(button);
    EXPECT_TRUE(WaitUntil([&] { return counter.buttons > 0; }))
        << "the click at " << point.x << "," << point.y << " never arrived";
    // A window manager gives the focus to the window clicked into. Without one,
    // a main window that came up after an earlier one was closed may take clicks
    // without ever learning that it has the focus, and keys then reach only the
    // menu shortcuts, which pass the program by as key events.
    if (!wxWindow::FindFocus()) {
        window->SetFocus();
        EXPECT_TRUE(WaitUntil([] { return wxWindow::FindFocus() != nullptr; }))
            << "the window clicked into never got the focus";
    }
}

void RealKey(int keyCode, int modifiers) {
    ReleaseCounter counter;
    wxUIActionSimulator input;
    input.Char(keyCode, modifiers);
    const auto released = [&] {
        for (int key : counter.keys)
            if (key == keyCode) return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(released)) << "key " << keyCode << " never arrived";
}

void ParkPointer() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    wxUIActionSimulator().MouseMove(screen.GetBottomRight());
    Pump(20);
}

}  // namespace guitest
