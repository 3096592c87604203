#include "ScreenPictures.h"

#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "framework/views/Keys.h"

namespace {

// A winter morning, and the memory a small machine has free.
void fixedMoment(HeadlessPlatform& p) {
    p.manualClock().time = LocalTime{1996, 12, 20, 5, 10, 30, 0, 0};
    p.memoryProbe().bytes = 512ull << 20;
}

// The screen while a modal view (a menu, a help page) waits for its keys,
// after the keys given; `closing` then ends it.
ScreenBuffer whileModal(Course& c, std::initializer_list<TKeyCode> keys, std::initializer_list<TKeyCode> closing) {
    ScreenBuffer shot;
    c.then([&] {
        shot = c.platform().screen;
        c.keys(closing);
    });
    c.keys(keys);
    c.run();
    return shot;
}

} // namespace

std::vector<ScreenPicture> takeScreenPictures() {
    std::vector<ScreenPicture> pictures;
    {
        Course c({80, 25}, PaletteKind::Color, fixedMoment);
        pictures.push_back({"inicio", "TIVEL al empezar: la ventana de bienvenida", c.platform().screen});
    }
    {
        Course c({80, 25}, PaletteKind::Color, fixedMoment);
        c.command(cmLesson205);
        pictures.push_back({"leccion", "Una lección, con su ejemplo y sus palabras resaltadas", c.platform().screen});
        pictures.push_back({"menu", "El menú «Ventanas» abierto sobre la lección", whileModal(c, {kbAltV}, {kbEsc, kbEsc})});
    }
    {
        Course c({80, 25}, PaletteKind::Color, fixedMoment);
        pictures.push_back({"ayuda", "La página de ayuda general (F1)", whileModal(c, {kbF1}, {kbEsc})});
    }
    return pictures;
}
