#pragma once
// The program's own commands and the lesson table: for each lesson command,
// the window title and the lesson block it opens. The commands of the texts
// and the table itself are generated from data/ (course/TextCommands.h).
#include "course/TextCommands.h"
#include "lessons/LessonCommands.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

constexpr std::uint16_t cmShell = 155;
static_assert(std::find(kTextCommands.begin(), kTextCommands.end(), cmShell) == kTextCommands.end(),
              "a text in data/ takes the shell's command");
// The window list, and its "Cerrar" button (a broadcast inside it).
constexpr std::uint16_t cmWindowList = 120, cmWindowListClose = 121;
static_assert(std::find(kTextCommands.begin(), kTextCommands.end(), cmWindowList) == kTextCommands.end() &&
                  std::find(kTextCommands.begin(), kTextCommands.end(), cmWindowListClose) == kTextCommands.end(),
              "a text in data/ takes the window list's command");
// Searching the course: the dialog, then the next and the previous hit.
constexpr std::uint16_t cmSearch = 130, cmSearchNext = 131, cmSearchPrev = 132;
static_assert(std::find_if(kTextCommands.begin(), kTextCommands.end(), [](std::uint16_t c) {
                  return c >= cmSearch && c <= cmSearchPrev;
              }) == kTextCommands.end(),
              "a text in data/ takes a search command");

// Keeping one's place: bookmarks, the next and the previous lesson, an
// example saved to a file, and the notice of a kept state that could not be
// read.
constexpr std::uint16_t cmBookmark = 140, cmBookmarks = 141, cmNextLesson = 142, cmPrevLesson = 143,
                        cmSaveExample = 144, cmStateNotice = 145, cmRemoveBookmark = 146;
static_assert(std::find_if(kTextCommands.begin(), kTextCommands.end(), [](std::uint16_t c) {
                  return c >= cmBookmark && c <= cmRemoveBookmark;
              }) == kTextCommands.end(),
              "a text in data/ takes a command of the reader's places");

// Finding one's way: going on where the reading was left, forgetting what
// was read, back and forward through the jumps, the index, and the offer at
// start to go on.
constexpr std::uint16_t cmContinue = 122, cmForgetProgress = 123, cmBack = 124, cmForward = 125, cmIndex = 126,
                        cmOfferContinue = 127;
static_assert(std::find_if(kTextCommands.begin(), kTextCommands.end(), [](std::uint16_t c) {
                  return c >= cmContinue && c <= cmOfferContinue;
              }) == kTextCommands.end(),
              "a text in data/ takes a command of finding one's way");
static_assert(std::find(kTextCommands.begin(), kTextCommands.end(), cmReflow) == kTextCommands.end(),
              "a text in data/ takes the reflow command");

// A lesson's program run, edited in the learner's editor, copied.
constexpr std::uint16_t cmRunExample = 106, cmEditExample = 107, cmCopyExample = 108;
static_assert(std::find_if(kTextCommands.begin(), kTextCommands.end(), [](std::uint16_t c) {
                  return c >= cmRunExample && c <= cmCopyExample;
              }) == kTextCommands.end(),
              "a text in data/ takes a command of the examples");

struct LessonEntry {
    std::uint16_t command;
    std::string_view title;  // code page 437
    const char* text;        // the lesson block
};

// Every lesson, in command order.
std::span<const LessonEntry> lessonTable();
const LessonEntry* findLesson(std::uint16_t command);
// Whether a lesson holds the solutions of exercises: its title says
// "soluciones", in any case.
bool isSolutions(const LessonEntry& lesson);
// The number of lines the viewer shows of a lesson, the empty last one
// included.
int lessonLineCount(const LessonEntry& lesson);
// The same by the lesson's number; -1 when the course has no such lesson.
int lessonLineCount(int number);
