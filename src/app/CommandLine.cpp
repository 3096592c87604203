#include "app/CommandLine.h"

#include "BuildInfo.h"
#include "messages/Messages.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "tivel " TIVEL_VERSION ": un curso de Pascal en castellano, para leer en el terminal.\n"
    "\n"
    "Uso: tivel [--help | --version]\n"
    "\n"
    "Sin argumentos abre el curso a pantalla completa: se elige una lección en la\n"
    "barra de menús de arriba y se lee en una ventana; puede haber varias abiertas.\n"
    "\n"
    "Teclas principales:\n"
    "  F10, Alt+letra     la barra de menús; Alt y la letra resaltada abren un menú\n"
    "  ↑ ↓ RePág AvPág    recorren la lección; con Ctrl, al principio o al final\n"
    "  F5, Ctrl+F5        amplían la ventana; la mueven o cambian su tamaño\n"
    "  Esc                cierra la ventana de delante o el menú\n"
    "  F1, Mays+F1        la ayuda; el autor\n"
    "  Alt+Z              una línea de órdenes; EXIT vuelve al curso\n"
    "  Alt+X, Alt+S       terminan\n"
    "El ratón abre los menús, mueve y cambia las ventanas y desplaza el texto.\n"
    "\n"
    "Entorno:\n"
    "  TERM               el terminal; hace falta uno que mueva el cursor\n"
    "  NO_COLOR           con cualquier valor, en blanco y negro\n"
    "  COMSPEC, SHELL     la línea de órdenes de Alt+Z: COMSPEC y, si no, SHELL\n"
    "  LANG, LC_*         con UTF-8 se ven los marcos y los acentos; si no, en ASCII\n"
    "  XDG_STATE_HOME     dónde guarda lo que recuerda: $XDG_STATE_HOME/tivel/,\n"
    "                     por omisión ~/.local/state/tivel/\n"
    "\n"
    "Opciones:\n"
    "  --help             esta ayuda\n"
    "  --version          la versión y la compilación\n"
    "\n"
    "El manual, también en inglés con man -L en tivel:\n"
    "man tivel; sin instalar, man -l build/release/man/tivel.1 en las fuentes.\n";

const char kVersion[] = "tivel " TIVEL_VERSION "\n" TIVEL_BUILD_LINE "\n";

// An argument as it can be shown safely on a terminal: control bytes and
// bytes outside ASCII as \xHH, so what a user typed cannot drive the terminal.
std::string shown(std::string_view arg) {
    std::string out;
    for (unsigned char c : arg) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

CommandLineAnswer refuse(std::string_view arg) {
    return {false, 2, "", std::string(messages::kProgram) + ": " + messages::invalidArgument(shown(arg)) + "\n"};
}

} // namespace

CommandLineAnswer readCommandLine(const std::vector<std::string_view>& args) {
    if (args.empty()) return {true, 0, "", ""};
    if (args[0] != "--help" && args[0] != "--version") return refuse(args[0]);
    if (args.size() > 1) return refuse(args[1]);
    return {false, 0, args[0] == "--help" ? kUsage : kVersion, ""};
}
