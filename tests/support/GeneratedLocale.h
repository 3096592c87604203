#pragma once
// A locale made for one test with localedef, in a folder of its own that
// LOCPATH names: the machine needs only the locale sources, not the locale
// generated. The C library's translations come from where they are installed.
#include "support/TempDir.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GeneratedLocale {
public:
    // e.g. ("es_ES", "UTF-8") makes "es_ES.UTF-8".
    GeneratedLocale(const std::string& source, const std::string& charset) : name_(source + "." + charset) {
        const std::string cmd = "localedef -i '" + source + "' -f '" + charset + "' '" +
                                (dir_.path() / name_).string() + "' >/dev/null 2>&1";
        ok_ = std::system(cmd.c_str()) == 0;
    }
    bool ok() const { return ok_; }
    const std::string& name() const { return name_; }
    std::string folder() const { return dir_.path().string(); }
    // For a child: the locale as LANG, and where it is.
    std::vector<std::pair<std::string, std::optional<std::string>>> env() const {
        return {{"LOCPATH", folder()}, {"LANG", name_}, {"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt},
                {"LC_MESSAGES", std::nullopt}};
    }

private:
    TempDir dir_;
    std::string name_;
    bool ok_ = false;
};
