#pragma once
// One program of the comparison and how to drive it: how it starts, which
// keys bring the lesson on screen, where it shows the text, how it quits.
#include "PtyProcess.h"
#include "ShownLines.h"

#include <string>
#include <vector>

// A key press: its bytes, or an arrow whose bytes depend on the mode the
// program set ('A' up, 'B' down, 'C' right, 'D' left, 'H' home).
struct Key {
    std::string bytes;
    char arrow = 0;
    std::string bytesFor(const PtyProcess& p) const { return arrow ? p.arrow(arrow) : bytes; }
};

struct Contestant {
    std::string name;
    LaunchOptions launch;
    std::vector<Key> openLesson;  // from the first frame to the lesson's top on screen
    TextArea area;                // where the lesson's rows are
    Key lineDown{{}, 'B'};
    Key pageDown{"\x1b[6~"};
    Key quit;
    // Presses that end with every lesson open (or, for a pager that holds one
    // file at a time, visited), and what the screen shows after each group;
    // empty when the program is not asked.
    struct Step {
        std::vector<Key> keys;
        std::string shows;  // text on screen afterwards; empty: not checked
    };
    std::vector<Step> openAll;
    std::string openAllNote;  // how the figure is to be read
    // Set when the program runs in tmux: the server's socket name, so that
    // its figures are read off the pane's process, not the client.
    std::string tmuxSocket, tmux;
};

// The paths of the files given: lessonFile is the lesson read by every
// program; allLessons are every lesson as plain text, lessonFile first.
Contestant tivelContestant(const std::string& program, int cols = 80, int rows = 25);
Contestant lessContestant(const std::string& program, const std::vector<std::string>& allLessons, int cols = 80,
                          int rows = 25);
// The same program run inside a pane of its own tmux server (status line
// off, so the pane is the whole terminal); `config` is written there.
Contestant inTmux(Contestant c, const std::string& tmux, const std::string& socket, const std::string& config);
Contestant mcContestant(const std::string& program, const std::string& lessonFile, const std::string& home);
