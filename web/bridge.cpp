// The browser's face over the game: the page (web/page/kestrava.js) sends the
// player's events through these functions and draws what kv_frame describes,
// the loaded screens with their controls, as the desktop game draws them.
// Pictures go over when the page asks for them by the id the frame gave
// (kv_picture), sound commands as they are made (kv_sounds). Strings in and out are UTF-8; a returned string lives until
// the next call.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_picture_importer.h"
#include "game.h"
#include "player_files.h"
#include "ui/file_calls.h"
#include "ui/game_folder.h"
#include "ui/host.h"

namespace kestrava {
namespace {

// Sound commands for the page to play, in order.
class PageSoundBackend : public SoundBackend {
public:
    bool open(const std::string& alias, const std::string& path) override {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) == 0 || ec) return false;
        events.push_back({"open", alias, path});
        return true;
    }
    void play(const std::string& alias) override { events.push_back({"play", alias, ""}); }
    void stop(const std::string& alias) override { events.push_back({"stop", alias, ""}); }
    void close(const std::string& alias) override { events.push_back({"close", alias, ""}); }

    struct Event {
        std::string what, alias, path;
    };
    std::vector<Event> events;
};

// The system calls of the game's writes, which also note each file of the
// player's folder that a finished write put in place (its rename) or that
// was removed: what the page must keep in the browser's store.
class NotingFileCalls : public PosixFileCalls {
public:
    explicit NotingFileCalls(std::string playerDir) : prefix_(std::move(playerDir) + "/") {}
    int rename(const char* from, const char* to) override {
        const int done = PosixFileCalls::rename(from, to);
        if (done == 0) note(to, false);
        return done;
    }
    int unlink(const char* path) override {
        const int done = PosixFileCalls::unlink(path);
        if (done == 0) note(path, true);
        return done;
    }
    // Path in the player's folder -> removed; the last change of each.
    std::map<std::string, bool> changed;

private:
    void note(std::string_view path, bool removed) {
        if (!path.starts_with(prefix_)) return;
        path.remove_prefix(prefix_.size());
        // A write's temporary file, never the player's.
        const std::string_view base = path.substr(path.rfind('/') + 1);
        if (base.starts_with('.') && base.ends_with(".tmp")) return;
        changed[std::string(path)] = removed;
    }
    std::string prefix_;
};

struct WebGame {
    WebGame(const std::string& playerDir, const std::string& dataDir)
        : calls(playerDir), folder(playerDir, dataDir, calls), random(clock), sound(folder, backend), game(folder, random, sound) {
        game.importer = &importer;
    }
    NotingFileCalls calls;
    GameFolder folder;
    Clock clock;
    Random random;
    PageSoundBackend backend;
    Sound sound;
    FilePictureImporter importer;
    Game game;
};

std::unique_ptr<WebGame> g_game;
std::string g_out;

// The pictures the page has been told of, by the id it knows them by. Each
// is held weakly: a picture the game lets go of is freed, and should another
// picture come to its address later, that one gets an id of its own.
struct Known {
    std::weak_ptr<const PictureData> data;
    int width, height;
};
std::vector<Known> g_known;  // by id - 1
std::map<const PictureData*, int> g_ids;

class Json {
public:
    Json& str(std::string_view s) {
        out_ += '"';
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') out_ += '\\', out_ += static_cast<char>(c);
            else if (c == '\n') out_ += "\\n";
            else if (c == '\r') out_ += "\\r";
            else if (c == '\t') out_ += "\\t";
            else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else out_ += static_cast<char>(c);
        }
        out_ += '"';
        return *this;
    }
    Json& key(std::string_view k) {
        comma();
        str(k);
        out_ += ':';
        first_ = true;
        return *this;
    }
    Json& num(double n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", n);
        out_ += buf;
        first_ = false;
        return *this;
    }
    Json& boolean(bool b) {
        out_ += b ? "true" : "false";
        first_ = false;
        return *this;
    }
    // One string of an array.
    Json& item(std::string_view s) {
        comma();
        str(s);
        return *this;
    }
    Json& text(std::string_view s) {
        str(s);
        first_ = false;
        return *this;
    }
    Json& open(char c) {
        comma();
        out_ += c;
        first_ = true;
        return *this;
    }
    Json& close(char c) {
        out_ += c;
        first_ = false;
        return *this;
    }
    std::string take() { return std::move(out_); }

private:
    void comma() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

int pictureId(const Picture& p) {
    if (p.isEmpty()) return 0;
    auto it = g_ids.find(p.data.get());
    if (it != g_ids.end() && !g_known[it->second - 1].data.expired()) return it->second;
    g_known.push_back(Known{p.data, p.width, p.height});
    const int id = static_cast<int>(g_known.size());
    g_ids[p.data.get()] = id;
    return id;
}

