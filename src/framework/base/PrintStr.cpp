#include "framework/base/PrintStr.h"

#include "framework/platform/Platform.h"

#include <cstdio>

void PrintStr(std::string_view text) {
    if (Platform::installed()) {
        Platform::current().writeStdout(text);
        return;
    }
    // Before a platform exists (or after it is gone) there is only stdio.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
