#pragma once
// Whether every exercise of the course has its solution. An exercise is an
// item of a section headed "Ejercicios propuestos": a line that starts with
// "- " (numbered by its place), with "N. ", or with a highlighted
// "Ejercicio N.". A solution is a line that starts with a highlighted
// "Ejercicio N." or "Ejercicios N, M y K." outside such a section: in a
// section of the same lesson headed "Soluciones", or in a lesson of the same
// tema; there a heading that names "(tema X.Y)" or "(ampliación N.M)" says whose exercises follow,
// and a solution without one answers the tema's only exercise of that number.
// A section whose solutions are in another lesson says where ("soluciones").
#include "lessons/model/Lesson.h"

#include <string>
#include <vector>

namespace lessongen {

struct ExerciseRef {
    int lesson = 0;
    int line = 0;             // the lesson's line (Lesson::lines), from 1
    std::string designation;  // "Tema B.1", "Ampliación 3", code page 437
    int number = 0;
};

struct ExerciseCheck {
    std::vector<ExerciseRef> unsolved;
    std::vector<ExerciseRef> stray;        // solutions that answer no exercise
    std::vector<ExerciseRef> unpointed;    // first exercise of a section that does not say where its solutions are
    std::vector<ExerciseRef> unread;       // the heading of a section with no exercise in a form above
    bool ok() const { return unsolved.empty() && stray.empty() && unpointed.empty() && unread.empty(); }
};

ExerciseCheck checkExercises(const std::vector<Lesson>& lessons);

} // namespace lessongen
