// What the built program writes outside its windows is Spanish, line for
// line: every refusal before it takes the terminal, the answers it could not
// write, the state it could not save, the want of memory; and the C
// library's reason in the user's language.
#include "support/GeneratedLocale.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;

PtyOptions tivel(Env env = {}, std::vector<std::string> args = {}) {
    PtyOptions o;
    o.program = testBinary("tivel");
    o.args = std::move(args);
    o.env = std::move(env);
    return o;
}

// What reached the terminal, its line ends as written.
std::string said(PtyTerminal& t) {
    std::string out = t.output();
    for (std::size_t at; (at = out.find("\r\n")) != std::string::npos;) out.replace(at, 2, "\n");
    return out;
}

struct Case {
    const char* name;
    std::function<void(PtyOptions&)> adjust;
    const char* line;  // the whole of what the terminal gets
    bool notUnderSanitizers = false;  // their run-time needs descriptors of its own
};

class MessagesRefusal : public ::testing::TestWithParam<Case> {};

TEST_P(MessagesRefusal, IsOneSpanishLine) {
    const Case& c = GetParam();
#if defined(TIVEL_SANITIZED)
    if (c.notUnderSanitizers) GTEST_SKIP();
#endif
    PtyOptions o = tivel();
    c.adjust(o);
    PtyTerminal t(o);
    ASSERT_TRUE(t.waitExit());
    EXPECT_EQ(said(t), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, MessagesRefusal,
    ::testing::Values(
        Case{"TermUnset", [](PtyOptions& o) { o.env = {{"TERM", std::nullopt}}; },
             "tivel: TERM no tiene valor: hace falta el nombre del terminal\n"},
        Case{"TermEmpty", [](PtyOptions& o) { o.env = {{"TERM", ""}}; },
             "tivel: TERM está vacía: hace falta el nombre del terminal\n"},
        Case{"TermUnknown", [](PtyOptions& o) { o.env = {{"TERM", "no-such-terminal"}}; },
             "tivel: terminfo no conoce el terminal TERM=no-such-terminal\n"},
        Case{"TermDumb", [](PtyOptions& o) { o.env = {{"TERM", "dumb"}}; },
             "tivel: el terminal TERM=dumb no puede mover el cursor; hace falta uno de pantalla completa\n"},
        Case{"StdinNotATerminal", [](PtyOptions& o) { o.stdinNotTty = true; },
             "tivel: la entrada estándar no es un terminal\n"},
        Case{"StdoutNotATerminal", [](PtyOptions& o) { o.stdoutNotTty = true; },
             "tivel: la salida estándar no es un terminal\n"},
        Case{"StdinWriteOnly", [](PtyOptions& o) { o.stdinWriteOnly = true; },
             "tivel: la entrada estándar no está abierta para leer\n"},
        Case{"StdinAnotherTerminal", [](PtyOptions& o) { o.stdinOtherPty = true; },
             "tivel: la entrada y la salida estándar son terminales distintos\n"},
        Case{"NoFreeFileDescriptors", [](PtyOptions& o) { o.openFilesLimit = 4; },
             "tivel: no quedan descriptores de fichero libres (el límite, ulimit -n, es 4)\n", true},
        Case{"BadArgument", [](PtyOptions& o) { o.args = {"--colour"}; },
             "tivel: argumento no válido: «--colour»; la ayuda, con «tivel --help»\n"},
        Case{"BadArgumentAscii",
             [](PtyOptions& o) {
                 o.args = {"--año"};
                 o.env = {{"LANG", "C"}};
             },
             "tivel: argumento no valido: \"--a\\xC3\\xB1o\"; la ayuda, con \"tivel --help\"\n"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// A full disk under the answer, and a file where the state's folder should
// be: the reason in the user's language, Spanish here, from the C library.
TEST(Messages, TheReasonIsInTheUsersLanguage) {
    GeneratedLocale spanish("es_ES", "UTF-8");
    if (!spanish.ok()) GTEST_SKIP() << "localedef cannot make " << spanish.name();
    {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(full, 0);
        PtyOptions o = tivel(spanish.env(), {"--help"});
        o.stdoutFd = full;
        PtyTerminal t(o);
        ::close(full);
        auto status = t.waitExit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->shellStatus(), 1);
        EXPECT_EQ(said(t), "tivel: no se pudo escribir la respuesta: No queda espacio en el dispositivo\n");
    }
    TempDir home;
    const std::string notAFolder = home.file("state-home", "a file").string();
    Env env = spanish.env();
    env.push_back({"XDG_STATE_HOME", notAFolder});
    PtyTerminal t(tivel(env));
    ASSERT_TRUE(t.waitForText("carpeta del estado", 10000)) << t.screenText();  // said at the start too
    t.send("\r");
    t.waitQuiet(100, 3000);
    t.send("\x1bx");  // Alt+X
    ASSERT_TRUE(t.waitExit());
    const std::string out = said(t);
    const std::string line = "\ntivel: no se pudo guardar el estado: " + notAFolder + "/tivel: No es un directorio\n";
    EXPECT_NE(out.find(line), std::string::npos) << out.substr(out.size() > 300 ? out.size() - 300 : 0);
}

// Address space short of what starting takes, by a little more each time:
// wherever the program runs out, it says so in Spanish, never with the C++
// run-time's own English words. (Where even the dynamic loader cannot map
// the libraries, the loader's line is all there is; that is not ours.)
TEST(Messages, OutOfMemoryAtStartIsSaidInSpanish) {
#if defined(TIVEL_SANITIZED)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: under a limit it cannot start";
#endif
    long startKb = 0;
    {
        PtyTerminal probe(tivel());
        ASSERT_TRUE(probe.waitForRow(0, "Curso", 10000));
        startKb = probe.statusKb("VmSize");
    }
    ASSERT_GT(startKb, 0);
    // Under `kb`: the run's end, or nullopt when it started and drew.
    auto under = [](long kb) -> std::optional<std::string> {
        PtyOptions o = tivel();
        o.addressSpaceLimit = kb * 1024;
        PtyTerminal t(o);
        bool ended = false;
        t.waitUntil([&] { return t.rowText(0).find("Curso") != std::string::npos || (ended = t.waitExit(0).has_value()); },
                    10000);
        if (!ended) return std::nullopt;
        EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "") << kb << " kB";
        return said(t);
    };
    long kb = startKb;
    while (kb > 1024 && !under(kb)) kb -= 256;
    int ours = 0;
    for (long k = kb + 256; k > kb - 2048 && k > 0; k -= 16) {
        const std::optional<std::string> out = under(k);
        if (!out) continue;
        if (out->find("error while loading shared libraries") != std::string::npos) break;
        EXPECT_EQ(out->find("terminate"), std::string::npos) << k << " kB: " << *out;
        EXPECT_EQ(out->find("bad_alloc"), std::string::npos) << k << " kB: " << *out;
        if (out->find("tivel: no hay memoria suficiente\n") != std::string::npos) ++ours;
    }
    EXPECT_GT(ours, 0) << "no limit from " << startKb << " kB down brought the message";
}

} // namespace
