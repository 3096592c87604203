#include "app/TCourseStatusLine.h"

#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"

using namespace cp437::literals;

std::string TCourseStatusLine::Hint(std::uint16_t aHelpCtx) {
    if (aHelpCtx == hcHelpWindow) return std::string("Estás en una ventana de ayuda.  Pulsa ESC para volver."_cp);
    return {};
}
