// TIVEL: the arguments, then start-up, the run and the farewell.
#include "app/CommandLine.h"
#include "app/CourseMain.h"

#include <clocale>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <langinfo.h>

namespace {

// Writes an answer in the locale's terms; false when it could not be written
// (standard output closed, a full disk).
bool put(std::FILE* stream, const std::string& utf8) {
    if (utf8.empty()) return true;
    const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const std::string text = unicode ? utf8 : asciiFallback(utf8);
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLineAnswer answer = readCommandLine(args);
    if (answer.runProgram) return runCourse("tivel", answer.startLesson);
    std::setlocale(LC_CTYPE, "");
    put(stderr, answer.err);
    if (!put(stdout, answer.out)) {
        put(stderr, std::string("tivel: no se pudo escribir la respuesta: ") + std::strerror(errno) + "\n");
        return 1;
    }
    return answer.status;
}
