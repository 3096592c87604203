// TIVEL: the arguments, then start-up, the run and the farewell.
#include "app/CommandLine.h"
#include "app/CourseMain.h"
#include "framework/platform/terminal/RestoreStack.h"
#include "framework/platform/terminal/TerminalSignals.h"
#include "messages/Messages.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

// What no handler caught, or a throw with no memory left for its exception:
// the terminal is given back first, so that the line is seen, then why.
[[noreturn]] void endUnexpectedly() {
    TerminalSignals::restoreStack().unwind(RestoreStack::Path::Emergency);
    TerminalSignals::restoreStack().clear();
    bool memory = !std::current_exception();
    try {
        if (!memory) std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
        memory = true;
    } catch (...) {
    }
    messages::tell(memory ? messages::kOutOfMemory : messages::kInternalError);
    std::abort();
}

int run(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLineAnswer answer = readCommandLine(args);
    if (answer.runProgram) return runCourse("tivel", answer.startLesson);
    messages::written(stderr, answer.err);
    if (!messages::written(stdout, answer.out)) {
        messages::tell(messages::answerNotWritten(errno));
        return 1;
    }
    return answer.status;
}

} // namespace

int main(int argc, char** argv) {
    std::set_terminate(endUnexpectedly);
    messages::useUserLocale();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Before the terminal is taken or after it is given back.
        messages::tell(messages::kOutOfMemory);
        return 1;
    }
}
