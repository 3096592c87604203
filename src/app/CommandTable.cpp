#include "app/CommandTable.h"

#include "framework/Cp437Literal.h"
#include "lessons/LessonTexts.h"

#include <array>

using namespace cp437::literals;

namespace {

const std::array<LessonEntry, 47> kLessons = {{
    {cmLesson151, "Nacimiento de la idea"_cp, LessonText151},
    {cmLesson152, "Cambios realizados"_cp, LessonText152},
    {cmLesson153, "Compilador Surpas"_cp, LessonText153},
    {cmLesson154, "Indice"_cp, LessonText154},
    {cmLesson156, "Los Esmailis"_cp, LessonText156},
    {cmLesson157, "Compilador TMT Pascal Lite"_cp, LessonText157},
    {cmLesson161, "Ordenes no vistas"_cp, LessonText161},
    {cmLesson162, "Gráficos sin BGI (1/3)"_cp, LessonText162},
    {cmLesson163, "Gráficos sin BGI (2/3)"_cp, LessonText163},
    {cmLesson164, "Gráficos sin BGI (3/3)"_cp, LessonText164},
    {cmLesson170, "Palabras reservadas"_cp, LessonText170},
    {cmLesson200, "Introducción"_cp, LessonText200},
    {cmLesson201, "Generalidades"_cp, LessonText201},
    {cmLesson202, "Variables"_cp, LessonText202},
    {cmLesson203, "Entrada y salida básica"_cp, LessonText203},
    {cmLesson204, "Operadores matemáticos y lógicos"_cp, LessonText204},
    {cmLesson205, "Condiciones"_cp, LessonText205},
    {cmLesson206, "El bucle For"_cp, LessonText206},
    {cmLesson207, "Tipos y constantes"_cp, LessonText207},
    {cmLesson208, "Procedimientos y funciones (1)"_cp, LessonText208},
    {cmLesson209, "Otros tipos de datos"_cp, LessonText209},
    {cmLesson210, "Pantalla de texto"_cp, LessonText210},
    {cmLesson211, "Ficheros: texto"_cp, LessonText211},
    {cmLesson212, "Unidades"_cp, LessonText212},
    {cmLesson213, "Variables dinámicas (1/4)"_cp, LessonText213},
    {cmLesson214, "Gráficos en TP: Introducción"_cp, LessonText214},
    {cmLesson215, "Funciones del DOS"_cp, LessonText215},
    {cmLesson217, "Introducción a Ventanas de Texto"_cp, LessonText217},
    {cmLesson220, "Variables: ejemplos"_cp, LessonText220},
    {cmLesson221, "While y Repeat"_cp, LessonText221},
    {cmLesson222, "For, While y Repeat (soluciones)"_cp, LessonText222},
    {cmLesson223, "Procedimientos y funciones (2)"_cp, LessonText223},
    {cmLesson224, "Procedimientos y funciones (soluciones)"_cp, LessonText224},
    {cmLesson225, "Ficheros: con tipo"_cp, LessonText225},
    {cmLesson226, "Ficheros: sin tipo"_cp, LessonText226},
    {cmLesson227, "Ficheros, ejemplo: agenda"_cp, LessonText227},
    {cmLesson228, "Variables dinámicas (2/4)"_cp, LessonText228},
    {cmLesson229, "Variables dinámicas (3/4)"_cp, LessonText229},
    {cmLesson230, "Variables dinámicas (4/4)"_cp, LessonText230},
    {cmLesson232, "Introducción a OOP (1)"_cp, LessonText232},
    {cmLesson233, "Introducción a OOP (2)"_cp, LessonText233},
    {cmLesson234, "Introducción a OOP (3)"_cp, LessonText234},
    {cmLesson235, "Introducción a OOP (4)"_cp, LessonText235},
    {cmLesson236, "Gráficos en TP: BGI"_cp, LessonText236},
    {cmLesson237, "Ventanas de Texto: ventanas estándar"_cp, LessonText237},
    {cmLesson238, "Ventanas de Texto: ventanas de diálogo"_cp, LessonText238},
    {cmLesson239, "Fuentes varios: idea"_cp, LessonText239},
}};

} // namespace

std::span<const LessonEntry> lessonTable() { return kLessons; }

const LessonEntry* findLesson(std::uint16_t command) {
    for (const auto& e : kLessons)
        if (e.command == command) return &e;
    return nullptr;
}
