#include "app/MyFrame.h"

#include <wx/accel.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <cstdlib>
#include <memory>

#include "app/AboutDialog.h"
#include "app/ChosenFile.h"
#include "app/Figures.h"
#include "app/FileList.h"
#include "app/Identifiers.h"
#include "app/MySplitter.h"
#include "app/Resources.h"
#include "app/ShortcutLabel.h"
#include "bvh/LoadFigure.h"
#include "model/FigureColour.h"
#include "model/NumberFormat.h"
#include "model/Skeleton.h"
#include "view/MyGLCanvas.h"

MyFrame* mainFrame = nullptr;

MyFrame::MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    SetIcons(LoadIconBundleResource("dancer"));

    BuildMenuBar();
    BuildToolBar();
    BuildStatusBar();
    SetStatusText("Welcome to Kelvora 2!", 0);

    splitter = new MySplitter(this);
    fileList = new FileList(splitter, ID_FILE_LIST);
    mainCanvas = new MyGLCanvas(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxSUNKEN_BORDER, "MyGLCanvas");
    mainCanvas->InitGL();
    splitter->SplitWithSavedSash(fileList, mainCanvas);

    // The clock starts stopped at time 0, forward.
    animationTimer = new wxTimer();

    menuBar->Check(ID_CYCLE, true);
    menuBar->Check(ID_SOLID, mainCanvas->solid);
    UpdateTimeDisplay();

    // Ahead of the event table's handlers.
    Bind(wxEVT_MENU, &MyFrame::OnMenuCommand, this);
}

MyFrame::~MyFrame() {
    animationTimer->Stop();
    delete animationTimer;
}

void MyFrame::OnClose(wxCloseEvent& event) {
    animationTimer->Stop();
    event.Skip();
}

// ---- Bars -----------------------------------------------------------------

void MyFrame::BuildMenuBar() {
    shortcuts.clear();

    wxMenu* fileMenu = new wxMenu;
    AppendItem(fileMenu, wxID_OPEN, "&Open...\tO", "Open a motion file", wxITEM_NORMAL);
    AppendItem(fileMenu, wxID_CLOSE, "&Close selected", "Close selected motion files",
               wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    AppendItem(fileMenu, wxID_EXIT, "E&xit\tAlt-X", "Quit this program", wxITEM_NORMAL);

    wxMenu* animationMenu = new wxMenu;
    AppendItem(animationMenu, ID_PLAY_BACKWARD, "Play &backwards\tCtrl-Left",
               "Play animation backwards", wxITEM_NORMAL);
    {
        // GTK takes no plain arrow key as a menu shortcut and says so in a
        // debug message; AppendItem sees to these keys.
        wxLogNull quiet;
        AppendItem(animationMenu, ID_STEP_BACKWARD, "B&ack one frame\tLeft", "Play back one frame",
                   wxITEM_NORMAL);
    }
    AppendItem(animationMenu, ID_PAUSE, "&Pause\tSpace", "Pause the animation", wxITEM_NORMAL);
    {
        wxLogNull quiet;
        AppendItem(animationMenu, ID_STEP_FORWARD, "F&orward one frame\tRight",
                   "Play forward one frame", wxITEM_NORMAL);
    }
    AppendItem(animationMenu, ID_PLAY_FORWARD, "Play &forward\tCtrl-Right",
               "Play animation forward", wxITEM_NORMAL);
    animationMenu->AppendSeparator();
    AppendItem(animationMenu, ID_RESET_TIME, "&Reset time\tT", "Reset time to zero", wxITEM_NORMAL);
    AppendItem(animationMenu, ID_CYCLE, "&Cycle animation\tC",
               "Cycle/stop animation after last frame", wxITEM_CHECK);
    animationMenu->AppendSeparator();
    AppendItem(animationMenu, ID_EXPORT, "&Export...\tE",
               "Export all frames in animation as POV-Ray scene files", wxITEM_NORMAL);

    wxMenu* viewMenu = new wxMenu;
    AppendItem(viewMenu, ID_SOLID, "&Solid redering\tS",
               "Switch between solid and wireframe OpenGL rendering", wxITEM_CHECK);
    viewMenu->AppendSeparator();
    AppendItem(viewMenu, ID_RESET_VIEW, "&Reset view\tV", "Set the initial view to the scene",
               wxITEM_NORMAL);
    viewMenu->AppendSeparator();
    AppendItem(viewMenu, ID_SHOW_FILE_LIST, "Show opened files",
               "Show/hide the list of opened files", wxITEM_CHECK);
    AppendItem(viewMenu, ID_SHOW_TOOLBAR, "Show toolbar", "Show/hide toolbar", wxITEM_CHECK);
    AppendItem(viewMenu, ID_SHOW_STATUSBAR, "Show statusbar", "Show/hide statusbar", wxITEM_CHECK);
    viewMenu->Check(ID_SHOW_FILE_LIST, true);
    viewMenu->Check(ID_SHOW_TOOLBAR, true);
    viewMenu->Check(ID_SHOW_STATUSBAR, true);

    wxMenu* helpMenu = new wxMenu;
    AppendItem(helpMenu, ID_ABOUT, "&About...\tF1", "Show dialog with program information",
               wxITEM_NORMAL);

    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(animationMenu, "&Animation");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);

    EnableAnimationControls(false);
}

