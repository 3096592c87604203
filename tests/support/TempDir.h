#pragma once
// A scratch directory for one test, removed with everything in it afterwards.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/tivel-test-XXXXXX";
        if (::mkdtemp(tmpl)) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // A file under the directory, its parents made as needed.
    std::filesystem::path file(const std::string& name, const std::string& body, unsigned mode = 0644) const {
        std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << body;
        ::chmod(p.c_str(), mode);
        return p;
    }
    // An executable shell script.
    std::filesystem::path script(const std::string& name, const std::string& body, unsigned mode = 0755) const {
        return file(name, "#!/bin/sh\n" + body, mode);
    }
    // Regular files, at any depth, whose names are not among `expected`.
    std::vector<std::string> strays(const std::set<std::string>& expected) const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            if (!expected.contains(e.path().filename().string()) && e.is_regular_file())
                found.push_back(e.path().filename().string());
        return found;
    }

private:
    std::filesystem::path path_;
};
