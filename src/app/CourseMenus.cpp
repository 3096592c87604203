/*
 * Builds the menu tree and the status line definitions, and reads the order of the course back out
 * of the tree. Menus are chains in which each item owns the next, so the nested calls read from
 * top to bottom while the innermost item is made first. Lessons are written out by hand; items of
 * the components come from their command tables through item, itemsOf and menuOf.
 * courseLessonOrder walks the finished tree, so moving a lesson in a menu also moves it in the
 * lists that follow the course's order.
 */
#include "app/CourseMenus.h"

#include "app/ProgramComponent.h"
#include "course/CommandTable.h"
#include "course/HelpContexts.h"
#include "examples/ExamplesComponent.h"
#include "framework/base/Cp437Literal.h"
#include "info/HelpComponent.h"
#include "lessons/LessonsComponent.h"
#include "index/IndexComponent.h"
#include "places/PlacesComponent.h"
#include "places/ProgressComponent.h"
#include "search/SearchCommands.h"

#include <algorithm>

using namespace cp437::literals;

namespace {

// A plain lesson item: no key text and no hot key.
std::unique_ptr<TMenuItem> lesson(std::string_view name, std::uint16_t command, std::unique_ptr<TMenuItem> next) {
    // The letter between tildes in a name is the one highlighted to choose the item. The new item
    // takes over next and with it the rest of the chain.
    return NewItem(name, "", kbNoKey, command, hcNoContext, std::move(next));
}

// A table row with command 0 stands for a separator line; its other fields are ignored.
std::unique_ptr<TMenuItem> item(const ComponentCommand& c, std::unique_ptr<TMenuItem> next) {
    if (c.command == 0) return NewLine(std::move(next));
    return NewItem(c.menuText, c.keyText, c.key, c.command, hcNoContext, std::move(next));
}

// A component's command as a menu item.
std::unique_ptr<TMenuItem> item(std::span<const ComponentCommand> table, std::uint16_t command,
                                 std::unique_ptr<TMenuItem> next) {
    // A command the table lacks adds no item: next is handed back untouched, so the menu closes up
    // around the gap without an error. If a command is there twice, the first row counts.
    auto at = std::find_if(table.begin(), table.end(), [&](const ComponentCommand& c) { return c.command == command; });
    return at == table.end() ? std::move(next) : item(*at, std::move(next));
}

// All of a component's menu items, in the order of its table, before next.
std::unique_ptr<TMenuItem> itemsOf(std::span<const ComponentCommand> table, std::unique_ptr<TMenuItem> next) {
    // Goes backwards because each item is put in front of the chain: for rows A, B the loop makes
    // B before next, then A before B. Rows without menu text are left out, except command 0, which
    // is a separator and needs no text.
    for (auto c = table.rbegin(); c != table.rend(); ++c)
        if (c->command == 0 || !c->menuText.empty()) next = item(*c, std::move(next));
    return next;
}

// The nullptr ends the chain, so the menu holds the table's items and nothing after them.
std::unique_ptr<TMenu> menuOf(std::span<const ComponentCommand> table) { return NewMenu(itemsOf(table, nullptr)); }

// SearchCommands and ProgressComponent are asked for single commands because their items stand in
// chosen places: cmContinue is in this menu, cmForgetProgress at the end of the Lugares submenu.
// The lessons' order here is the course's order, not that of their numbers: 156 is followed by
// 239, then 153.
std::unique_ptr<TMenu> cursoMenu() {
    return NewMenu(
        lesson("~1~.- Idea"_cp, cmLesson151,
        lesson("~2~.- Cambios"_cp, cmLesson152,
        lesson("~3~.- Indice"_cp, cmLesson154,
        lesson("~4~.- Los esmailis :-)"_cp, cmLesson156,
        lesson("~5~.- Fuentes: una idea"_cp, cmLesson239,
        NewLine(
        lesson("Compilador Surpas 86"_cp, cmLesson153,
        lesson("Compilador TMT"_cp, cmLesson157,
        lesson("El curso con Free Pascal"_cp, cmLesson244,
        NewLine(
        item(SearchCommands::Table(), cmSearch,
        itemsOf(IndexComponent::Table(),
        item(ProgressComponent::Table(), cmContinue,
        NewSubMenu("~L~ugares"_cp, hcNoContext,
                   NewMenu(itemsOf(PlacesComponent::Table(), item(ProgressComponent::Table(), cmForgetProgress, nullptr))),
        NewSubMenu("~E~jemplo"_cp, hcNoContext, menuOf(ExamplesComponent::Table()),
        NewLine(
        itemsOf(ProgramComponent::Table(), nullptr))))))))))))))))));
}

// A submenu has a chain of its own, ended by its own nullptr, and the outer chain goes on as the
// argument after it. An item added to a chain needs one more closing parenthesis at that chain's
// end. Solutions inside a submenu follow their lesson in the course's order, as in 202, 220, 172,
// 203; those gathered in the last submenu come after all the temas, so 171 follows 187.
std::unique_ptr<TMenu> basicoMenu() {
    return NewMenu(
        lesson("~0~.- Introducción"_cp, cmLesson200,
        lesson("~1~.- Generalidades"_cp, cmLesson201,
        NewSubMenu("~2~.- Variables"_cp, hcNoContext, NewMenu(
            lesson("~T~exto de la lección"_cp, cmLesson202,
            lesson("~E~jemplos"_cp, cmLesson220,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson172, nullptr)))),
        lesson("~3~.- E/S Básica"_cp, cmLesson203,
        lesson("~4~.- Operadores"_cp, cmLesson204,
        lesson("~5~.- Condiciones"_cp, cmLesson205,
        NewSubMenu("~6~.- Estruct. control"_cp, hcNoContext, NewMenu(
            lesson("El bucle ~F~or"_cp, cmLesson206,
            lesson("~W~hile y repeat"_cp, cmLesson221,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson222, nullptr)))),
        lesson("~7~.- Tipos y Constantes"_cp, cmLesson207,
        NewSubMenu("~8~.- Proced. y funciones"_cp, hcNoContext, NewMenu(
            lesson("~T~oma de contacto"_cp, cmLesson208,
            lesson("~P~arámetros y recursividad"_cp, cmLesson223,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson224, nullptr)))),
        lesson("~9~.- Otros tipos de datos"_cp, cmLesson209,
        lesson("~A~.- Pantalla de texto"_cp, cmLesson210,
        NewSubMenu("~B~.- Ficheros"_cp, hcNoContext, NewMenu(
            lesson("Ficheros de ~T~exto"_cp, cmLesson211,
            lesson("Ficheros con T~i~po"_cp, cmLesson225,
            lesson("  Ejemplo: ~A~genda"_cp, cmLesson227,
            lesson("Ficheros sin Ti~p~o"_cp, cmLesson226,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson179, nullptr)))))),
        lesson("~C~.- Unidades"_cp, cmLesson212,
        NewSubMenu("~D~.- Vars. dinámicas"_cp, hcNoContext, NewMenu(
            lesson("~I~ntroducción"_cp, cmLesson213,
            lesson("~P~unteros y memoria"_cp, cmLesson228,
            lesson("~L~istas enlazadas"_cp, cmLesson229,
            lesson("~A~rboles binarios"_cp, cmLesson230,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson181, nullptr)))))),
        NewSubMenu("~E~.- Pantalla gráfica"_cp, hcNoContext, NewMenu(
            lesson("~I~ntroducción"_cp, cmLesson214,
            lesson("~G~raficos mediante BGI"_cp, cmLesson236,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson185, nullptr)))),
        lesson("~F~.- Funciones del DOS"_cp, cmLesson215,
        NewLine(
        NewSubMenu("~G~.- Intro a OOP"_cp, hcNoContext, NewMenu(
            lesson("~I~ntroducción"_cp, cmLesson232,
            lesson("~H~erencia y polimorfismo"_cp, cmLesson233,
            lesson("Métodos ~V~irtuales"_cp, cmLesson234,
            lesson("~C~onstructores y destructores"_cp, cmLesson235,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson184, nullptr)))))),
        NewSubMenu("~H~.- Ventanas de texto"_cp, hcNoContext, NewMenu(
            lesson("~I~ntroducción. Menús"_cp, cmLesson217,
            lesson("~V~entanas estándar"_cp, cmLesson237,
            lesson("Ventanas de ~D~iálogo"_cp, cmLesson238,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson187, nullptr))))),
        // The solutions of the temas that have no submenu of their own.
        NewLine(
        NewSubMenu("~S~oluciones"_cp, hcNoContext, NewMenu(
            lesson("Tema ~1~: Generalidades"_cp, cmLesson171,
            lesson("Tema ~3~: E/S básica"_cp, cmLesson173,
            lesson("Tema ~4~: Operadores"_cp, cmLesson174,
            lesson("Tema ~5~: Condiciones"_cp, cmLesson175,
            lesson("Tema ~7~: Tipos y constantes"_cp, cmLesson176,
            lesson("Tema ~9~: Otros tipos de datos"_cp, cmLesson177,
            lesson("Tema ~A~: Pantalla de texto"_cp, cmLesson178,
            lesson("Tema ~C~: Unidades"_cp, cmLesson180,
            lesson("Tema ~F~: Funciones del DOS"_cp, cmLesson182, nullptr)))))))))),
        nullptr))))))))))))))))))))));
}

