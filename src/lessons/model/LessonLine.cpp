#include "lessons/model/LessonLine.h"

LessonLine LessonLine::shown(std::string_view line, int number, bool& open) {
    const bool carried = carriesInto(open, line);
    LessonLine l = decode(line, number, carried);
    open = l.kind == Kind::ordinary && forEachRun(line, [](std::string_view, bool) {}, carried);
    if (l.kind == Kind::ordinary) {
        const auto from = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        l.aligned = from != std::string_view::npos && line.substr(from, last - from + 1).find("   ") != std::string_view::npos;
    }
    l.expandTabs();
    return l;
}

void LessonLine::expandTabs() {
    if (text.find(LessonFormat::kTab) == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + LessonFormat::kTabStop);
    // Where each column of the old text went.
    std::vector<int> at(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        at[i] = static_cast<int>(out.size());
        if (text[i] == LessonFormat::kTab) {
            do out += ' ';
            while (out.size() % LessonFormat::kTabStop != 0);
        } else {
            out += text[i];
        }
    }
    at[text.size()] = static_cast<int>(out.size());
    for (Span& s : highlights) {
        s.begin = at[static_cast<std::size_t>(s.begin)];
        s.end = at[static_cast<std::size_t>(s.end)];
    }
    text = std::move(out);
}

LessonLine LessonLine::decode(std::string_view line, int number, bool highlighted) {
    LessonLine l;
    l.number = number;
    l.kind = kindOf(line);
    l.text.reserve(line.size());
    forEachRun(
        line,
        [&](std::string_view run, bool lit) {
            int begin = static_cast<int>(l.text.size());
            l.text += run;
            if (lit) l.highlights.push_back({begin, static_cast<int>(l.text.size())});
        },
        highlighted);
    return l;
}
