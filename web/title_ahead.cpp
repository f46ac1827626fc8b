// The title as the page's core draws it for a player's first visit, written
// when the site is built so that the page can put it on the screen while
// the core is still on its way (web/tools/title_ahead.py packs it for the
// page). It is the same bridge over the same core, run under Node:
//
//   kestrava-title-ahead DATA_DIR PLAYER_DIR OUT_DIR
//
// writes OUT_DIR/frame.json (what kv_frame gives once the game has started)
// and OUT_DIR/picture-ID.rgba for each picture it names (kv_picture's two
// size words, then the pixels).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

extern "C" {
const char* kv_start(const char* playerDir, const char* dataDir, double seed);
const char* kv_frame();
const std::uint32_t* kv_picture(int id);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestrava-title-ahead DATA_DIR PLAYER_DIR OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[3];
    std::error_code ec;
    std::filesystem::remove_all(argv[2], ec);
    std::filesystem::remove_all(out, ec);
    std::filesystem::create_directories(out);
    if (const std::string refused = kv_start(argv[2], argv[1], 1); !refused.empty()) {
        std::fprintf(stderr, "the game did not start: %s\n", refused.c_str());
        return 1;
    }
    const std::string frame = kv_frame();
    std::ofstream(out / "frame.json", std::ios::binary) << frame;

    // The ids of the pictures the frame names.
    static const std::regex named(R"re("(?:background|picture)":([1-9][0-9]*))re");
    for (std::sregex_iterator it(frame.begin(), frame.end(), named), end; it != end; ++it) {
        const int id = std::stoi((*it)[1]);
        const std::uint32_t* at = kv_picture(id);
        if (!at) {
            std::fprintf(stderr, "picture %d is gone\n", id);
            return 1;
        }
        const std::size_t words = 2 + static_cast<std::size_t>(at[0]) * at[1];
        std::ofstream(out / ("picture-" + std::to_string(id) + ".rgba"), std::ios::binary)
            .write(reinterpret_cast<const char*>(at), static_cast<std::streamsize>(words * 4));
    }
    return 0;
}