void MyFrame::AppendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                         wxItemKind kind) {
    // Read from the label as written: GTK drops the shortcuts it will not
    // take from the item's own label.
    const std::unique_ptr<wxAcceleratorEntry> accel(wxAcceleratorEntry::Create(label));
    if (accel)
        shortcuts.push_back({accel->GetFlags() & (wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT),
                             accel->GetKeyCode(), id});
    // GTK gives an item with a standard identifier (Close is one) that
    // standard command's shortcut when the label names none, or none that GTK
    // takes. So the item is made under a number of no standard meaning and
    // takes its own identifier afterwards: it keeps only its label's shortcut.
    wxMenuItem* item = menu->Append(wxID_HIGHEST + 1, label, help, kind);
    item->SetId(id);
    // A shortcut that GTK refused (the plain arrow keys) is served by
    // OnCharHook; the label names it all the same.
    if (accel && !std::unique_ptr<wxAcceleratorEntry>(item->GetAccel()))
        ShowShortcutInLabel(item, *accel);
}

void MyFrame::BuildToolBar() {
    toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, ID_TOOLBAR, "toolbar");

    const auto addTool = [this](int id, const char* label, const char* picture,
                                const char* tooltip) {
        toolBar->AddTool(id, label, LoadBitmapResource(picture), wxNullBitmap, wxITEM_NORMAL,
                         tooltip, "");
    };
    addTool(wxID_OPEN, "Open", "open", "Open file");
    toolBar->AddSeparator();
    addTool(ID_PLAY_BACKWARD, "Back", "back", "Play backward");
    addTool(ID_STEP_BACKWARD, "Back 1 frame", "back_one", "Back 1 frame");
    addTool(ID_PAUSE, "Pause", "stop", "Pause the animation");
    addTool(ID_STEP_FORWARD, "Forward 1 frame", "fwd_one", "Forward 1 frame");
    addTool(ID_PLAY_FORWARD, "Forward", "fwd", "Play forward");
    toolBar->AddSeparator();
    addTool(ID_RESET_VIEW, "Reset", "reset", "Reset view");
    toolBar->AddSeparator();
    addTool(ID_ABOUT, "Help", "help", "Information about the program");
    toolBar->Realize();

    EnableAnimationControls(!skeletons.empty());
}

void MyFrame::BuildStatusBar() { statusBar = CreateStatusBar(2, wxSTB_SIZEGRIP, 0, "status_line"); }

// The Animation menu's place on the menu bar, after File.
constexpr size_t kAnimationMenuPosition = 1;

void MyFrame::EnableAnimationControls(bool on) {
    // The whole menu, title included: every item in it needs a figure.
    menuBar->EnableTop(kAnimationMenuPosition, on);
    if (toolBar) {
        toolBar->EnableTool(ID_PLAY_BACKWARD, on);
        toolBar->EnableTool(ID_STEP_BACKWARD, on);
        toolBar->EnableTool(ID_PAUSE, on);
        toolBar->EnableTool(ID_STEP_FORWARD, on);
        toolBar->EnableTool(ID_PLAY_FORWARD, on);
        toolBar->EnableTool(ID_RESET_VIEW, on);
    }
}

