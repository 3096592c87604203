// TIVEL with a way to make it crash from inside, for the tests of what a
// crash leaves of the terminal. A test program only: the shipped tivel has
// no such hook. Built like main builds the program; with TIVEL_CRASH set,
// F12 (which the program does not use) does, inside the application's event
// fetch, which every loop calls, the modal ones of menus and dialogs too:
//   TIVEL_CRASH=segv    raise(SIGSEGV)
//   TIVEL_CRASH=null    a store through a null pointer (a real fault)
//   TIVEL_CRASH=abort   std::abort()
#include "app/CourseMain.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

class CrashingApp : public TCourseApp {
public:
    using TCourseApp::TCourseApp;
    void GetEvent(TEvent& event) override {
        TCourseApp::GetEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF12) crash();
    }

private:
    static void crash() {
        const char* how = std::getenv("TIVEL_CRASH");
        if (!how) return;
        if (std::strcmp(how, "segv") == 0) std::raise(SIGSEGV);
        if (std::strcmp(how, "null") == 0) {
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
        }
        if (std::strcmp(how, "abort") == 0) std::abort();
    }
};

} // namespace

int main() { return runCourse<CrashingApp>("tivel_crash"); }
