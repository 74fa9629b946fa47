#pragma once

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ExportSequence.h"
#include "model/PlaybackClock.h"

class FileList;
class MySplitter;
class Skeleton;
class wxMenu;
class wxMenuBar;
class wxStatusBar;
class wxToolBar;

// The main window: bars, the list of opened files beside the view, every user
// command, and the clock of playback and export.
class MyFrame : public wxFrame {
public:
    MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MyFrame() override;

    // While the status bar is hidden, field 0's message is kept for the bar
    // that shows it again, and other fields' texts are dropped: a new bar
    // shows the current time.
    void SetStatusText(const wxString& text, int number = 0) override;
    // A highlighted menu item's help text covers the message in status field
    // 0; when the menu closes the field shows the last message again, one
    // written meanwhile included.
    void DoGiveHelp(const wxString& help, bool show) override;

    // The GUI tests' view of the parts below; defined with the tests.
    struct TestAccess;

private:
    // A menu item's keyboard shortcut, as its label gives it.
    struct Shortcut {
        int flags;  // wxACCEL_ALT, wxACCEL_CTRL, wxACCEL_SHIFT
        int keyCode;
        int id;
    };

    // Bars (menus, toolbar, status bar) and the group of animation controls.
    void BuildMenuBar();
    void BuildToolBar();
    void BuildStatusBar();
    void EnableAnimationControls(bool on);
    // Appends a menu item and notes the shortcut after the tab in its label.
    void AppendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                    wxItemKind kind);

    // File menu.
    void OnOpenFile(wxCommandEvent& event);
    void OnCloseSelected(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    // Clock. The step handlers serve the menu and toolbar and the timer alike;
    // while an export runs, the commands that move the time do nothing.
    void OnPlayForward(wxCommandEvent& event);
    void OnPlayBackward(wxCommandEvent& event);
    void OnStepForward(wxCommandEvent& event);
    void OnStepForward(wxTimerEvent& event);
    void OnStepBackward(wxCommandEvent& event);
    void OnStepBackward(wxTimerEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnResetTime(wxCommandEvent& event);
    void OnToggleCycle(wxCommandEvent& event);
    void StartPlayback(bool forward);
    void StopPlayback();
    void UpdateTimeDisplay();
    // After the time changed: the time display and the view follow.
    void ShowTime();

    // View menu and the list's check boxes.
    void OnToggleSolid(wxCommandEvent& event);
    void OnResetView(wxCommandEvent& event);
    void OnToggleFileList(wxCommandEvent& event);
    void OnToggleToolBar(wxCommandEvent& event);
    void OnToggleStatusBar(wxCommandEvent& event);
    void OnFileChecked(wxListEvent& event);

    // The figures of the checked entries, in list order: what the view draws
    // and the export writes.
    std::vector<const Skeleton*> CheckedFigures() const;
    // The same figures as their owners, for an export that outlives their entries.
    std::vector<std::shared_ptr<const Skeleton>> CheckedFigureOwners() const;
    // The list indices of the checked entries that have a figure.
    std::vector<int> CheckedIndices() const;
    // Redraws the checked figures at the current time and cycle setting.
    void UpdateScene();

    void OnAbout(wxCommandEvent& event);

    // Export.
    void OnExport(wxCommandEvent& event);
    // One export tick: writes the current frame and shows the next frame's
    // time, or ends the export. False when a frame could not be written.
    bool OnExportTimer();
    void OnExportTimerEvent(wxTimerEvent& event);
    // Ends the running export with `text` in the status bar.
    void EndExport(const std::string& text);

    // The close box: no tick may reach a frame being destroyed.
    void OnClose(wxCloseEvent& event);

    // The menus' keyboard shortcuts, whichever control has the focus: a key
    // that is the shortcut of a menu item runs that item's command as choosing
    // it does, if the item is available, and goes no further either way.
    void OnCharHook(wxKeyEvent& event);
    // Runs the command of a shortcut's item when the item and its menu are
    // enabled, flipping a check item's mark first as the toolkit does.
    void RunShortcut(int id);
    // Whether the menu bar's title of `menu` is enabled.
    bool IsMenuTitleEnabled(const wxMenu* menu) const;
    // Drops a menu command whose menu is disabled as a whole.
    void OnMenuCommand(wxCommandEvent& event);

    bool cycle = true;
    PlaybackClock clock;
    wxMenuBar* menuBar = nullptr;
    wxToolBar* toolBar = nullptr;
    wxStatusBar* statusBar = nullptr;
    MySplitter* splitter = nullptr;
    FileList* fileList = nullptr;
    wxTimer* animationTimer = nullptr;
    // The running or last export.
    ExportSequence exportSequence;

    std::vector<Shortcut> shortcuts;
    // The latest message for status field 0, kept while the bar is hidden.
    wxString statusMessage;
    // Status field 0's message while a menu help text covers it.
    std::optional<wxString> messageUnderHelp;

    wxDECLARE_EVENT_TABLE();
};

// The one main frame; set at start-up.
extern MyFrame* mainFrame;