void MyFrame::OnCharHook(wxKeyEvent& event) {
    // Keys typed in a dialog belong to the dialog.
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source && wxGetTopLevelParent(source) != this) {
        event.Skip();
        return;
    }
    // GTK hands plain keys to the focused control and never on to the menus,
    // and it fires the shortcuts of items under a disabled menu title; so the
    // frame serves every shortcut itself, before the control sees the key.
    int flags = wxACCEL_NORMAL;
    if (event.AltDown()) flags |= wxACCEL_ALT;
    if (event.ControlDown()) flags |= wxACCEL_CTRL;
    if (event.ShiftDown()) flags |= wxACCEL_SHIFT;
    for (const Shortcut& shortcut : shortcuts) {
        if (shortcut.flags != flags || shortcut.keyCode != event.GetKeyCode()) continue;
        // Not skipped: the toolkit's own shortcut must not fire it again.
        RunShortcut(shortcut.id);
        return;
    }
    event.Skip();
}

void MyFrame::RunShortcut(int id) {
    wxMenu* menu = nullptr;
    wxMenuItem* item = menuBar->FindItem(id, &menu);
    if (!item || !menu || !item->IsEnabled() || !IsMenuTitleEnabled(menu)) return;
    if (item->IsCheckable()) item->Check(!item->IsChecked());
    menu->SendEvent(id, item->IsCheckable() ? item->IsChecked() : -1);
}

bool MyFrame::IsMenuTitleEnabled(const wxMenu* menu) const {
    for (size_t pos = 0; pos < menuBar->GetMenuCount(); ++pos)
        if (menuBar->GetMenu(pos) == menu) return menuBar->IsEnabledTop(pos);
    return true;
}

void MyFrame::OnMenuCommand(wxCommandEvent& event) {
    // With no control focused, GTK still fires the shortcuts of items under
    // a disabled menu title; those commands are off and must not run.
    const wxMenu* menu = dynamic_cast<const wxMenu*>(event.GetEventObject());
    if (menu && !IsMenuTitleEnabled(menu)) return;
    event.Skip();
}

void MyFrame::SetStatusText(const wxString& text, int number) {
    // Kept while the bar is hidden too, for the bar that shows it again.
    if (number == 0) statusMessage = text;
    if (!statusBar) return;
    wxFrame::SetStatusText(text, number);
    if (number == 0 && messageUnderHelp) *messageUnderHelp = text;
}

void MyFrame::DoGiveHelp(const wxString& help, bool show) {
    // The toolkit's own version restores the text it saw at the first
    // highlight unless the field changed since its last help text, so a
    // message written while a menu is open and then covered by another help
    // text would be lost.
    if (!statusBar) {
        messageUnderHelp.reset();
        return;
    }
    if (show) {
        // An empty help text while no help shows is a tool's, as the pointer
        // comes to rest on it: the tools have no long help, and showing it
        // would blank the message. A menu that closes over the toolbar leaves
        // the pointer on a tool just after the chosen command wrote its own.
        if (!messageUnderHelp && help.empty()) return;
        if (!messageUnderHelp) messageUnderHelp = statusBar->GetStatusText(0);
        statusBar->SetStatusText(help, 0);
    } else if (messageUnderHelp) {
        statusBar->SetStatusText(*messageUnderHelp, 0);
        messageUnderHelp.reset();
    }
}

// ---- File menu --------------------------------------------------------------

