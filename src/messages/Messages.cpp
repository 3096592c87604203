/*
 * Builds the program's messages as UTF-8 strings and fits them to the user's locale only when they
 * are written. Errors from the system go through reason(), which recodes the C library's text to
 * UTF-8 so that it can be joined to the Spanish around it. On the way out, written() passes UTF-8
 * on whole or has eachAsciiPiece() cut it into ASCII pieces. Both directions ask unicodeLocale(),
 * so useUserLocale() has to run before a message is built or written.
 */
#include "messages/Messages.h"

#include "framework/base/Cp437.h"

#include <string>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cstdint>
#include <langinfo.h>
#include <optional>
#include <utility>

namespace messages {

namespace {

std::string str(std::string_view a) { return std::string(a); }

// Asks for the codeset of the current LC_CTYPE on each call. Until useUserLocale() has run that is
// the C locale's, whatever the user's terminal can show.
bool unicodeLocale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Text in the locale's character set as UTF-8; what does not decode as '?'.
std::string localeToUtf8(const char* text) {
    if (unicodeLocale()) return text;
    std::string out;
    // Kept outside the loop because some multibyte encodings carry a shift state from one
    // character to the next.
    std::mbstate_t state{};
    const char* p = text;
    std::size_t left = std::strlen(text);
    while (left > 0) {
        wchar_t wc = 0;
        const std::size_t n = std::mbrtowc(&wc, p, left, &state);
        // -1 is an invalid sequence, -2 one that the end of the text cuts short. After either the
        // state can't be relied on, so it is reset and decoding tries again one byte further on;
        // each byte skipped this way gives one '?'.
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
            out += '?';
            state = {};
            ++p;
            --left;
            continue;
        }
        // mbrtowc returns 0 for a null character; counting it as one byte keeps the loop moving.
        const std::size_t used = n == 0 ? 1 : n;
        cp437::appendUtf8(out, static_cast<char32_t>(wc));
        p += used;
        left -= used;
    }
    return out;
}

} // namespace

std::string noFreeDescriptors(unsigned long long limit) {
    return "no quedan descriptores de fichero libres (el límite, ulimit -n, es " + std::to_string(limit) + ")";
}
std::string cannotUseTerminal(int err) { return "no se puede usar el terminal: " + reason(err); }
std::string cannotHandleSignals(int err) { return "no se pueden atender las señales: " + reason(err); }
std::string noTerminfo(std::string_view term) {
    return "no se encuentra la base de datos de terminfo para TERM=" + shown(term);
}
std::string unknownTerminal(std::string_view term) { return "terminfo no conoce el terminal TERM=" + shown(term); }
std::string cannotMoveCursor(std::string_view term) {
    return "el terminal TERM=" + shown(term) + " no puede mover el cursor; hace falta uno de pantalla completa";
}
std::string cannotStartTerminal(std::string_view term) { return "no se puede preparar el terminal TERM=" + shown(term); }

std::string exampleInterrupted(int signal) {
    return "El programa se interrumpió con Ctrl+C (señal " + std::to_string(signal) + ").";
}
std::string exampleEndedBySignal(int signal) { return "El programa terminó por la señal " + std::to_string(signal) + "."; }
std::string exampleExitStatus(int status) { return "El programa terminó con el código " + std::to_string(status) + "."; }

std::string stateNotSaved(std::string_view why) { return "no se pudo guardar el estado: " + str(why); }

std::string stateUnreadable(int err) { return "no se puede leer (" + reason(err) + ")"; }

// The builders that take shownArg insert it as it is, so the caller has to pass it through shown()
// first. The terminal messages above escape their term themselves. Escaping twice would spoil the
// text: \x1B would turn into \x5Cx1B.
std::string invalidArgument(std::string_view shownArg) {
    return "argumento no válido: «" + str(shownArg) + "»; la ayuda, con «tivel --help»";
}
std::string noSuchLesson(std::string_view shownArg) {
    return "no hay ninguna lección «" + str(shownArg) + "»; la lista, con «tivel --lista»";
}
std::string phraseNotInCourse(std::string_view shownArg) {
    return "el texto a buscar tiene caracteres que el curso no usa: «" + str(shownArg) + "»";
}
std::string phraseNotFound(std::string_view shownArg) { return "no se ha encontrado «" + str(shownArg) + "»"; }
std::string answerNotWritten(int err) { return "no se pudo escribir la respuesta: " + reason(err); }