// The solutions of the first entry, 183, are a plain item of the same chain, set off by the spaces
// before the name; those of the second, 186, close its submenu. In the course's order the lessons
// run 161, 183, 162, 163, 164, 186, 240.
std::unique_ptr<TMenu> ampliacionesMenu() {
    return NewMenu(
        lesson("~1~.- Otras órdenes no vistas"_cp, cmLesson161,
        lesson("  ~S~oluciones"_cp, cmLesson183,
        NewSubMenu("~2~.- Gráficos sin BGI"_cp, hcNoContext, NewMenu(
            lesson("~I~ntroduc.: Dibujo de puntos"_cp, cmLesson162,
            lesson("Trazados de ~l~íneas y elipses"_cp, cmLesson163,
            lesson("~C~olores y varios"_cp, cmLesson164,
            lesson("~S~oluciones a los ejercicios"_cp, cmLesson186, nullptr))))),
        lesson("~3~.- Ordenar y buscar"_cp, cmLesson240,
        lesson("~4~.- Más sobre procedimientos"_cp, cmLesson241,
        lesson("~5~.- Registros variantes"_cp, cmLesson242,
        lesson("~6~.- Referencia rápida"_cp, cmLesson243,
        lesson("~7~.- Matrices y conjuntos"_cp, cmLesson245,
        lesson("~8~.- Depurar programas"_cp, cmLesson246,
        lesson("~9~.- Recursividad"_cp, cmLesson247,
        NewLine(
        lesson("~P~alabras reservadas de TP"_cp, cmLesson170, nullptr)))))))))))));
}

} // namespace

