#pragma once
// One line of a lesson as a reader sees it: its kind, its text without
// markup and the spans of that text that are highlighted.
#include "lessons/model/LessonFormat.h"

#include <string>
#include <string_view>
#include <vector>

class LessonLine {
public:
    enum class Kind { ordinary, example };
    struct Span {
        int begin = 0;  // columns of text, from 0; end is past the last
        int end = 0;
        bool operator==(const Span&) const = default;
    };

    int number = 0;  // in the block, from 1
    Kind kind = Kind::ordinary;
    std::string text;
    std::vector<Span> highlights;
    // Laid out in columns: blanks in a row (not a TAB) inside the text.
    bool aligned = false;

    static Kind kindOf(std::string_view line) {
        return LessonFormat::isExample(line) ? Kind::example : Kind::ordinary;
    }

    // Calls show(run, highlighted) for each piece of the line's visible text
    // in order, empty pieces left out. An example line is one piece, its "~"
    // kept, that leaves the highlight as it was; in another line each mark
    // switches it. `highlighted` is the state the line starts in; the state
    // it ends in is returned.
    template <class Show>
    static bool forEachRun(std::string_view line, Show&& show, bool highlighted = false) {
        if (kindOf(line) == Kind::example) {
            std::string_view rest = line.substr(LessonFormat::kExampleMarker.size());
            if (!rest.empty()) show(rest, false);
            return highlighted;
        }
        while (!line.empty()) {
            auto mark = line.find(LessonFormat::kHighlightMark);
            std::string_view run = line.substr(0, mark);
            if (!run.empty()) show(run, highlighted);
            if (mark == std::string_view::npos) break;
            highlighted = !highlighted;
            line.remove_prefix(mark + 1);
        }
        return highlighted;
    }

    // The line of the block decoded; `highlighted` as for forEachRun.
    static LessonLine decode(std::string_view line, int number, bool highlighted = false);

    // The line as a reader sees it after the line before, which left a
    // highlight open or not (`open`, updated for the next line): a highlight
    // left open is carried into this line when this line closes it (it has
    // a mark), and otherwise ends with its own row; each TAB becomes one
    // blank.
    static LessonLine shown(std::string_view line, int number, bool& open);
    // Whether a highlight left open by the line before carries into line.
    static bool carriesInto(bool open, std::string_view line) {
        return open && kindOf(line) == Kind::ordinary &&
               line.find(LessonFormat::kHighlightMark) != std::string_view::npos;
    }
    // Each TAB in text turned into one blank.
    void expandTabs();
    // Whether the line leaves a highlight open at its end.
    static bool leavesHighlightOpen(std::string_view line) { return forEachRun(line, [](std::string_view, bool) {}); }
};
