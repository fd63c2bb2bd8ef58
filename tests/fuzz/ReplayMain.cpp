// Runs each file named on the command line through the fuzz target once, so a build without libFuzzer
// still compiles the target and replays its seed corpus under the sanitizers.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzTarget.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %d inputs\n", argc - 1);
    return 0;
}