void colour(Json& j, const char* name, const std::optional<Rgb>& c) {
    if (c) j.key(name).num(*c);
}

void describe(Json& j, const Control& c) {
    j.open('{');
    j.key("name").text(c.name()).key("type").text(controlKindName(c.type()));
    j.key("x").num(c.geometry.x).key("y").num(c.geometry.y).key("w").num(c.geometry.w).key("h").num(c.geometry.h);
    if (c.container) j.key("in").text(c.container->name());
    j.key("caption").text(c.caption).key("visible").boolean(c.visible).key("enabled").boolean(c.enabled);
    colour(j, "fore", c.foreColor);
    colour(j, "back", c.backColor);
    j.key("bold").boolean(c.bold).key("size").num(c.fontSize);
    j.key("align").text(c.align == Align::Center ? "center" : c.align == Align::Right ? "right" : "left");
    j.key("border").boolean(c.border);
    j.key("pulse").num(c.pulseCount).key("pulseKind").text(c.pulseKind).key("pace").num(c.paceMs);
    // A label or picture that does something when clicked (the visitor's
    // notice, the monster's picture box).
    j.key("clickable").boolean(static_cast<bool>(c.onClick));
    switch (c.type()) {
    case ControlType::Button:
        if (const auto& d = static_cast<const Button&>(c).fileDialog) j.key("file").open('{').key("target").text(d->target).key("filter").text(d->filter).close('}');
        break;
    case ControlType::OptionButton: {
        const auto& o = static_cast<const OptionButton&>(c);
        j.key("chosen").boolean(o.chosen()).key("group").num(o.group);
        break;
    }
    case ControlType::CheckBox: j.key("checked").boolean(static_cast<const CheckBox&>(c).checked); break;
    case ControlType::TextBox: {
        const auto& t = static_cast<const TextBox&>(c);
        j.key("text").text(t.text).key("multiLine").boolean(t.multiLine).key("readOnly").boolean(t.readOnly).key("maxLength").num(t.maxLength);
        break;
    }
    case ControlType::ComboBox:
    case ControlType::ListBox: {
        const auto& l = static_cast<const ListControl&>(c);
        j.key("items").open('[');
        for (const auto& item : l.items) j.item(item);
        j.close(']');
        j.key("chosen").num(l.chosen).key("listOnly").boolean(l.listOnly);
        break;
    }
    case ControlType::PictureBox:
    case ControlType::Image: {
        const auto& p = static_cast<const PictureBox&>(c);
        j.key("picture").num(pictureId(p.picture)).key("stretch").boolean(p.stretch);
        if (!p.picture.isEmpty()) j.key("pw").num(p.picture.width).key("ph").num(p.picture.height);
        break;
    }
    case ControlType::Gauge: {
        const auto& g = static_cast<const Gauge&>(c);
        j.key("value").num(g.value).key("maximum").num(g.maximum);
        break;
    }
    case ControlType::Timer: j.key("interval").num(static_cast<const Timer&>(c).interval); break;
    default: break;
    }
    j.close('}');
}

const char* answer(const Status& s) {
    g_out = s ? "" : s.error();
    return g_out.c_str();
}

const char* answer(Json& j) {
    g_out = j.take();
    return g_out.c_str();
}

// {"problem": why}: what a call that could not be done answers.
const char* problem(std::string_view why) {
    Json j;
    j.open('{').key("problem").text(why).close('}');
    return answer(j);
}

// The bytes of a file the page put into emscripten's file system, no more
// than limit + 1 of them.
std::optional<std::string> bytesOf(const char* path, size_t limit) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return std::nullopt;
    std::string bytes(limit + 1, '\0');
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(n);
    return bytes;
}

// A file the page brought: checked by the game's readers, from the bytes at
// path. Fails with the message for the player.
Result<IncomingFile> checkedIncoming(const char* name, const char* path, std::string& bytes) {
    auto limit = incomingLimit(name);
    if (!limit) return Result<IncomingFile>::fail(limit.error());
    auto read = bytesOf(path, limit.value());
    if (!read) return Result<IncomingFile>::fail(std::string("「") + name + "」を読めませんでした。");
    bytes = std::move(*read);
    return checkIncoming(g_game->folder, name, bytes);
}

// Seconds since 1970 of a file time, by the two clocks' distance now.
long long secondsOf(std::filesystem::file_time_type t) {
    const auto sinceNow = t - std::filesystem::file_time_type::clock::now();
    const auto system = std::chrono::system_clock::now().time_since_epoch() + std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow);
    return std::chrono::duration_cast<std::chrono::seconds>(system).count();
}

