#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(CommandLine, WhichArgumentIsNamed) {
    struct Case {
        std::vector<std::string_view> args;
        bool run;
        int status;
        std::string named;  // in the error line, "" for none
    };
    const Case cases[] = {
        {{}, true, 0, ""},
        {{"--help"}, false, 0, ""},
        {{"--version"}, false, 0, ""},
        {{"-h"}, false, 2, "«-h»"},
        {{""}, false, 2, "«»"},
        {{"--help", "extra"}, false, 2, "«extra»"},
        {{"--version", "--help"}, false, 2, "«--help»"},
        {{"lesson", "--help"}, false, 2, "«lesson»"},
        // What reaches a terminal cannot be an escape sequence or a broken character.
        {{"\x1b]0;x\x07"}, false, 2, "«\\x1B]0;x\\x07»"},
        {{"a\\b\xff"}, false, 2, "«a\\x5Cb\\xFF»"},
    };
    for (const Case& c : cases) {
        CommandLineAnswer a = readCommandLine(c.args);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(a.runProgram, c.run);
        EXPECT_EQ(a.status, c.status);
        if (c.named.empty()) {
            EXPECT_EQ(a.err, "");
        } else {
            EXPECT_NE(a.err.find(c.named), std::string::npos) << a.err;
            EXPECT_EQ(a.out, "");
            EXPECT_EQ(a.err.find('\n'), a.err.size() - 1);
        }
    }
}

} // namespace

namespace {

// The help's last line names the built man page where `make run` builds it.
TEST(CommandLine, HelpEndsWithWhereTheManPageIs) {
    std::ifstream makefile(std::string(TIVEL_SOURCE_DIR) + "/Makefile");
    std::string line, build;
    while (std::getline(makefile, line))
        if (line.rfind("BUILD ?= ", 0) == 0) build = line.substr(9);
    ASSERT_NE(build, "");
    const std::string help = readCommandLine({"--help"}).out;
    const std::string last = help.substr(help.rfind('\n', help.size() - 2) + 1);
    EXPECT_NE(last.find("man tivel"), std::string::npos) << last;
    EXPECT_NE(last.find("man -l " + build + "/man/tivel.1"), std::string::npos) << last;
}

} // namespace
