// kestrava-replay-TARGET FILE...: gives each file to the fuzz target's checks,
// as the fuzzer would, and prints what the checks saw, one file a block:
//   == NAME
//   read | refused: WHY
//   WHAT written again: N bytes DIGEST
// A broken promise aborts, as under the fuzzer. Built natively and for
// WebAssembly, so the two builds' readers can be compared on the seeds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "promises.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    kestrava::fuzz::setWitness([](const std::string& what) { std::cout << what << "\n"; });
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[i] << "\n";
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::cout << "== " << std::filesystem::path(argv[i]).filename().string() << "\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
