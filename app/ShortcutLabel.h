#pragma once

class wxAcceleratorEntry;
class wxMenuItem;

// Shows `shortcut` beside the label of `item`, as a menu shows the keyboard
// shortcut of an item, without giving the toolkit the key: for the keys GTK
// takes as no menu shortcut (the plain arrow keys), which the frame serves
// itself, so that the file list and the dialogs keep them.
void ShowShortcutInLabel(wxMenuItem* item, const wxAcceleratorEntry& shortcut);
