#pragma once
#include <string>
#include <vector>

#include "common/TemporaryFolder.h"

// The gallery program run in a terminal of its own: a detached tmux session on a
// private server, whose screen the test reads and to which it sends keys. The
// pane's shell notes the terminal modes before and after the program, the
// program's pid and its exit code, all in a fresh folder.
class GalleryTerminal {
public:
    GalleryTerminal();
    // Starts the program in the folder, on a terminal of that size.
    void Start(const std::vector<std::string>& arguments, int width = 100, int height = 30);
    // Starts it as `output=$(vyndlg ARGUMENTS)` does, its standard output a pipe;
    // what it printed there (with a final line break) is TakenOutput() once it ended.
    void StartTakingOutput(const std::vector<std::string>& arguments);
    std::string TakenOutput() const;
    // The same, the program run as the user and group of those ids, with no other group.
    void StartAs(int user, int group, const std::vector<std::string>& arguments);
    ~GalleryTerminal();
    GalleryTerminal(const GalleryTerminal&) = delete;
    GalleryTerminal& operator=(const GalleryTerminal&) = delete;

    // The program started from now on runs with this variable set, as with TERM=xterm
    // inside tmux (the pane's own TERM is tmux's).
    void SetEnvironment(const std::string& name, const std::string& value);

    const TemporaryFolder& Folder() const { return _folder; }
    // Keys by tmux name ("Enter", "Escape", "C-f", "BTab", "M-r").
    void Keys(const std::vector<std::string>& keys);
    void Type(const std::string& text); // literally
    // The left button pressed at cell (x, y) from the top-left corner, released at
    // (toX, toY) (the same cell unless given), as an xterm reports it.
    void Click(int x, int y, int toX = -1, int toY = -1);
    void WheelDown(int x, int y); // one turn of the wheel towards the user
    // The cell where `text` first shows on the screen; (-1, -1) when it does not.
    std::pair<int, int> Find(const std::string& text) const;
    void Resize(int width, int height);
    std::string Screen() const;
    std::string ScreenWithAttributes() const; // with the escape sequences of colours and attributes
    // The screen as the terminal shows it: the alternate character set's line
    // letters (tmux keeps "q" for a line) as their Unicode box drawing.
    std::string ShownScreen() const;
    int CursorColumn() const; // where the terminal's cursor is, from 0
    int CursorRow() const;
    bool CursorShown() const;
    // Waits (a few seconds at most) for `text` on the screen; false when it never comes.
    bool WaitFor(const std::string& text) const;
    // Records the bytes the program writes to the terminal from now on, escape
    // sequences included, and waits (as WaitFor) for `bytes` among them.
    void RecordOutput();
    bool WaitForOutput(const std::string& bytes) const;
    // The terminal modes that the bytes recorded leave on ("mouse", "keypad",
    // "alternate screen", "hidden cursor"): turned on, or never turned off since the
    // recording began. Waits (as WaitFor) for none to be left.
    std::vector<std::string> ModesLeftOn() const;
    // Waits for the program to end; its exit code as the shell reports it (128 +
    // signal when a signal ended it), -1 when it does not end.
    int WaitExit() const;
    int ProgramPid() const;
    // Closes the terminal, as closing its window does: the program's terminal hangs
    // up, and the pane's shell ends (nothing tells the exit code any longer).
    void CloseTerminal();
    // Waits (as WaitExit) for the program's process to be gone; false when it stays.
    bool WaitProgramGone() const;
    // The terminal modes before and after the program ("stty -g"), and whether the
    // terminal is still in its alternate screen.
    std::string ModesBefore() const;
    std::string ModesAfter() const;
    bool AlternateScreenOn() const;

private:
    void StartPane(const std::string& command, int width, int height);
    std::string Tmux(const std::string& arguments) const;

    std::string CommandLine(const std::vector<std::string>& arguments) const;

    TemporaryFolder _folder;
    std::string _socket;
    std::string _settings; // NAME=value words for env
};

// The gallery run without any terminal (no controlling one either): its exit code,
// standard output and error.
struct GalleryRun {
    int code = -1;
    std::string output, error;
};
GalleryRun RunGallery(const std::vector<std::string>& arguments);

std::string ReadFile(const std::filesystem::path& path);
