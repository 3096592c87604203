// Each exercise of the course and its solution, found as the text tool
// finds them.
#include "ExerciseCheck.h"
#include "LessonSource.h"

#include "lessons/model/Lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace lessongen;

namespace {

Lesson lessonOf(int number, const std::string& source) {
    auto r = buildBlock(std::to_string(number) + ".txt", source);
    EXPECT_TRUE(r.errors.empty()) << source;
    return Lesson::fromBlock(number, "Prueba", r.block.c_str());
}

std::string heading(const std::string& designation) { return ".ej  CURSO DE PASCAL  -  " + designation + ": Algo\n\n"; }

const char* const kExercises =
    "Ejercicios propuestos (soluciones en el tema 1.3)\n"
    "-------------------------------------------------\n\n"
    "- Uno.\n- Dos,\n  en dos líneas.\n";

std::vector<std::pair<int, int>> numbers(const std::vector<ExerciseRef>& refs) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : refs) out.push_back({r.lesson, r.number});
    return out;
}

} // namespace

TEST(ExerciseCheck, FindsExercisesWithoutSolutionAndSolutionsWithoutExercise) {
    using Pairs = std::vector<std::pair<int, int>>;
    // Numbered by their place; the solutions lesson answers the first and a third.
    auto loose = checkExercises({lessonOf(901, heading("Tema 1.1") + kExercises),
                                 lessonOf(902, heading("Tema 1.3") + "~Ejercicio 1.~ Uno.\n\n~Ejercicio 3.~ Otro.\n")});
    EXPECT_EQ(numbers(loose.unsolved), (Pairs{{901, 2}}));
    EXPECT_EQ(numbers(loose.stray), (Pairs{{902, 3}}));
    EXPECT_EQ(loose.unsolved.front().line, 7);
    EXPECT_FALSE(loose.ok());

    // One marker for two exercises; numbered items; a pointer in the text.
    auto joint = checkExercises({lessonOf(901, heading("Tema 1.1") + kExercises),
                                 lessonOf(902, heading("Tema 1.2") + "Ejercicios propuestos\n---------------------\n\n"
                                                                     "Las soluciones, en el tema 1.3:\n3. Tres.\n"),
                                 lessonOf(903, heading("Tema 1.3") + "~Ejercicios 1, 2 y 3.~ Todos.\n")});
    EXPECT_TRUE(joint.ok());

    // A tema whose lessons each number from 1: only a heading naming the
    // lesson says whose exercise 1 a solution is.
    auto two = [](const std::string& solutions) {
        return checkExercises({lessonOf(911, heading("Tema B.1") + kExercises), lessonOf(912, heading("Tema B.2") + kExercises),
                               lessonOf(913, heading("Tema B.5") + solutions)});
    };
    auto qualified = two("Texto (tema B.1)\n----------------\n\n~Ejercicio 1.~ a\n~Ejercicio 2.~ b\n\n"
                         "Con tipo (tema B.2)\n-------------------\n\n~Ejercicio 1.~ a\n~Ejercicio 2.~ b\n");
    EXPECT_TRUE(qualified.ok()) << qualified.unsolved.size() << " " << qualified.stray.size();
    auto ambiguous = two("~Ejercicio 1.~ a\n~Ejercicio 2.~ b\n");
    EXPECT_EQ(numbers(ambiguous.unsolved), (Pairs{{911, 1}, {911, 2}, {912, 1}, {912, 2}}));
    EXPECT_EQ(ambiguous.stray.size(), 2u);

    // A highlighted marker in prose is not a solution; only one at a line's start.
    auto prose = checkExercises({lessonOf(901, heading("Tema 1.1") + kExercises),
                                 lessonOf(902, heading("Tema 1.3") + "Como en el ~Ejercicio 1.~ y el 2.\n")});
    EXPECT_EQ(prose.unsolved.size(), 2u);
}

TEST(ExerciseCheck, SaysWhereSolutionsAreOrSolvesBelow) {
    // Solved further down in the same lesson: no pointer needed.
    auto below = checkExercises({lessonOf(921, heading("Ampliaci\xC3\xB3n 3") +
                                                   "Ejercicios propuestos\n---------------------\n\n1. Uno.\n2. Dos.\n\n"
                                                   "Soluciones\n----------\n\n~Ejercicio 1.~ a\n\n~Ejercicio 2.~ b\n")});
    EXPECT_TRUE(below.ok());

    // Solved in another lesson without saying so.
    auto silent = checkExercises({lessonOf(931, heading("Tema 5") + "Ejercicios propuestos\n---------------------\n\n- Uno.\n"),
                                  lessonOf(171, heading("Tema 5") + "~Ejercicio 1.~ a\n")});
    EXPECT_TRUE(silent.unsolved.empty());
    ASSERT_EQ(silent.unpointed.size(), 1u);
    EXPECT_EQ(silent.unpointed.front().lesson, 931);

    // A section whose items are in no form the check reads is reported, not passed.
    auto unread = checkExercises({lessonOf(941, heading("Tema 3") + "Ejercicios propuestos\n---------------------\n\n"
                                                                     "* Uno.\n")});
    EXPECT_EQ(unread.unread.size(), 1u);
    EXPECT_FALSE(unread.ok());
}

TEST(ExerciseCheck, EveryExerciseOfTheCourseHasItsSolution) {
    namespace fs = std::filesystem;
    std::vector<Lesson> lessons;
    for (const auto& entry : fs::directory_iterator(std::string(TIVEL_SOURCE_DIR) + "/data/lessons")) {
        if (entry.path().extension() != ".txt") continue;
        auto r = buildLesson(entry.path().filename().string(), readDataFile(entry.path()));
        ASSERT_TRUE(r.errors.empty()) << entry.path();
        lessons.push_back(Lesson::fromBlock(lessonNumber(entry.path()), r.title, r.block.c_str()));
    }
    auto check = checkExercises(lessons);
    for (const auto& e : check.unsolved) ADD_FAILURE() << e.lesson << ":" << e.line << " exercise " << e.number << " has no solution";
    for (const auto& e : check.stray) ADD_FAILURE() << e.lesson << ":" << e.line << " solves no exercise " << e.number;
    for (const auto& e : check.unpointed) ADD_FAILURE() << e.lesson << ":" << e.line << " does not say where its solutions are";
    for (const auto& e : check.unread) ADD_FAILURE() << e.lesson << ":" << e.line << " holds no exercise the check reads";
}
