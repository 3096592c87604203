// tivel_screens <folder>: writes the README's pictures of the program.
#include "ScreenPictures.h"
#include "SvgScreen.h"

#include <fstream>
#include <iostream>

// Returns 2 for wrong arguments and 1 at the first picture that cannot be written, leaving the
// earlier ones in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tivel_screens <folder>\n";
        return 2;
    }
    for (const ScreenPicture& p : takeScreenPictures()) {
        const std::string path = std::string(argv[1]) + "/" + p.name + ".svg";
        std::ofstream out(path, std::ios::binary);
        out << screenSvg(p.screen, p.description);
        // Also catches a file that did not open, such as in a folder that does not exist.
        if (!out.flush()) {
            std::cerr << "tivel_screens: cannot write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