void MyFrame::OnOpenFile(wxCommandEvent&) {
    wxFileDialog dialog(this, "Open a motion file", "", ".bvh",
                        "Biovision hierarchy files (*.bvh)|*.bvh|All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK) return;
    SetStatusText("Loading...", 0);

    const ChosenFile chosen = GetChosenFile(dialog);
    std::unique_ptr<Skeleton> figure = LoadFigure(chosen.dir + "/" + chosen.file);
    if (!figure) return;
    // The colour is drawn once the file has been read.
    const double hueDraw = rand() / (RAND_MAX + 1.0);
    const double saturationDraw = rand() / (RAND_MAX + 1.0);
    const Rgb colour = FigureColour(hueDraw, saturationDraw);
    figure->red = colour.red;
    figure->green = colour.green;
    figure->blue = colour.blue;
    const int index = fileList->Append(wxString(figure->name.c_str(), *wxConvFileName),
                                       wxColour(figure->red, figure->green, figure->blue));
    fileList->Check(index, true);
    const double duration = figure->motion->duration;
    skeletons.push_back(std::move(figure));

    SetStatusText(chosen.name + "  / duration " + FormatGeneral(duration, 5) + " s /", 0);
    EnableAnimationControls(true);
    UpdateScene();
}

void MyFrame::OnCloseSelected(wxCommandEvent&) {
    // From the last entry down, so that the indices still to visit stay valid.
    for (int i = fileList->GetCount() - 1; i >= 0; --i) {
        if (!fileList->IsSelected(i)) continue;
        fileList->Delete(i);
        if (i < static_cast<int>(skeletons.size())) skeletons.erase(skeletons.begin() + i);
    }
    if (fileList->GetCount() == 0) {
        // Pause goes off with the other animation commands, so nothing else
        // could stop the playback, and the next clip would open mid-play.
        if (clock.IsPlaying()) StopPlayback();
        // An export goes on with the figures it started with; Pause must stay
        // at hand to stop it, so the commands go off when it ends.
        if (!clock.IsExporting()) EnableAnimationControls(false);
    }
    UpdateScene();
}

void MyFrame::OnQuit(wxCommandEvent&) {
    // No tick may draw the figures once they are gone.
    animationTimer->Stop();
    while (!skeletons.empty()) skeletons.pop_back();
    Close(true);
}

// ---- Clock ------------------------------------------------------------------

void MyFrame::StartPlayback(bool forward) {
    if (!clock.Play(forward)) return;
    SetStatusText(forward ? "Playing forward..." : "Playing backwards...", 0);
    animationTimer->SetOwner(this, forward ? ID_TIMER_FORWARD : ID_TIMER_BACKWARD);
    animationTimer->Start(kTickPeriodMs, wxTIMER_CONTINUOUS);
}

void MyFrame::OnPlayForward(wxCommandEvent&) { StartPlayback(true); }

void MyFrame::OnPlayBackward(wxCommandEvent&) { StartPlayback(false); }

void MyFrame::ShowTime() {
    UpdateTimeDisplay();
    UpdateScene();
}

void MyFrame::OnStepForward(wxCommandEvent&) {
    if (clock.StepForward()) ShowTime();
}

void MyFrame::OnStepForward(wxTimerEvent&) {
    if (clock.StepForward()) ShowTime();
}

void MyFrame::OnStepBackward(wxCommandEvent&) {
    if (clock.StepBackward()) ShowTime();
}

void MyFrame::OnStepBackward(wxTimerEvent&) {
    if (clock.StepBackward()) ShowTime();
}

void MyFrame::OnPause(wxCommandEvent&) {
    switch (clock.GetState()) {
        case PlaybackClock::State::Exporting:
            EndExport(exportSequence.StoppedText());
            break;
        case PlaybackClock::State::Playing:
            StopPlayback();
            break;
        case PlaybackClock::State::Stopped:
            StartPlayback(clock.IsForward());
            break;
    }
}

void MyFrame::StopPlayback() {
    SetStatusText("Stop", 0);
    animationTimer->Stop();
    clock.Stop();
}

void MyFrame::OnResetTime(wxCommandEvent&) {
    if (clock.Reset()) ShowTime();
}

void MyFrame::OnToggleCycle(wxCommandEvent&) {
    cycle = !cycle;
    menuBar->Check(ID_CYCLE, cycle);
}

void MyFrame::UpdateTimeDisplay() { SetStatusText(FormatTimeText(clock.Time()), 1); }

// ---- View menu --------------------------------------------------------------

void MyFrame::OnToggleSolid(wxCommandEvent&) {
    mainCanvas->solid = !mainCanvas->solid;
    menuBar->Check(ID_SOLID, mainCanvas->solid);
    UpdateScene();
}

void MyFrame::OnResetView(wxCommandEvent&) {
    mainCanvas->ResetView();
    UpdateScene();
}

void MyFrame::OnToggleFileList(wxCommandEvent&) {
    if (menuBar->IsChecked(ID_SHOW_FILE_LIST)) {
        fileList->Show(true);
        mainCanvas->Show(true);
        splitter->SplitWithSavedSash(fileList, mainCanvas);
    } else {
        // A hidden list keeps no focus, and with no control focused the keys
        // would reach only the toolkit's menu shortcuts.
        const wxWindow* focus = FindFocus();
        const bool listHadFocus = focus && (focus == fileList || focus->GetParent() == fileList);
        splitter->Unsplit(fileList);
        if (listHadFocus) mainCanvas->SetFocus();
    }
}

void MyFrame::OnToggleToolBar(wxCommandEvent&) {
    if (menuBar->IsChecked(ID_SHOW_TOOLBAR)) {
        if (!toolBar) BuildToolBar();
    } else if (toolBar) {
        wxToolBar* old = toolBar;
        toolBar = nullptr;
        SetToolBar(nullptr);
        delete old;
    }
    const wxSize client = GetClientSize();
    mainCanvas->SetSize(client);
    // The splitter must follow the new client area too: neither under a new
    // toolbar nor short of the space a deleted one leaves.
    splitter->SetSize(0, 0, client.x, client.y);
    splitter->SizeWindows();
}

void MyFrame::OnToggleStatusBar(wxCommandEvent&) {
    if (menuBar->IsChecked(ID_SHOW_STATUSBAR)) {
        if (!statusBar) {
            // A new bar starts blank: it shows at once what the old one would.
            BuildStatusBar();
            SetStatusText(statusMessage, 0);
            UpdateTimeDisplay();
        }
    } else if (statusBar) {
        wxStatusBar* old = statusBar;
        statusBar = nullptr;
        SetStatusBar(nullptr);
        delete old;
    }
    const wxSize client = GetClientSize();
    splitter->SetSize(client);
}

void MyFrame::OnFileChecked(wxListEvent&) { UpdateScene(); }

std::vector<int> MyFrame::CheckedIndices() const {
    std::vector<int> indices;
    const int count = fileList->GetCount();
    for (int i = 0; i < count && i < static_cast<int>(skeletons.size()); ++i)
        if (fileList->IsChecked(i)) indices.push_back(i);
    return indices;
}

std::vector<std::shared_ptr<const Skeleton>> MyFrame::CheckedFigureOwners() const {
    std::vector<std::shared_ptr<const Skeleton>> figures;
    for (int i : CheckedIndices()) figures.push_back(skeletons[i]);
    return figures;
}

std::vector<const Skeleton*> MyFrame::CheckedFigures() const {
    // Every tick redraws these: plain pointers, without the shared owners'
    // counting.
    std::vector<const Skeleton*> figures;
    for (int i : CheckedIndices()) figures.push_back(skeletons[i].get());
    return figures;
}

void MyFrame::UpdateScene() { mainCanvas->UpdateScene(CheckedFigures(), clock.Time(), cycle); }

void MyFrame::OnAbout(wxCommandEvent&) {
    AboutDialog dialog(this);
    dialog.ShowModal();
}

// clang-format off
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(wxID_OPEN, MyFrame::OnOpenFile)
    EVT_MENU(wxID_CLOSE, MyFrame::OnCloseSelected)
    EVT_MENU(wxID_EXIT, MyFrame::OnQuit)
    EVT_MENU(ID_PLAY_BACKWARD, MyFrame::OnPlayBackward)
    EVT_MENU(ID_STEP_BACKWARD, MyFrame::OnStepBackward)
    EVT_MENU(ID_PAUSE, MyFrame::OnPause)
    EVT_MENU(ID_STEP_FORWARD, MyFrame::OnStepForward)
    EVT_MENU(ID_PLAY_FORWARD, MyFrame::OnPlayForward)
    EVT_MENU(ID_RESET_TIME, MyFrame::OnResetTime)
    EVT_MENU(ID_RESET_VIEW, MyFrame::OnResetView)
    EVT_MENU(ID_CYCLE, MyFrame::OnToggleCycle)
    EVT_MENU(ID_SOLID, MyFrame::OnToggleSolid)
    EVT_MENU(ID_SHOW_FILE_LIST, MyFrame::OnToggleFileList)
    EVT_MENU(ID_SHOW_TOOLBAR, MyFrame::OnToggleToolBar)
    EVT_MENU(ID_SHOW_STATUSBAR, MyFrame::OnToggleStatusBar)
    EVT_MENU(ID_EXPORT, MyFrame::OnExport)
    EVT_MENU(ID_ABOUT, MyFrame::OnAbout)
    EVT_TIMER(ID_TIMER_FORWARD, MyFrame::OnStepForward)
    EVT_TIMER(ID_TIMER_BACKWARD, MyFrame::OnStepBackward)
    EVT_TIMER(ID_TIMER_EXPORT, MyFrame::OnExportTimerEvent)
    EVT_LIST_ITEM_CHECKED(ID_FILE_LIST, MyFrame::OnFileChecked)
    EVT_LIST_ITEM_UNCHECKED(ID_FILE_LIST, MyFrame::OnFileChecked)
    EVT_CLOSE(MyFrame::OnClose)
    EVT_CHAR_HOOK(MyFrame::OnCharHook)
wxEND_EVENT_TABLE()
