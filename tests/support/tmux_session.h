// Drives the real binary in a real terminal: a tmux session of 80x25 on a
// private tmux server, started in a given folder.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/support/screen_check.h"

class TmuxSession {
public:
    // Starts build/korvane in folder; its exit code goes to folder/exitcode.
    // term is the terminal type the program is told.
    // prefix goes before the program's command (to run it as another
    // user, say).
    explicit TmuxSession(const std::string& folder, int columns = 80, int rows = 25,
                         const std::string& term = "screen-256color", const std::string& prefix = "");
    ~TmuxSession();

    // Keys in tmux send-keys notation, e.g. "r", "Enter", "Escape", "Up".
    void sendKeys(const std::string& keys);
    // Sends text literally (UTF-8).
    void type(const std::string& text);
    // Pastes text into the terminal as a user pasting it would (all of it
    // at once, through a tmux buffer); a line end arrives as Enter.
    void paste(const std::string& text);
    // The screen as text, one line per row.
    std::string capture(bool withColours = false) const;
    // Waits until the screen contains the text; false after timeoutMs.
    bool waitFor(const std::string& text, int timeoutMs = 10000) const;
    // Waits for the program to end; its exit code, or -1 after timeoutMs.
    int waitForExit(int timeoutMs = 10000) const;
    // Sends a signal to the program.
    void signalProgram(int signal) const;
    // Makes the terminal window that size, as a user dragging it would.
    void resize(int columns, int rows);
    // True while the terminal shows its alternate screen (the program's).
    bool alternateScreen() const;

    // One character cell as the terminal holds it. A bold foreground of 0-7
    // counts as its bright version 8-15.
    using Cell = screenCheck::Cell;
    // Every cell of the screen, row by row (capture-pane -e).
    std::vector<std::vector<Cell>> cells() const;
    // The cursor position, column and row counted from 1.
    std::pair<int, int> cursor() const;

private:
    std::string tmux(const std::string& arguments) const;
    std::string socket;
    std::string folder;
};
