#include "tests/gui/RealInput.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/GtkFunction.h"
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

// Gives the X input focus to `toplevel`, a GtkWindow, as a window manager does
// when the user clicks into it, before the click reaches the window. Which of
// its children gets the keys is then for GTK and the program to choose, as with
// a window manager. Returns once GTK knows.
void FocusAsWindowManager(GtkWidget* toplevel) {
    // Xlib's calls, looked up as GTK's are: X's own names for them.
    using XWindow = unsigned long;
    constexpr int kRevertToParent = 2;
    constexpr unsigned long kCurrentTime = 0;
    const auto xWindowOf = GtkFunction<XWindow(void*)>("gdk_x11_window_get_xid");
    const auto gdkWindowOf = GtkFunction<void*(GtkWidget*)>("gtk_widget_get_window");
    const auto getInputFocus = GtkFunction<int(_XDisplay*, XWindow*, int*)>("XGetInputFocus");
    const auto setInputFocus =
        GtkFunction<int(_XDisplay*, XWindow, int, unsigned long)>("XSetInputFocus");
    const auto flush = GtkFunction<int(_XDisplay*)>("XFlush");
    const auto hasFocus = GtkFunction<int(GtkWidget*)>("gtk_window_has_toplevel_focus");
    ASSERT_TRUE(xWindowOf && gdkWindowOf && getInputFocus && setInputFocus && flush && hasFocus)
        << "GDK's or Xlib's functions not found";

    _XDisplay* const display = wxGetX11Display();
    const XWindow window = xWindowOf(gdkWindowOf(toplevel));
    XWindow focus = 0;
    int revertTo = 0;
    getInputFocus(display, &focus, &revertTo);
    if (focus == window) return;
    setInputFocus(display, window, kRevertToParent, kCurrentTime);
    flush(display);
    EXPECT_TRUE(WaitUntil([&] { return hasFocus(toplevel) != 0; }))
        << "the window clicked into never got the focus";
}

}  // namespace

void RealClick(wxWindow* window, const wxPoint& point, int button) {
    ReleaseCounter counter;
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    Pump(20);
    // The tests run without a window manager, so nothing else gives the focus:
    // a main window that came up after an earlier one was closed would take
    // clicks without ever learning that it has the focus.
    FocusAsWindowManager(wxGetTopLevelParent(window)->GetHandle());
    input.MouseClick(button);
    EXPECT_TRUE(WaitUntil([&] { return counter.buttons > 0; }))
        << "the click at " << point.x << "," << point.y << " never arrived";
}

void RealClick(GtkWidget* widget, const wxPoint& point) {
    const auto toplevelOf = GtkFunction<GtkWidget*(GtkWidget*)>("gtk_widget_get_toplevel");
    const auto translate = GtkFunction<int(GtkWidget*, GtkWidget*, int, int, int*, int*)>(
        "gtk_widget_translate_coordinates");
    const auto gdkWindowOf = GtkFunction<void*(GtkWidget*)>("gtk_widget_get_window");
    const auto originOf = GtkFunction<int(void*, int*, int*)>("gdk_window_get_origin");
    ASSERT_TRUE(toplevelOf && translate && gdkWindowOf && originOf) << "GTK's functions not found";
    GtkWidget* const toplevel = toplevelOf(widget);
    wxPoint onScreen;
    ASSERT_TRUE(translate(widget, toplevel, point.x, point.y, &onScreen.x, &onScreen.y));
    wxPoint origin;
    originOf(gdkWindowOf(toplevel), &origin.x, &origin.y);
    wxUIActionSimulator input;
    input.MouseMove(onScreen + origin);
    Pump(20);
    FocusAsWindowManager(toplevel);
    input.MouseClick();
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
