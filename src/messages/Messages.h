#pragma once
// Everything the program says in words outside its windows, in Spanish and
// in one place: why it cannot start, why an answer or the state could not be
// written, the argument it refuses. The texts are UTF-8; written() puts them
// in the terms of the user's locale. A reason from the C library (an errno)
// comes in the user's language, where the C library has it.
#include <cstdio>
#include <string>
#include <string_view>

namespace messages {

// The name every line on standard error starts with.
inline constexpr std::string_view kProgram = "tivel";

// ---- A terminal the program cannot use ----
inline constexpr std::string_view kStdinNotTerminal = "la entrada estándar no es un terminal";
inline constexpr std::string_view kStdoutNotTerminal = "la salida estándar no es un terminal";
inline constexpr std::string_view kStdinNotReadable = "la entrada estándar no está abierta para leer";
inline constexpr std::string_view kDifferentTerminals =
    "la entrada y la salida estándar son terminales distintos";
inline constexpr std::string_view kTermUnset = "TERM no tiene valor: hace falta el nombre del terminal";
inline constexpr std::string_view kTermEmpty = "TERM está vacía: hace falta el nombre del terminal";
std::string noFreeDescriptors(unsigned long long limit);
std::string cannotUseTerminal(int err);
std::string cannotHandleSignals(int err);
std::string noTerminfo(std::string_view term);
std::string unknownTerminal(std::string_view term);
std::string cannotMoveCursor(std::string_view term);
std::string cannotStartTerminal(std::string_view term);

// ---- Out to a shell ----
inline constexpr std::string_view kTypeExitToReturn = "Teclea EXIT para volver...";

// ---- After a lesson's example ran on the terminal's own screen ----
inline constexpr std::string_view kKeyBackToTivel = "Pulsa una tecla para volver a TIVEL";
std::string exampleInterrupted(int signal);  // by Ctrl+C
std::string exampleEndedBySignal(int signal);
std::string exampleExitStatus(int status);

// ---- At the end of a run ----
inline constexpr std::string_view kOutOfMemory = "no hay memoria suficiente";
inline constexpr std::string_view kInternalError = "error interno: el programa se interrumpe";
std::string stateNotSaved(std::string_view why);
inline constexpr std::string_view kNoStateFolder =
    "no hay carpeta para él: ni XDG_STATE_HOME ni HOME nombran una";
// Why the state's folder is not used (also in the start's box).
inline constexpr std::string_view kStateFolderNotAFolder = "no es una carpeta";
inline constexpr std::string_view kStateFolderNotOwn = "es de otro usuario";
inline constexpr std::string_view kStateFolderOthersWrite = "otros usuarios pueden escribir en ella";
inline constexpr std::string_view kStateNoTemporary = "no se pudo hacer un fichero temporal";
// Why a state file is not read (also in the start's box).
std::string stateUnreadable(int err);

// ---- Answers on the command line ----
// `shownArg` is the argument as it may be shown on a terminal.
std::string invalidArgument(std::string_view shownArg);
std::string noSuchLesson(std::string_view shownArg);
std::string phraseNotInCourse(std::string_view shownArg);
std::string phraseNotFound(std::string_view shownArg);
std::string answerNotWritten(int err);

// ---- The parts of a message ----
// Bytes from outside (the environment, an argument, a file name) as they
// may be shown on a terminal: printable ASCII as it is, any other byte and
// the backslash as \xHH, so that they cannot drive it.
std::string shown(std::string_view bytes);
// What the C library says of an errno, in the user's language, as UTF-8.
std::string reason(int err);
// The same for a box on the screen, in code page 437 ('?' for what it lacks).
std::string reasonOnScreen(int err);
// "<what>: <reason>", the way a file or folder that failed is named.
std::string failedOn(std::string_view what, int err);

// ---- Writing them ----
// Takes the user's locale for characters and for the C library's messages.
// Numbers stay as C writes them.
void useUserLocale();
// Accented letters and quotes as plain ASCII, any other character as '?'.
std::string asciiFallback(std::string_view utf8);
// UTF-8 as the locale's character set can show it: itself under UTF-8,
// otherwise accented letters and quotes as plain ASCII.
std::string inLocale(std::string_view utf8);
// Writes UTF-8 text to a stream in the locale's terms; false when it could
// not be written (a closed stream, a full disk).
bool written(std::FILE* stream, std::string_view utf8);
// "<program>: <text>" and a new line on standard error. Allocates nothing.
bool tell(std::string_view text, std::string_view program = kProgram);

} // namespace messages
