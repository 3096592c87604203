#include "info/WelcomeWindow.h"

#include "framework/Cp437Literal.h"
#include "framework/FormatStr.h"
#include "framework/TStaticText.h"
#include "framework/TWindow.h"
#include "info/Credits.h"

#include <string>

using namespace cp437::literals;

namespace {

// Lines of a static text, each centred.
std::string centred(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& l : lines) {
        if (!text.empty()) text += '\r';
        text += '\x03';
        text += l;
    }
    return text;
}

// Two credits side by side, with the fixed blanks between them.
std::string joined(std::string_view left, std::size_t blanks, std::string_view right) {
    std::string line(left);
    line.append(blanks, ' ');
    line.append(right);
    return line;
}

} // namespace

TWindow* newWelcomeWindow() {
    auto* w = new TWindow(TRect(0, 0, 80, 23), "", 0);
    w->options = 0;
    w->flags = 0;
    const std::string product = std::string("TIVEL V2.15. Curso de Pascal, por "_cp) + Credit2.str() + ".";
    const std::string texts[6] = {
        centred({product}),
        centred({std::string("Versión 2.15, de fecha 20-12-96."_cp)}),
        centred({std::string("Este curso es de libre distribución: puedes copiarlo y"_cp),
                 std::string("repartirlo, siempre que no cobres por él ni lo modifiques."_cp)}),
        centred({std::string("El autor no se hace responsable de los daños que pueda"_cp),
                 std::string("causar el uso de este curso ni de los programas que"_cp),
                 std::string("contiene. Usalo bajo tu propia responsabilidad; se ha"_cp),
                 std::string("revisado con cuidado, pero nadie es perfecto."_cp)}),
        centred({std::string("Para cualquier duda, sugerencia o comentario, coge tu"_cp),
                 std::string("módem (preferible) o un sobre y sellos (incluye entonces "_cp),
                 std::string("otro sobre con sello para la respuesta) y escribe a"_cp)}),
        centred({joined(Credit2.view(), 14, Credit5.view()), joined(Credit3.view(), 13, Credit6.view()), Credit4.str()}),
    };
    const TRect bounds[6] = {TRect(1, 2, 78, 4),  TRect(1, 4, 78, 5),   TRect(1, 6, 78, 8),
                             TRect(1, 9, 78, 14), TRect(1, 14, 78, 18), TRect(1, 18, 78, 21)};
    for (int i = 0; i < 6; ++i) w->Insert(new TStaticText(bounds[i], FormatStr(texts[i])));
    return w;
}
