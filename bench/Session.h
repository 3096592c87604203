#pragma once
// One program of the comparison in its pseudo-terminal, driven through the
// phases of a run; each phase fills its figures of the run.
#include "Contestant.h"
#include "ProcessStats.h"
#include "PtyProcess.h"
#include "RunFigures.h"
#include "ShownLines.h"

#include <memory>
#include <vector>

struct Timing {
    int settleMs = 200;     // no output for that long: the response is over
    int menuSettleMs = 40;  // the same, while opening the lessons one after another
    int lines = 10;  // one line down, that many times
    int pages = 10;  // one page down, that many times
};

class Session {
public:
    Session(const Contestant& contestant, const ShownLines& text, const Timing& timing);
    ~Session();

    const Contestant& contestant() const { return contestant_; }
    RunFigures& figures() { return figures_; }

    // Exec to the first complete frame: the first moment the screen showed
    // what it shows once the program has gone quiet.
    void start();
    void openLesson();
    void scroll();
    void idleBegin();
    void idlePoll();
    void idleEnd();
    void openAll();
    void quit();

private:
    struct Response {
        std::size_t bytes = 0;
        std::optional<double> latencyMs;  // key to the last byte
    };
    Response press(const Key& key, int settleMs);
    std::optional<int> top() const;
    std::uint64_t writeCalls() const;
    // The program's own process: the pane's under tmux, else the one started.
    pid_t statsPid() const { return panePid_ > 0 ? panePid_ : process_->pid(); }
    void findPane();
    void problem(std::string what) { figures_.problems.push_back(contestant_.name + ": " + std::move(what)); }

    Contestant contestant_;
    const ShownLines& text_;
    Timing timing_;
    std::unique_ptr<PtyProcess> process_;
    RunFigures figures_;
    ProcessStats idleStart_;
    std::size_t idleStartBytes_ = 0;
    int idleStartMinute_ = -1;
    std::int64_t idleStartNs_ = 0;
    std::uint64_t idleSwitches_ = 0;
    pid_t panePid_ = -1;
};
