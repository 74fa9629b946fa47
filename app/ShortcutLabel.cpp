#include "app/ShortcutLabel.h"

#include <dlfcn.h>
#include <wx/accel.h>
#include <wx/menuitem.h>

namespace {

// GDK's modifier bits.
constexpr unsigned kGdkShift = 1 << 0;
constexpr unsigned kGdkControl = 1 << 2;
constexpr unsigned kGdkAlt = 1 << 3;
// The key name GDK knows no key by.
constexpr unsigned kGdkNoKey = 0xffffff;

}  // namespace

void ShowShortcutInLabel(wxMenuItem* item, const wxAcceleratorEntry& shortcut) {
#ifdef __WXGTK__
    // The program reaches GTK only through wx, which has no call for this; the
    // few GTK calls are looked up at run time. Without them the label only
    // lacks the key.
    const auto childOf =
        reinterpret_cast<GtkWidget* (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    const auto accelLabelType =
        reinterpret_cast<size_t (*)()>(dlsym(RTLD_DEFAULT, "gtk_accel_label_get_type"));
    const auto isA =
        reinterpret_cast<int (*)(void*, size_t)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto keyNamed =
        reinterpret_cast<unsigned (*)(const char*)>(dlsym(RTLD_DEFAULT, "gdk_keyval_from_name"));
    const auto showAccel = reinterpret_cast<void (*)(GtkWidget*, unsigned, unsigned)>(
        dlsym(RTLD_DEFAULT, "gtk_accel_label_set_accel"));
    if (!childOf || !accelLabelType || !isA || !keyNamed || !showAccel) return;

    // A menu item's label is GTK's accelerator label, which shows a key it
    // is given as it shows an accelerator, but does not take it.
    GtkWidget* label = item->GetMenuItem() ? childOf(item->GetMenuItem()) : nullptr;
    if (!label || !isA(label, accelLabelType())) return;
    // wx names keys as GDK does ("Left", "Right").
    const wxAcceleratorEntry key(wxACCEL_NORMAL, shortcut.GetKeyCode());
    const unsigned keyValue = keyNamed(key.ToRawString().utf8_str());
    if (keyValue == 0 || keyValue == kGdkNoKey) return;
    unsigned modifiers = 0;
    if (shortcut.GetFlags() & wxACCEL_SHIFT) modifiers |= kGdkShift;
    if (shortcut.GetFlags() & wxACCEL_CTRL) modifiers |= kGdkControl;
    if (shortcut.GetFlags() & wxACCEL_ALT) modifiers |= kGdkAlt;
    showAccel(label, keyValue, modifiers);
#else
    (void)item;
    (void)shortcut;
#endif
}
