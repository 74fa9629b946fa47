#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/GtkFunction.h"
#include "model/ErrorReporting.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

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

namespace {

// The box's message: the first label of its message area.
GtkWidget* MessageLabel(GtkWidget* box) {
    using GType = unsigned long;
    struct Search {
        int (*isA)(void*, GType);
        GType label;
        GtkWidget* found;
    } search{GtkFunction<int(void*, GType)>("g_type_check_instance_is_a"),
             GtkFunction<GType()>("gtk_label_get_type")(), nullptr};
    GtkWidget* const area =
        GtkFunction<GtkWidget*(GtkWidget*)>("gtk_message_dialog_get_message_area")(box);
    GtkFunction<void(GtkWidget*, void (*)(GtkWidget*, void*), void*)>("gtk_container_foreach")(
        area,
        [](GtkWidget* child, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!s->found && s->isA(child, s->label)) s->found = child;
        },
        &search);
    return search.found;
}

// The text attributes of a label, as Pango writes them: "0 4294967295
// insert-hyphens false", ...
std::string LabelAttributes(GtkWidget* label) {
    void* const list = GtkFunction<void*(GtkWidget*)>("gtk_label_get_attributes")(label);
    if (!list) return "";
    char* const text = GtkFunction<char*(void*)>("pango_attr_list_to_string")(list);
    const std::string attributes = text ? text : "";
    GtkFunction<void(void*)>("g_free")(text);
    return attributes;
}

std::string ClipboardText() {
    wxClipboardLocker open;
    wxTextDataObject text;
    if (!open || !wxTheClipboard->GetData(text)) return "";
    return std::string(text.GetText().utf8_str());
}

}  // namespace

// What the user copies from a box is the message itself, byte for byte: a long
// path, and letters with marks that combine with them (the kana voiced mark, a
// Devanagari vowel sign, a Hangul vowel, a Thai vowel). The user clicks into
// the message, selects all of it and copies it with the keyboard.
TEST_F(MessageBoxTest, CopiedTextIsTheMessage) {
    const std::string message =
        "Unable to open file /tmp/" + std::string(120, 'd') + "/" + std::string(100, 'e') +
        "\xE3\x81\x8B\xE3\x82\x99\xE0\xA4\x95\xE0\xA4\xBE\xE1\x84\x80\xE1\x85\xA1"
        "\xE0\xB8\x81\xE0\xB8\xB4.bvh";
    constexpr int kWrapWordOrCharacter = 2;  // PANGO_WRAP_WORD_CHAR
    std::string shown, copied, attributes;
    int wrapMode = -1;
    ShowErrorBox(message, [&](GtkWidget* box, const wxRect&) {
        GtkWidget* const label = MessageLabel(box);
        ASSERT_NE(label, nullptr);
        shown = GtkFunction<const char*(GtkWidget*)>("gtk_label_get_text")(label);
        wrapMode = GtkFunction<int(GtkWidget*)>("gtk_label_get_line_wrap_mode")(label);
        attributes = LabelAttributes(label);
        // The box is GTK's own: its keys never pass wx, where RealKey waits for
        // them, so each step waits for what it does.
        RealClick(label, wxPoint(10, 10));
        ASSERT_TRUE(WaitUntil([&] {
            return GtkFunction<int(GtkWidget*)>("gtk_widget_has_focus")(label) != 0;
        })) << "the click did not reach the message";
        wxUIActionSimulator input;
        input.Char('A', wxMOD_CONTROL);
        const auto selected = [&] {
            int start = 0, end = 0;
            GtkFunction<int(GtkWidget*, int*, int*)>("gtk_label_get_selection_bounds")(
                label, &start, &end);
            return start == 0 && std::size_t(end) == wxString::FromUTF8(shown).length();
        };
        ASSERT_TRUE(WaitUntil(selected)) << "Ctrl+A did not select the whole message";
        const std::string before = "before the copy";
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(before));
            wxTheClipboard->Close();
        }
        input.Char('C', wxMOD_CONTROL);
        WaitUntil([&] { return (copied = ClipboardText()) != before; });
    });
    EXPECT_EQ(shown, message);
    EXPECT_EQ(wrapMode, kWrapWordOrCharacter);
    // Nor does the box show a hyphen where a line breaks within the path.
    EXPECT_NE(attributes.find("insert-hyphens false"), std::string::npos) << attributes;
    EXPECT_EQ(copied, message);
    ParkPointer();
}
