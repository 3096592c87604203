// The unit tests run in a folder of their own.
#include "support/ScratchFolder.h"

[[maybe_unused]] static ::testing::Environment* const scratchFolder =
    ::testing::AddGlobalTestEnvironment(new ScratchFolder);
