#include <wx/display.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/GtkFunction.h"
#include "model/ErrorReporting.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

// The error box as GTK puts it on the screen: found by its title once it is
// shown and its place has settled, handed to `use`, then answered with OK.
class BoxWatcher : public wxTimer {
public:
    explicit BoxWatcher(std::function<void(GtkWidget* box, const wxRect& place)> onShown)
        : use(std::move(onShown)),
          deadline(std::chrono::steady_clock::now() + std::chrono::seconds(5)) {
        Start(kPollMs);
    }

    bool found = false;

protected:
    void Notify() override {
        GtkWidget* const dialog = FindBox();
        if (!dialog) return;
        wxRect now;
        if (GtkFunction<int(GtkWidget*)>("gtk_widget_get_mapped")(dialog)) {
            void* const window = GtkFunction<void*(GtkWidget*)>("gtk_widget_get_window")(dialog);
            GtkFunction<int(void*, int*, int*)>("gdk_window_get_origin")(window, &now.x, &now.y);
            now.width = GtkFunction<int(void*)>("gdk_window_get_width")(window);
            now.height = GtkFunction<int(void*)>("gdk_window_get_height")(window);
        }
        found = !now.IsEmpty() && now == place;
        place = now;
        if (!found && std::chrono::steady_clock::now() < deadline) return;
        Stop();
        if (found) use(dialog, place);
        GtkFunction<void(GtkWidget*, int)>("gtk_dialog_response")(dialog, kResponseOk);
    }

private:
    struct ListNode {  // GList
        GtkWidget* data;
        ListNode* next;
        ListNode* prev;
    };
    static constexpr int kPollMs = 20;
    static constexpr int kResponseOk = -5;  // GTK_RESPONSE_OK

    static GtkWidget* FindBox() {
        GtkWidget* box = nullptr;
        ListNode* const all = GtkFunction<ListNode*()>("gtk_window_list_toplevels")();
        for (ListNode* node = all; node; node = node->next) {
            const char* const title =
                GtkFunction<const char*(GtkWidget*)>("gtk_window_get_title")(node->data);
            if (title && std::string(title) == "Error") box = node->data;
        }
        GtkFunction<void(ListNode*)>("g_list_free")(all);
        return box;
    }

    const std::function<void(GtkWidget*, const wxRect&)> use;
    const std::chrono::steady_clock::time_point deadline;
    wxRect place;
};

class MessageBoxTest : public FrameTest {
protected:
    // Shows `message` in the program's error box on the screen; `use` gets the
    // box once it is up.
    void ShowErrorBox(const std::string& message,
                      std::function<void(GtkWidget* box, const wxRect& place)> use) {
        SetErrorHandler(appErrorHandler);
        ShowNextMessageBox();
        BoxWatcher watcher(std::move(use));
        ShowError(message);
        ASSERT_EQ(messageBoxes.size(), 1u);
        ASSERT_TRUE(watcher.found) << "the box did not come up";
    }
};

}  // namespace

// GTK wraps a box's text only between words unless told otherwise: the box for
// a 253-character name was 2,118 pixels wide and started left of the screen.
TEST_F(MessageBoxTest, ErrorBoxForALongNameFitsTheScreen) {
    wxRect box;
    ShowErrorBox(
        "Unable to create file /tmp/" + std::string(253, 'e') + ".ini: the name is too long",
        [&](GtkWidget*, const wxRect& place) { box = place; });
    const wxRect screen = wxDisplay(frame()).GetGeometry();
    EXPECT_TRUE(screen.Contains(box))
        << "box " << box.x << "," << box.y << " " << box.width << "x" << box.height
        << " on a screen of " << screen.width << "x" << screen.height;
}
