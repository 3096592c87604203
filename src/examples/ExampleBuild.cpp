/*
 * Compiles a lesson's sources in a temporary folder and turns the compiler's output into messages
 * tied to lesson lines. The constructor makes the folder and the destructor removes it with all it
 * holds, so the executable path that compile() returns is good only while the object lives.
 * compile() writes the sources, looks for the Spanish messages of the compiler's own version, runs
 * the compiler and hands its output to parse(). Callers look at folderError() first, since without
 * a folder compile() returns a result with neither started nor error set.
 */
#include "examples/ExampleBuild.h"

#include "framework/base/Cp437.h"
#include "framework/platform/CapturedProcess.h"
#include "messages/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <unistd.h>

#include "framework/base/Cp437Literal.h"

namespace fs = std::filesystem;
using namespace cp437::literals;

namespace {

// A byte of Latin-9 (the compiler's Spanish messages) in code page 437.
char fromLatin(unsigned char c) {
    // ASCII is the same in both sets. A higher byte is spelt as two UTF-8 bytes first: 0xF1 (ñ)
    // gives 0xC0 | 3 = 0xC3 and 0x80 | 0x31 = 0xB1, which fromUtf8() then turns into one byte.
    if (c < 0x80) return static_cast<char>(c);
    std::string utf8;
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
    try {
        const std::string s = cp437::fromUtf8(utf8);
        return s.size() == 1 ? s[0] : '?';
    } catch (const std::invalid_argument&) {
        return '?';
    }
}

std::string shownText(std::string_view latin) {
    std::string out;
    // Control bytes, a tab among them, become blanks. One byte comes out for each that goes in, so
    // the length stays.
    for (unsigned char c : latin) out += c < 0x20 || c == 0x7F ? ' ' : fromLatin(c);
    return out;
}

// The compiler's Spanish messages, where the compiler has them: the file
// of its own version, so that their numbers are its numbers.
std::string spanishMessages(const std::string& compiler) {
    CapturedProcess ask{compiler, {"-iV"}, {}};
    const CapturedProcess::Result r = ask.run();
    if (!r.ok()) return {};
    std::string version = r.output;
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    // The version becomes a folder name in the paths below, so an answer with a slash in it is
    // refused.
    if (version.empty() || version.find('/') != std::string::npos) return {};
    std::error_code ec;
    for (const fs::path lib : {"/usr/lib", "/usr/local/lib"}) {
        // The messages may lie in lib/fpc/<version> or one folder deeper, in
        // lib/<any>/fpc/<version>; the plain place is tried first. With `ec`, a lib folder that is
        // missing gives an empty loop, not an exception.
        std::vector<fs::path> roots{lib / "fpc" / version};
        for (const auto& e : fs::directory_iterator(lib, ec))
            if (e.is_directory(ec)) roots.push_back(e.path() / "fpc" / version);
        for (const fs::path& root : roots) {
            const fs::path file = root / "msg" / "errores.msg";
            if (fs::is_regular_file(file, ec)) return file.string();
        }
    }
    return {};
}

} // namespace

ExampleBuild::ExampleBuild() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the real name over the six X's, so `pattern` has to be a string of our own
    // and is the folder's path afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tivel-XXXXXX";
    // mkdtemp makes it 0700: what is compiled and run there is no one else's to change.
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    else folderError_ = messages::reasonOnScreen(errno);
}

ExampleBuild::~ExampleBuild() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::string ExampleBuild::compiler() {
    const char* named = std::getenv("TIVEL_FPC");
    return named && *named ? named : "fpc";
}

std::vector<ExampleBuild::Message> ExampleBuild::parse(std::string_view output) {
    // File, line, a column that may be missing, and text: "ejemplo.pas(12,5) Error: x" gives
    // "ejemplo.pas", 12, 5 and "Error: x"; with "(12)" alone the column stays 0.
    static const std::regex placed(R"(^(.+?)\(([0-9]+)(?:,([0-9]+))?\) (.*)$)");
    std::vector<Message> placedMessages, others;
    bool error = false;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string line(output.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, placed)) {
            Message msg;
            msg.file = m[1];
            msg.line = std::stoi(m[2]);
            msg.column = m[3].matched ? std::stoi(m[3]) : 0;
            msg.text = shownText(m[4].str());
            // The fatal that follows errors only counts them.
            const bool fatal = msg.text.starts_with("Fatal:");
            if (fatal && error) continue;
            error = error || msg.text.starts_with("Error:");
            placedMessages.push_back(std::move(msg));
        } else if (line.starts_with("Error:") || line.starts_with("Fatal:")) {
            Message msg;
            msg.text = shownText(line);
            others.push_back(std::move(msg));
        }
    }
    return placedMessages.empty() ? others : placedMessages;
}

ExampleBuild::Result ExampleBuild::compile(const std::vector<Source>& sources) {
    Result result;
    if (sources.empty() || folder_.empty()) return result;
    for (const Source& s : sources) {
        std::ofstream out(folder_ / s.file, std::ios::binary);
        out << s.text;
        // The text may still be in the stream's buffer, so it is flushed before the test; a full
        // disk would otherwise go unseen. The stream gives no errno of its own, hence EIO.
        if (!out.flush()) {
            result.error = EIO;
            return result;
        }
    }
    const std::string fpc = compiler();
    std::vector<std::string> args{"-Mtp", "-vew", "-l-"};
    if (const std::string msg = spanishMessages(fpc); !msg.empty()) args.push_back("-Fr" + msg);
    args.push_back(sources.front().file);
    const CapturedProcess::Result r = CapturedProcess{fpc, args, folder_.string()}.run();
    // Only a compiler that could not be run ends here. One that ran and refused the program goes
    // on, with started true and compiled false.
    if (r.error != 0) {
        result.error = r.error;
        return result;
    }
    result.started = true;
    result.messages = parse(r.output);
    for (Message& m : result.messages) {
        auto it = std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.file == m.file; });
        if (it != sources.end() && it->firstLessonLine > 0 && m.line > 0) m.lessonLine = it->firstLessonLine + m.line - 1;
    }
    // The executable is looked for under the first source's name without its extension:
    // "ejemplo.pas" gives "ejemplo".
    fs::path exe = folder_ / fs::path(sources.front().file).stem();
    std::error_code ec;
    result.compiled = r.ok() && fs::is_regular_file(exe, ec);
    if (result.compiled) result.executable = exe;
    return result;
}
