#pragma once
// The complete programs and units a lesson lists, each from its "program"
// or "unit" header to its final "end.": what the build compiles and what a
// reader may save.
#include "lessons/model/LessonLine.h"

#include <string>
#include <vector>

struct ProgramListing {
    std::string name;        // the program's or unit's own name, lower case
    bool isUnit = false;
    int firstLine = 0;       // line numbers of the lesson, from 1
    int lastLine = 0;
    std::string text;        // UTF-8 source, one "\n" after each line
    std::vector<std::string> uses;  // lower case
    std::string exemptReason;       // empty when Free Pascal can compile it here
    // Why not, by kind: the Graph unit, the Ventanas de Texto units, a unit
    // neither Free Pascal nor the lesson has, MS-DOS machine access.
    enum class Obstacle { none, graph, textWindows, unit, machine };
    Obstacle obstacle = Obstacle::none;
    std::string obstacleDetail;     // the unit's name, or the construct as written
    std::string noRunReason;        // empty when it can run here: no keyboard, screen or machine
    // What the lesson says the program prints, when it says so in a block of
    // lines right after the listing; UTF-8, the lesson's indentation removed.
    std::vector<std::string> statedOutput;
    bool statedIsPrefix = false;    // "empieza así": only the first lines
    int statedLine = 0;             // line where that block starts
    // What a sentence next to the listing says the program writes ('escribe
    // "La suma es 12"', 'Escribirá 22, 85 y 3'): texts in quotes, or else
    // numbers, that its output holds in this order.
    std::vector<std::string> statedTexts;
    std::vector<std::string> statedNumbers;
    int statedSentenceLine = 0;

    struct Scan;
    static Scan find(const std::vector<LessonLine>& lines);
    // Whether a unit (its name in lower case) is one of Ventanas de Texto's.
    static bool textWindowsUnit(const std::string& name);
};

struct ProgramListing::Scan {
    std::vector<ProgramListing> listings;
    std::vector<std::string> problems;  // headers without an end
};
