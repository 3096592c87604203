#pragma once
// The folder for the learner's programs, ~/tivel-ejemplos: where F2 and
// Editar save and where Ejecutar looks for an edited copy. In sight in the
// home folder, where a beginner finds it from a shell; made on first use.
#include <filesystem>
#include <string>
#include <string_view>

class ExampleFolder {
public:
    // The home folder: HOME, else the password entry's; empty when neither.
    static std::filesystem::path home();
    static std::filesystem::path path();
    // Makes it when missing: empty, or why not (Spanish, code page 437).
    static std::string make();
    // A name typed (UTF-8): "~" and "~/..." start at the home folder, a
    // relative name is inside the examples folder, an absolute one stays.
    static std::filesystem::path resolve(std::string_view typed);
    // A path as the messages show it: code page 437, what cannot be shown as "?".
    static std::string shown(const std::filesystem::path& p);
};