void describeFiles(Json& j, const char* key, const std::vector<FolderFile>& files) {
    j.key(key).open('[');
    for (const FolderFile& f : files)
        j.open('{').key("path").text(f.path).key("bytes").num(static_cast<double>(f.bytes)).key("saved").num(static_cast<double>(secondsOf(f.modified))).close('}');
    j.close(']');
}

}  // namespace
}  // namespace kestrava

using namespace kestrava;

extern "C" {

// Starts the game on the player's folder and the data folder (paths of
// emscripten's file system); a seed of 0 or below seeds from the clock.
// Gives "" or why the game cannot start.
EMSCRIPTEN_KEEPALIVE const char* kv_start(const char* playerDir, const char* dataDir, double seed) {
    GameFolder folder(playerDir, dataDir);
    if (auto missing = folder.missingData()) return (g_out = *missing).c_str();
    std::error_code ec;
    std::filesystem::create_directories(playerDir, ec);
    g_game = std::make_unique<WebGame>(playerDir, dataDir);
    if (seed > 0) g_game->random.seed(static_cast<unsigned long long>(seed));
    g_game->game.start();
    g_out.clear();
    return g_out.c_str();
}

// The loaded screens in their order, with their controls, and the bounds of
// every window the game shows ("largest"), which the page scales to fit.
EMSCRIPTEN_KEEPALIVE const char* kv_frame() {
    Json j;
    j.open('{');
    j.key("ended").boolean(!g_game || g_game->game.host.ended());
    j.key("largest").open('{').key("w").num(kLargestScreenWidth).key("h").num(kLargestScreenHeight).close('}');
    j.key("screens").open('[');
    if (g_game)
        for (const Screen* s : g_game->game.host.screens()) {
            j.open('{');
            j.key("name").text(s->name()).key("caption").text(s->caption);
            j.key("w").num(s->width).key("h").num(s->height);
            j.key("visible").boolean(s->visible).key("enabled").boolean(s->enabled);
            j.key("borderless").boolean(s->borderless).key("closeBox").boolean(s->closeBox || s->cancelButton);
            if (s->firstFocus) j.key("focus").text(s->firstFocus->name());
            colour(j, "back", s->backColor);
            j.key("background").num(pictureId(s->background));
            j.key("controls").open('[');
            for (const Control* c : s->controls()) describe(j, *c);
            j.close(']');
            j.close('}');
        }
    j.close(']');
    j.close('}');
    g_out = j.take();
    return g_out.c_str();
}

// A picture the frame named: its width and height, then its pixels row by
// row as R, G, B, A bytes, at the returned address (two words of size, then
// w × h × 4 bytes); none for a picture the game no longer holds.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kv_picture(int id) {
    static std::vector<std::uint32_t> out;
    out.clear();
    if (id < 1 || id > static_cast<int>(g_known.size())) return nullptr;
    const Known& known = g_known[id - 1];
    const auto data = known.data.lock();
    if (!data) return nullptr;
    const Pixels& pixels = data->pixels();
    out.reserve(2 + pixels.size());
    out.push_back(static_cast<std::uint32_t>(known.width));
    out.push_back(static_cast<std::uint32_t>(known.height));
    for (const std::uint32_t argb : pixels) {
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                      static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
        std::uint32_t word;
        std::memcpy(&word, rgba, 4);
        out.push_back(word);
    }
    return out.data();
}

// The sound commands since the last call, one a line: "open ALIAS PATH",
// "play ALIAS", "stop ALIAS", "close ALIAS".
EMSCRIPTEN_KEEPALIVE const char* kv_sounds() {
    g_out.clear();
    if (!g_game) return g_out.c_str();
    for (const auto& e : g_game->backend.events) {
        g_out += e.what + " " + e.alias;
        if (!e.path.empty()) g_out += " " + e.path;
        g_out += "\n";
    }
    g_game->backend.events.clear();
    return g_out.c_str();
}

// The files of the player's folder that changed since the last call, each
// once with its last change: [{"path": "ヒナタ.kst", "removed": false}, ...].
// A file is named once it is wholly in place.
EMSCRIPTEN_KEEPALIVE const char* kv_changes() {
    Json j;
    j.open('[');
    if (g_game)
        for (const auto& [path, removed] : g_game->calls.changed) j.open('{').key("path").text(path).key("removed").boolean(removed).close('}');
    j.close(']');
    if (g_game) g_game->calls.changed.clear();
    return answer(j);
}

