#include "app/WrappingMessageDialog.h"

#ifdef __WXGTK__
#include "app/GtkFunction.h"

namespace {

// GLib's types, as far as the calls here need them.
using GType = unsigned long;
struct GValue;
using EmissionHook = int (*)(void* hint, unsigned count, const GValue* values, void* data);

// Pango breaks a word too long for a line at any character (never within one
// letter and its marks).
constexpr int kWrapWordOrCharacter = 2;  // PANGO_WRAP_WORD_CHAR

// The GTK calls that find a message dialog's labels and set their wrap mode.
struct LabelWrapping {
    LabelWrapping()
        : isA(GtkFunction<int(void*, GType)>("g_type_check_instance_is_a")),
          objectOf(GtkFunction<void*(const GValue*)>("g_value_get_object")),
          toplevelOf(GtkFunction<void*(void*)>("gtk_widget_get_toplevel")),
          setWrapMode(GtkFunction<void(void*, int)>("gtk_label_set_line_wrap_mode")),
          attributesOf(GtkFunction<void*(void*)>("gtk_label_get_attributes")),
          setAttributes(GtkFunction<void(void*, void*)>("gtk_label_set_attributes")),
          newList(GtkFunction<void*()>("pango_attr_list_new")),
          copyList(GtkFunction<void*(void*)>("pango_attr_list_copy")),
          insert(GtkFunction<void(void*, void*)>("pango_attr_list_insert")),
          unref(GtkFunction<void(void*)>("pango_attr_list_unref")),
          noHyphens(GtkFunction<void*(int)>("pango_attr_insert_hyphens_new")) {
        const auto dialogType = GtkFunction<GType()>("gtk_message_dialog_get_type");
        const auto labelType = GtkFunction<GType()>("gtk_label_get_type");
        complete = isA && objectOf && toplevelOf && setWrapMode && dialogType && labelType;
        if (!complete) return;
        messageDialog = dialogType();
        label = labelType();
    }

    // Runs as each widget comes into a window while the box is up. GTK puts
    // the labels into the box's dialog as it makes it, long before it sizes and
    // places it, so the box comes up at the size and the place that wrapping
    // labels need; caught later, when GTK realizes or shows it, it was already
    // placed for its unwrapped width. Button labels never wrap, whatever
    // their mode.
    static int OnNewWindow(void*, unsigned, const GValue* values, void* data) {
        const auto* self = static_cast<const LabelWrapping*>(data);
        void* const widget = self->objectOf(values);  // the first value: the widget
        if (self->isA(widget, self->label) &&
            self->isA(self->toplevelOf(widget), self->messageDialog)) {
            self->setWrapMode(widget, kWrapWordOrCharacter);
            self->DrawNoHyphens(widget);
        }
        return true;  // stays for the next emission
    }

    // Pango draws a hyphen where it breaks a word, which would show a path
    // with a "-" that it does not hold. Older Pango draws none.
    void DrawNoHyphens(void* widget) const {
        if (!attributesOf || !setAttributes || !newList || !copyList || !insert || !unref ||
            !noHyphens)
            return;
        void* const given = attributesOf(widget);
        void* const attributes = given ? copyList(given) : newList();
        insert(attributes, noHyphens(false));
        setAttributes(widget, attributes);
        unref(attributes);
    }

    int (*const isA)(void*, GType);
    void* (*const objectOf)(const GValue*);
    void* (*const toplevelOf)(void*);
    void (*const setWrapMode)(void*, int);
    void* (*const attributesOf)(void*);
    void (*const setAttributes)(void*, void*);
    void* (*const newList)();
    void* (*const copyList)(void*);
    void (*const insert)(void*, void*);
    void (*const unref)(void*);
    void* (*const noHyphens)(int);
    GType messageDialog = 0;
    GType label = 0;
    bool complete = false;
};

// Sets the wrap mode of the labels of each message dialog made while it
// lives. wx makes the box's GTK dialog only as it shows the box, so the
// dialog's labels are caught as they come into it.
class WrapWhileShown {
public:
    WrapWhileShown() {
        const auto lookup = GtkFunction<unsigned(const char*, GType)>("g_signal_lookup");
        const auto widgetType = GtkFunction<GType()>("gtk_widget_get_type");
        const auto addHook =
            GtkFunction<unsigned long(unsigned, unsigned, EmissionHook, void*, void (*)(void*))>(
                "g_signal_add_emission_hook");
        removeHook = GtkFunction<void(unsigned, unsigned long)>("g_signal_remove_emission_hook");
        if (!wrapping.complete || !lookup || !widgetType || !addHook || !removeHook) return;
        signal = lookup("hierarchy-changed", widgetType());
        if (signal) hook = addHook(signal, 0, &LabelWrapping::OnNewWindow, &wrapping, nullptr);
    }
    ~WrapWhileShown() {
        if (hook) removeHook(signal, hook);
    }
    WrapWhileShown(const WrapWhileShown&) = delete;
    WrapWhileShown& operator=(const WrapWhileShown&) = delete;

private:
    LabelWrapping wrapping;
    void (*removeHook)(unsigned, unsigned long) = nullptr;
    unsigned signal = 0;
    unsigned long hook = 0;
};

}  // namespace
#endif

int WrappingMessageDialog::ShowModal() {
#ifdef __WXGTK__
    const WrapWhileShown wrap;
#endif
    return wxMessageDialog::ShowModal();
}