// The loop variable is unsigned so that bytes from 0x80 up compare and index as positive numbers.
// An escape byte, 0x1B, gives digits 1 and 11 and so \x1B; a UTF-8 ñ comes out as its two bytes,
// \xC3\xB1.
std::string shown(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// strerror may reuse its buffer at the next call, so the text is copied into a string at once. Its
// language follows LC_MESSAGES and its bytes LC_CTYPE.
std::string reason(int err) { return localeToUtf8(std::strerror(err)); }

std::string reasonOnScreen(int err) {
    const std::string utf8 = reason(err);
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> cp = cp437::decodeUtf8(utf8, i);
        const std::optional<std::uint8_t> byte = cp ? cp437::fromUnicode(*cp) : std::nullopt;
        // A successful decode moves i past the character; after a failed one it has to be moved
        // here, or the loop would never end.
        if (!cp) ++i;
        // Values below 0x20 also become '?', so that no control code gets into the box's text.
        out += byte && *byte >= 0x20 ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string failedOn(std::string_view what, int err) { return str(what) + ": " + reason(err); }

void useUserLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
}

namespace {

// Each piece of UTF-8 as `put` is given it, ASCII stand-ins for the rest;
// nothing allocated, so an answer to a want of memory can use it.
template <class Put>
void eachAsciiPiece(std::string_view utf8, Put put) {
    static constexpr std::pair<std::string_view, std::string_view> kPlain[] = {
        {"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}, {"ü", "u"}, {"ñ", "n"},
        {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"Ñ", "N"},
        {"«", "\""}, {"»", "\""}, {"¿", "?"}, {"¡", "!"}, {"↑", "^"}, {"↓", "v"},
        {"←", "<-"}, {"→", "->"},
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t plain = i;
        while (plain < utf8.size() && static_cast<unsigned char>(utf8[plain]) < 0x80) ++plain;
        // A run of ASCII goes out as one piece: "lección" is put as "lecci", "o" and "n".
        if (plain > i) put(utf8.substr(i, plain - i));
        i = plain;
        if (i == utf8.size()) break;
        bool found = false;
        for (const auto& [from, to] : kPlain) {
            if (utf8.substr(i, from.size()) == from) {
                put(to);
                i += from.size();
                found = true;
                break;
            }
        }
        if (found) continue;
        // Any other character: one '?' for its whole sequence.
        put("?");
        // Steps over the first byte, then over the continuation bytes (10xxxxxx) after it, so the
        // three bytes of a euro sign give a single '?'.
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
}

} // namespace

std::string asciiFallback(std::string_view utf8) {
    std::string out;
    eachAsciiPiece(utf8, [&](std::string_view piece) { out += piece; });
    return out;
}

std::string inLocale(std::string_view utf8) { return unicodeLocale() ? str(utf8) : asciiFallback(utf8); }

bool written(std::FILE* stream, std::string_view utf8) {
    if (utf8.empty()) return true;
    bool ok = true;
    // After a piece fails, the later ones are not tried, so the output has no gap in its middle.
    auto put = [&](std::string_view piece) { ok = ok && std::fwrite(piece.data(), 1, piece.size(), stream) == piece.size(); };
    if (unicodeLocale()) put(utf8);
    else eachAsciiPiece(utf8, put);
    // The flush comes first in the test so that it runs even after a failed write; it also brings
    // out errors, such as a full disk, that buffering would hide until later.
    return std::fflush(stream) == 0 && ok;
}

bool tell(std::string_view text, std::string_view program) {
    bool ok = true;
    // Written piece by piece because joining them would need memory, which may be what has just
    // run out. The call stands before "&& ok" so that a failed piece does not stop the rest.
    for (std::string_view piece : {program, std::string_view(": "), text, std::string_view("\n")})
        ok = written(stderr, piece) && ok;
    return ok;
}

} // namespace messages