// What the player's folder holds: {"monsters": [{"name", "loadable",
// "files": [{"path", "bytes", "saved" (seconds since 1970)}]}], "settings",
// "madeSkills", "others": [files]}.
EMSCRIPTEN_KEEPALIVE const char* kv_folder() {
    Json j;
    j.open('{');
    if (g_game) {
        const PlayerFolderContents contents = describePlayerFolder(g_game->folder);
        j.key("monsters").open('[');
        for (const MonsterFiles& m : contents.monsters) {
            j.open('{').key("name").text(m.name).key("loadable").boolean(m.loadable);
            describeFiles(j, "files", m.files);
            j.close('}');
        }
        j.close(']');
        describeFiles(j, "settings", contents.settings);
        describeFiles(j, "madeSkills", contents.madeSkills);
        describeFiles(j, "others", contents.others);
    }
    j.close('}');
    return answer(j);
}

// How large a file of that name may be to come in: {"limit": bytes}, or
// {"problem": why no such file is taken}.
EMSCRIPTEN_KEEPALIVE const char* kv_incoming_limit(const char* name) {
    auto limit = incomingLimit(name);
    if (!limit) return problem(limit.error());
    Json j;
    j.open('{').key("limit").num(static_cast<double>(limit.value())).close('}');
    return answer(j);
}

// A file the page put at path, named name where it came from, read by the
// game's own reader: {"kind", "monster", "target", "replaces"}, or
// {"problem": why it cannot come in}.
EMSCRIPTEN_KEEPALIVE const char* kv_check_incoming(const char* name, const char* path) {
    if (!g_game) return problem("ゲームが始まっていません。");
    std::string bytes;
    auto checked = checkedIncoming(name, path, bytes);
    if (!checked) return problem(checked.error());
    const IncomingFile& f = checked.value();
    static constexpr const char* kinds[] = {"save", "finished", "picture", "settings", "madeSkill"};
    Json j;
    j.open('{').key("kind").text(kinds[static_cast<int>(f.kind)]).key("monster").text(f.monster).key("target").text(f.target);
    j.key("replaces").boolean(f.replaces).close('}');
    return answer(j);
}

// Brings the file in where it goes, or, for a monster's file, as the monster
// asMonster (when not empty). Gives "" or why not.
EMSCRIPTEN_KEEPALIVE const char* kv_bring_in(const char* name, const char* path, const char* asMonster) {
    if (!g_game) return answer(Status::fail("ゲームが始まっていません。"));
    std::string bytes;
    auto checked = checkedIncoming(name, path, bytes);
    if (!checked) return answer(Status::fail(checked.error()));
    return answer(bringIn(g_game->folder, checked.value(), bytes, asMonster));
}

// A name the player typed for a monster that comes in beside one of the same
// name: {"name": as stored} or {"problem": why not}.
EMSCRIPTEN_KEEPALIVE const char* kv_other_name(const char* typed) {
    if (!g_game) return problem("ゲームが始まっていません。");
    auto name = otherMonsterName(g_game->folder, typed);
    if (!name) return problem(name.error());
    Json j;
    j.open('{').key("name").text(name.value()).close('}');
    return answer(j);
}

// Removes a file of the player's folder, by its path there. Gives "" or why not.
EMSCRIPTEN_KEEPALIVE const char* kv_remove(const char* path) {
    if (!g_game || !isSafeRelativePath(path)) return answer(Status::fail("消せないファイルです。"));
    const std::string full = (g_game->folder.playerDir() / path).string();
    if (g_game->calls.unlink(full.c_str()) != 0) return answer(Status::fail(std::string("「") + path + "」を消せませんでした。"));
    return answer(Status::ok());
}

EMSCRIPTEN_KEEPALIVE const char* kv_click(const char* screen, const char* control) {
    return answer(g_game->game.host.click(screen, control));
}
EMSCRIPTEN_KEEPALIVE const char* kv_type(const char* screen, const char* control, const char* text) {
    return answer(g_game->game.host.type(screen, control, text));
}
EMSCRIPTEN_KEEPALIVE const char* kv_choose(const char* screen, const char* control, int index) {
    return answer(g_game->game.host.chooseIndex(screen, control, index));
}
EMSCRIPTEN_KEEPALIVE const char* kv_activate(const char* screen, const char* control) {
    return answer(g_game->game.host.activate(screen, control));
}
EMSCRIPTEN_KEEPALIVE const char* kv_key(const char* screen, const char* key) {
    return answer(g_game->game.host.key(screen, key));
}
EMSCRIPTEN_KEEPALIVE const char* kv_tick(const char* screen, const char* timer) {
    auto fired = g_game->game.host.tick(screen, timer, 1);
    g_out = fired ? "" : fired.error();
    return g_out.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kv_window_close(const char* screen) {
    return answer(g_game->game.host.windowClose(screen));
}

}  // extern "C"
