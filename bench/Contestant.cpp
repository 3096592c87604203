#include "Contestant.h"

#include <string_view>

namespace {

const Key kDown{{}, 'B'};
const Key kHome{{}, 'H'};
const Key kEnter{"\r"};

Key alt(char letter) { return Key{std::string("\x1b") + letter}; }
Key letter(char c) { return Key{std::string(1, c)}; }

// A lesson chosen through the menu bar: Alt and the menu's letter, then the
// hot letters of the submenus and of the item.
Contestant::Step menuPath(char menu, std::string_view letters, std::string_view title) {
    Contestant::Step s{{alt(menu)}, " " + std::string(title) + " "};
    for (char c : letters) s.keys.push_back(letter(c));
    return s;
}

// The two items without a hot letter, reached from the menu's first item.
Contestant::Step menuByArrows(char menu, int downs, std::string_view title) {
    Contestant::Step s{{alt(menu), kHome}, " " + std::string(title) + " "};
    for (int i = 0; i < downs; ++i) s.keys.push_back(kDown);
    s.keys.push_back(kEnter);
    return s;
}

// Every lesson of the three course menus, 51 in all, with the title of the
// window it opens.
std::vector<Contestant::Step> allLessonsThroughMenus() {
    struct Path {
        char menu;
        std::string_view letters, title;
    };
    static const Path paths[] = {
        {'c', "1", "Nacimiento de la idea"}, {'c', "2", "Cambios realizados"}, {'c', "3", "Indice"},
        {'c', "4", "Los Esmailis"}, {'c', "5", "Fuentes varios: idea"},
        {'b', "0", "Introducción"}, {'b', "1", "Generalidades"}, {'b', "2t", "Variables"},
        {'b', "2e", "Variables: ejemplos"}, {'b', "3", "Entrada y salida básica"},
        {'b', "4", "Operadores matemáticos y lógicos"}, {'b', "5", "Condiciones"}, {'b', "6f", "El bucle For"},
        {'b', "6w", "While y Repeat"}, {'b', "6s", "For, While y Repeat (soluciones)"},
        {'b', "7", "Tipos y constantes"}, {'b', "8t", "Procedimientos y funciones (1)"},
        {'b', "8p", "Procedimientos y funciones (2)"}, {'b', "8s", "Procedimientos y funciones (soluciones)"},
        {'b', "9", "Otros tipos de datos"}, {'b', "a", "Pantalla de texto"}, {'b', "bt", "Ficheros: texto"},
        {'b', "bi", "Ficheros: con tipo"}, {'b', "ba", "Ficheros, ejemplo: agenda"},
        {'b', "bp", "Ficheros: sin tipo"}, {'b', "c", "Unidades"}, {'b', "di", "Variables dinámicas (1/4)"},
        {'b', "dp", "Variables dinámicas (2/4)"}, {'b', "dl", "Variables dinámicas (3/4)"},
        {'b', "da", "Variables dinámicas (4/4)"}, {'b', "ei", "Gráficos en TP: Introducción"},
        {'b', "eg", "Gráficos en TP: BGI"}, {'b', "f", "Funciones del DOS"}, {'b', "gi", "Introducción a OOP (1)"},
        {'b', "gh", "Introducción a OOP (2)"}, {'b', "gv", "Introducción a OOP (3)"},
        {'b', "gc", "Introducción a OOP (4)"}, {'b', "hi", "Introducción a Ventanas de Texto"},
        {'b', "hv", "Ventanas de Texto: ventanas estándar"}, {'b', "hd", "Ventanas de Texto: ventanas de diálogo"},
        {'a', "1", "Ordenes no vistas"}, {'a', "2i", "Gráficos sin BGI (1/3)"},
        {'a', "2l", "Gráficos sin BGI (2/3)"}, {'a', "2c", "Gráficos sin BGI (3/3)"},
        {'a', "3", "Ordenar y buscar"}, {'a', "4", "Más sobre procedimientos"},
        {'a', "5", "Registros variantes y conversiones"}, {'a', "6", "Referencia rápida"},
        {'a', "p", "Palabras reservadas"},
    };
    std::vector<Contestant::Step> steps;
    for (const Path& p : paths) steps.push_back(menuPath(p.menu, p.letters, p.title));
    steps.push_back(menuByArrows('c', 5, "Compilador Surpas"));
    steps.push_back(menuByArrows('c', 6, "Compilador TMT Pascal Lite"));
    return steps;
}

} // namespace

Contestant tivelContestant(const std::string& program, int cols, int rows) {
    Contestant c;
    c.name = "tivel";
    c.launch.argv = {program};
    c.launch.cols = cols;
    c.launch.rows = rows;
    c.openLesson = menuPath('b', "gv", "").keys;  // Métodos virtuales, the largest of the first 47
    // Wider or taller than the window opens, a reader zooms it (F5).
    if (cols > 80 || rows > 25) c.openLesson.push_back(Key{"\x1b[15~"});
    c.area = {1, cols - 2, 2, rows - 2};  // the viewer inside the frame of a full-desktop window
    c.quit = alt('x');
    c.openAll = allLessonsThroughMenus();
    c.openAllNote = "all 51 lessons open in windows, through the menus";
    return c;
}

Contestant lessContestant(const std::string& program, const std::vector<std::string>& allLessons, int cols,
                          int rows) {
    Contestant c;
    c.name = "less";
    c.launch.argv = {program};
    c.launch.cols = cols;
    c.launch.rows = rows;
    c.launch.argv.insert(c.launch.argv.end(), allLessons.begin(), allLessons.end());
    // No history file, no options or input filter from the environment.
    c.launch.env = {{"LESSHISTFILE", "-"}, {"LESS", ""}, {"LESSOPEN", ""}, {"LESSCLOSE", ""}};
    c.area = {0, cols, 0, rows - 1};
    c.quit = letter('q');
    // A pager holds one file at a time: ":n" visits each in turn.
    for (std::size_t i = 1; i < allLessons.size(); ++i) c.openAll.push_back({{letter(':'), letter('n')}, ""});
    c.openAllNote = "each lesson visited with :n";
    return c;
}

Contestant mcContestant(const std::string& program, const std::string& lessonFile, const std::string& home) {
    Contestant c;
    c.name = "mc -v";
    c.launch.argv = {program, "-v", lessonFile};
    c.launch.env = {{"HOME", home}, {"MC_SKIN", "default"}};
    c.area = {0, 80, 1, 24};  // under the viewer's title row, above the key bar
    c.quit = letter('q');
    return c;
}

Contestant inTmux(Contestant c, const std::string& tmux, const std::string& socket, const std::string& config) {
    std::vector<std::string> argv = {tmux, "-L", socket, "-f", config, "new-session", "-x",
                                     std::to_string(c.launch.cols), "-y", std::to_string(c.launch.rows)};
    argv.insert(argv.end(), c.launch.argv.begin(), c.launch.argv.end());
    c.launch.argv = std::move(argv);
    c.tmuxSocket = socket;
    c.tmux = tmux;
    return c;
}
