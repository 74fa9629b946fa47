/*
 * Maps picture names to XPM data compiled into the program. Toolbar bitmaps come from a linear
 * search of kBitmaps. The icon "dancer" is matched on its own in both icon loaders, and its bundle
 * also gets dancer16_xpm. A name that is not matched gives a default-constructed, invalid object.
 */
#include "app/Resources.h"

#include <cstring>

// The pictures are compiled in as XPM data.
#include "resources/back.xpm"
#include "resources/back_one.xpm"
#include "resources/dancer.xpm"
#include "resources/fwd.xpm"
#include "resources/fwd_one.xpm"
#include "resources/help.xpm"
#include "resources/open.xpm"
#include "resources/reset.xpm"
#include "resources/stop.xpm"

namespace {

struct NamedPicture {
    const char* name;
    const char* const* xpm;
};

const NamedPicture kBitmaps[] = {
    {"open", open_xpm}, {"help", help_xpm},       {"back", back_xpm}, {"back_one", back_one_xpm},
    {"stop", stop_xpm}, {"fwd_one", fwd_one_xpm}, {"fwd", fwd_xpm},   {"reset", reset_xpm},
};

// Comparison is exact and case-sensitive; null means the name is not in the table.
const char* const* FindBitmap(const std::string& name) {
    for (const NamedPicture& picture : kBitmaps)
        if (name == picture.name) return picture.xpm;
    return nullptr;
}

}  // namespace

wxIcon LoadIconResource(const std::string& name) {
    if (name == "dancer") return wxIcon(dancer_xpm);
    return wxIcon();
}

wxIconBundle LoadIconBundleResource(const std::string& name) {
    wxIconBundle bundle;
    if (name == "dancer") {
        bundle.AddIcon(wxIcon(dancer_xpm));
        bundle.AddIcon(wxIcon(dancer16_xpm));
    }
    return bundle;
}

wxBitmap LoadBitmapResource(const std::string& name) {
    if (const char* const* xpm = FindBitmap(name)) return wxBitmap(xpm);
    return wxBitmap();
}
