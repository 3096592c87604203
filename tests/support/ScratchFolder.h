#pragma once
// The test process works in a folder of its own, removed at its end: a
// program under test that writes a file of the reader's (a saved example,
// say, from random keys) writes it there, never in the build tree; the
// folder is HOME too, so that the examples folder is made there.
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

class ScratchFolder : public ::testing::Environment {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/tivel-cwd-XXXXXX";
        if (!::mkdtemp(tmpl)) return;
        path_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        ::setenv("HOME", path_.c_str(), 1);
    }
    void TearDown() override {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_, old_;
};

