/*
 * Gives commands their numbers and ties a lesson's command to its title and text. The same 16-bit
 * number serves as menu command, as the key for findLesson and as the lesson number on the command
 * line. Code that holds a LessonEntry pointer refers to the table's own entry, not to a copy.
 */
#pragma once
// The program's own commands and the lesson table: for each lesson command,
// the window title and the lesson block it opens.
#include <cstdint>
#include <span>
#include <string_view>

// These share one range of numbers with the lessons: cmShell has 155, so the lesson constants go
// from 154 to 156. A new command needs a number that neither group uses.
constexpr std::uint16_t cmHelpGeneral = 101, cmHelpAuthor = 102, cmHelpLatestVersion = 103,
                        cmHelpExtendedEdition = 104, cmShell = 155;
// Searching the course: the dialog, then the next and the previous hit.
constexpr std::uint16_t cmSearch = 130, cmSearchNext = 131, cmSearchPrev = 132;
// The number in the name is the value, and it is what a reader types: 203 on the command line
// reaches cmLesson203.
constexpr std::uint16_t cmLesson151 = 151;
constexpr std::uint16_t cmLesson152 = 152;
constexpr std::uint16_t cmLesson153 = 153;
constexpr std::uint16_t cmLesson154 = 154;
constexpr std::uint16_t cmLesson156 = 156;
constexpr std::uint16_t cmLesson157 = 157;
constexpr std::uint16_t cmLesson161 = 161;
constexpr std::uint16_t cmLesson162 = 162;
constexpr std::uint16_t cmLesson163 = 163;
constexpr std::uint16_t cmLesson164 = 164;
constexpr std::uint16_t cmLesson170 = 170;
constexpr std::uint16_t cmLesson200 = 200;
constexpr std::uint16_t cmLesson201 = 201;
constexpr std::uint16_t cmLesson202 = 202;
constexpr std::uint16_t cmLesson203 = 203;
constexpr std::uint16_t cmLesson204 = 204;
constexpr std::uint16_t cmLesson205 = 205;
constexpr std::uint16_t cmLesson206 = 206;
constexpr std::uint16_t cmLesson207 = 207;
constexpr std::uint16_t cmLesson208 = 208;
constexpr std::uint16_t cmLesson209 = 209;
constexpr std::uint16_t cmLesson210 = 210;
constexpr std::uint16_t cmLesson211 = 211;
constexpr std::uint16_t cmLesson212 = 212;
constexpr std::uint16_t cmLesson213 = 213;
constexpr std::uint16_t cmLesson214 = 214;
constexpr std::uint16_t cmLesson215 = 215;
constexpr std::uint16_t cmLesson217 = 217;
constexpr std::uint16_t cmLesson220 = 220;
constexpr std::uint16_t cmLesson221 = 221;
constexpr std::uint16_t cmLesson222 = 222;
constexpr std::uint16_t cmLesson223 = 223;
constexpr std::uint16_t cmLesson224 = 224;
constexpr std::uint16_t cmLesson225 = 225;
constexpr std::uint16_t cmLesson226 = 226;
constexpr std::uint16_t cmLesson227 = 227;
constexpr std::uint16_t cmLesson228 = 228;
constexpr std::uint16_t cmLesson229 = 229;
constexpr std::uint16_t cmLesson230 = 230;
constexpr std::uint16_t cmLesson232 = 232;
constexpr std::uint16_t cmLesson233 = 233;
constexpr std::uint16_t cmLesson234 = 234;
constexpr std::uint16_t cmLesson235 = 235;
constexpr std::uint16_t cmLesson236 = 236;
constexpr std::uint16_t cmLesson237 = 237;
constexpr std::uint16_t cmLesson238 = 238;
constexpr std::uint16_t cmLesson239 = 239;

// The title is a view and the text a bare pointer, so an entry owns neither; both must outlive it.
struct LessonEntry {
    std::uint16_t command;
    // Convert it with cp437::toUtf8 before it goes to standard output.
    std::string_view title;  // code page 437
    const char* text;        // the lesson block
};

// The 47 lessons, in command order.
std::span<const LessonEntry> lessonTable();
// Returns nullptr for a command that is not a lesson's, which callers use as the test for one.
const LessonEntry* findLesson(std::uint16_t command);
