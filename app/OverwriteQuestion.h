#pragma once

#include <string>

class wxFileDialog;

// The save dialog asks before it replaces a file, in a box of the toolkit's
// own whose text holds the file's name unbroken: a long name makes that box
// wider than the screen. This puts our question in its place, with the same
// choices (Replace, the default, or Cancel, which goes back to the dialog),
// in a box whose text wraps. Where the toolkit is not GTK, its own question
// stays.
void AskOwnOverwriteQuestion(wxFileDialog& dialog);

// The question before replacing a file of the export: "The <what> <file>
// already exists in <dir>.\nDo you want to replace it?".
std::string ReplaceQuestionText(const std::string& what, const std::string& file,
                                const std::string& dir);
