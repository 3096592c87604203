#pragma once
// A lesson's program compiled with Free Pascal in Turbo Pascal mode, in a
// folder of its own (mode 0700) that goes with this object. The compiler is
// `fpc` on PATH, or the one TIVEL_FPC names.
#include "lessons/model/ProgramListing.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ExampleBuild {
public:
    ExampleBuild();
    ~ExampleBuild();
    ExampleBuild(const ExampleBuild&) = delete;
    ExampleBuild& operator=(const ExampleBuild&) = delete;

    static std::string compiler();

    // Empty when the folder is there, else why not (Spanish, code page 437).
    const std::string& folderError() const { return folderError_; }
    const std::filesystem::path& folder() const { return folder_; }

    // One of the compiler's messages, with the lesson's line where it has one.
    struct Message {
        std::string file;      // as the compiler names it
        int line = 0;          // in that file, from 1; 0 when it gives none
        int column = 0;
        std::string text;      // "Error: ...", code page 437
        int lessonLine = 0;    // 0 when it is no line of the lesson
    };
    // The compiler's output, Latin-9 as its Spanish messages come: the
    // messages that name a place, else (a failed link) the errors that name none.
    static std::vector<Message> parse(std::string_view output);

    // A source file written into the folder, and where its lines are in the
    // lesson (0: nowhere, an edited copy).
    struct Source {
        std::string file;  // "ejemplo.pas"
        std::string text;  // UTF-8
        int firstLessonLine = 0;
    };
    struct Result {
        bool started = false;  // false: the compiler could not be run
        int error = 0;         // errno then
        bool compiled = false;
        std::filesystem::path executable;
        std::vector<Message> messages;
    };
    // Writes the sources (the program first, then the units it uses) and
    // compiles the first.
    Result compile(const std::vector<Source>& sources);

private:
    std::filesystem::path folder_;
    std::string folderError_;
};
