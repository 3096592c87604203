/*
 * Looks up terminal descriptions through curses, whose current entry is one process-wide pointer,
 * cur_term. The probe and the scoped entry both save that pointer and put it back, while string()
 * reads whatever entry is current.
 */
#include "framework/platform/terminal/Terminfo.h"

#include "messages/Messages.h"

#include <curses.h>
#include <term.h>  // setupterm; its capability macros are not used here
#include <unistd.h>

namespace terminfo {

std::optional<std::string> refusal(const char* term) {
    if (!term) return std::string(messages::kTermUnset);
    if (!*term) return std::string(messages::kTermEmpty);
    const std::string name = term;
    TERMINAL* previous = cur_term;
    int err = 0;
    if (setupterm(term, STDOUT_FILENO, &err) != OK) {
        set_curterm(previous);
        if (err == -1) return messages::noTerminfo(name);
        return messages::unknownTerminal(name);
    }
    const char* cup = tigetstr("cup");
    // cup points into the probed entry, so it is judged before del_curterm frees that entry.
    const bool addressable = cup && cup != reinterpret_cast<const char*>(-1);
    const bool hardcopy = tigetflag("hc") > 0;
    TERMINAL* probe = set_curterm(previous);
    del_curterm(probe);
    if (!addressable || hardcopy)
        return messages::cannotMoveCursor(name);
    return std::nullopt;
}

ScopedEntry::ScopedEntry(const char* term) {
    TERMINAL* previous = cur_term;
    int err = 0;
    if (term && setupterm(term, -1, &err) == OK) {
        previous_ = previous;
        mine_ = cur_term;
    } else {
        set_curterm(previous);
    }
}

ScopedEntry::~ScopedEntry() {
    if (!mine_) return;
    // Switch back first, so that cur_term is not left pointing at a freed entry; nested scopes
    // must end in reverse order.
    set_curterm(static_cast<TERMINAL*>(previous_));
    del_curterm(static_cast<TERMINAL*>(mine_));
}

std::string string(const char* capName) {
    const char* s = tigetstr(capName);
    if (!s || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = p + 2;
            while (*close && *close != '>') ++close;
            // Padding is dropped whole, so "a$<5>b" gives "ab"; without a closing '>' the "$<"
            // stays as text.
            if (*close) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

} // namespace terminfo
