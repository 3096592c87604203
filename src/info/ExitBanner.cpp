/*
 * Builds the four farewell lines, each with its attribute; the credit line is put together from
 * Credit1.
 */
#include "info/ExitBanner.h"

#include "framework/base/Cp437Literal.h"
#include "info/Credits.h"

using namespace cp437::literals;

std::vector<BannerLine> exitBannerLines(const Credits& credits) {
    std::string by = "Por " + credits.Credit1.str() + ", " + "20-12-96" + ".";
    return {
        {0x0F, std::string("Saliendo de TIVEL, versión 2.15..."_cp)},
        {0x07, ""},
        {0x07, by},
        {0x07, ""},
    };
}