// Makes a new tree at each call and gives it to the caller. It needs the components' static tables
// and no component objects, so the course's order can be had without starting the application.
std::unique_ptr<TMenu> courseMenuTree() {
    return NewMenu(
        NewSubMenu("~C~urso"_cp, hcNoContext, cursoMenu(),
        NewSubMenu("~B~ásico"_cp, hcNoContext, basicoMenu(),
        NewSubMenu("~A~mpliaciones"_cp, hcNoContext, ampliacionesMenu(),
        NewSubMenu("~V~entanas"_cp, hcNoContext, menuOf(LessonsComponent::Table()),
        NewSubMenu("A~y~uda"_cp, hcNoContext, menuOf(HelpComponent::Table())))))));
}

// Returns three definitions in one chain, each for a range of help contexts: dragging a window,
// ordinary use from 0 to 0xEFFE, and the help window. The components' keys are joined to the
// ordinary one alone, after Esc. Alt+X has an empty text, so it is bound to cmQuit without being
// shown, while Alt+S shows the way out.
std::unique_ptr<TStatusDef> courseStatusDefs(const std::vector<std::unique_ptr<Component>>& components) {
    // The keys the components bind through the status line, with no text.
    std::unique_ptr<TStatusItem> bound;
    // Both loops run backwards because NewStatusKey puts its item before the chain it is given;
    // the result has the components in their order and each one's commands in table order.
    // Commands without statusKey are passed over.
    for (auto part = components.rbegin(); part != components.rend(); ++part)
        for (auto c = (*part)->commands().rbegin(); c != (*part)->commands().rend(); ++c)
            if (c->statusKey) bound = NewStatusKey("", c->key, c->command, std::move(bound));
    // While Ctrl+F5 moves or sizes a window, its keys; they are read by the
    // move itself, so these items only show them.
    return NewStatusDef(hcDragging, hcDragging,
        NewStatusKey("~←↑→↓~ Mover"_cp, kbNoKey, 0,
        NewStatusKey("~Mays+←↑→↓~ Tamaño"_cp, kbNoKey, 0,
        NewStatusKey("~Intro~ Aceptar"_cp, kbNoKey, 0,
        NewStatusKey("~Esc~ Cancelar"_cp, kbNoKey, 0)))),
    NewStatusDef(0, 0xEFFE,
        NewStatusKey("", kbAltX, cmQuit,
        NewStatusKey("~Alt+S~-Salir"_cp, kbAltS, cmQuit,
        NewStatusKey("~F10~-Menu"_cp, kbF10, cmMenu,
        NewStatusKey("~F1~-Ayuda"_cp, kbF1, cmHelpGeneral,
        NewStatusKey("~Mays+F1~-El autor"_cp, kbShiftF1, cmHelpAuthor,
        NewStatusKey("~ESC~-Cerrar ventana"_cp, kbEsc, cmClose, std::move(bound))))))),
    NewStatusDef(hcHelpWindow, 0xFFFF,
        NewStatusKey("AYUDA"_cp, kbNoKey, 0))));
}

namespace {

// Goes depth first, so a submenu's lessons come where the submenu stands, between the items before
// and after it. Lessons are added to what out already holds, and one that stood in two menus would
// be added twice.
void collectLessons(const TMenu& menu, std::vector<std::uint16_t>& out) {
    // The bare pointer only walks; the items stay owned by the menu and by one another.
    for (const TMenuItem* item = menu.items.get(); item; item = item->next.get()) {
        // An item with a submenu is entered and not looked up itself. For the rest findLesson is
        // the filter: an item whose command has no entry in the lesson table is dropped, as
        // cmShell's would be.
        if (item->subMenu) collectLessons(*item->subMenu, out);
        else if (findLesson(item->command)) out.push_back(item->command);
    }
}

} // namespace

// Builds the whole menu tree and drops it again at each call, so a caller that needs the order
// often should keep the result.
std::vector<std::uint16_t> courseLessonOrder() {
    std::vector<std::uint16_t> order;
    // The temporary tree lives until the end of this statement, long enough for the walk; order
    // keeps plain numbers and nothing that points into it.
    collectLessons(*courseMenuTree(), order);
    return order;
}
