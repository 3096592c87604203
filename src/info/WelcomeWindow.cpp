/*
 * Composes the texts of the welcome window and hands them over as blocks, each with its blank rows
 * above and below. The helpers put the control characters and the fixed spacing into plain
 * strings; TWelcomeWindow then wraps and places them. The strings are built as copies, so the
 * window does not depend on the credits after this call.
 */
#include "info/WelcomeWindow.h"

#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/dialogs/TStaticText.h"
#include "framework/windows/TWindow.h"
#include "info/TWelcomeWindow.h"
#include "info/Credits.h"

#include <string>
#include <vector>

using namespace cp437::literals;

namespace {

// Lines of a static text, each centred.
std::string centred(std::initializer_list<std::string> lines) {
    std::string text;
    // The centring character goes in front of each line, not once per text. It also makes the text
    // non-empty after the first line, so an empty first line still gets its line break.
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
    // The blanks are a fixed count, not a column: a left part of 10 characters and 14 blanks put
    // the right part at offset 24, and a longer left part pushes it further.
    line.append(blanks, ' ');
    line.append(right);
    return line;
}

} // namespace

// With no line wrapped, the blocks take 2 + 1 + 3 + 6 + 4 + 3 = 19 rows, gaps included. A 23-row
// window has 21 inside, so the column starts at row 1 + (21 - 19) / 2 = 2. Another line or gap
// here shifts the whole column.
std::unique_ptr<TWindow> newWelcomeWindow(const Credits& credits, const TRect& bounds) {
    const std::string product = std::string("TIVEL V2.15. Curso de Pascal, por "_cp) + credits.Credit2.str() + ".";
    // On the 80 by 23 desktop: rows 2-3, 4, 6-7, 9-13, 14-17 and 18-20, the
    // rows of each text that its lines do not fill left blank.
    std::vector<TWelcomeWindow::Block> blocks = {
        {centred({product}), 0, 1},
        {centred({std::string("Versión 2.15, de fecha 20-12-96."_cp)}), 0, 0},
        {centred({std::string("Este curso es de libre distribución: puedes copiarlo y"_cp),
                  std::string("repartirlo, siempre que no cobres por él ni lo modifiques."_cp)}),
         1, 0},
        {centred({std::string("El autor no se hace responsable de los daños que pueda"_cp),
                  std::string("causar el uso de este curso ni de los programas que"_cp),
                  std::string("contiene. Usalo bajo tu propia responsabilidad; se ha"_cp),
                  std::string("revisado con cuidado, pero nadie es perfecto."_cp)}),
         1, 1},
        {centred({std::string("Para cualquier duda, sugerencia o comentario, coge tu"_cp),
                  std::string("módem (preferible) o un sobre y sellos (incluye entonces "_cp),
                  std::string("otro sobre con sello para la respuesta) y escribe a"_cp)}),
         0, 1},
        {centred({joined(credits.Credit2.view(), 14, credits.Credit5.view()), joined(credits.Credit3.view(), 13, credits.Credit6.view()),
                  credits.Credit4.str()}),
         0, 0},
    };
    // Must happen before the window is made, as its constructor passes these texts on to the
    // static texts.
    for (auto& b : blocks) b.text = FormatStr(b.text);
    return std::make_unique<TWelcomeWindow>(bounds, std::move(blocks));
}
