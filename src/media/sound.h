// Sound driven by command texts: "open Midi/x.mid alias bgm", "play bgm",
// "stop bgm", "close bgm". One interpreter keeps the alias table and hands
// the work to a backend; a command that fails changes nothing and is ignored.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrava {

class GameFolder;

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Loads a file (an absolute path) under an alias; false when it cannot.
    virtual bool open(const std::string& alias, const std::string& path) = 0;
    // Plays it once from its start.
    virtual void play(const std::string& alias) = 0;
    virtual void stop(const std::string& alias) = 0;
    virtual void close(const std::string& alias) = 0;
};

// A backend that plays nothing and notes what it was asked to do (tests and
// the console). It opens any file that exists and is not empty.
class RecordingSoundBackend : public SoundBackend {
public:
    bool open(const std::string& alias, const std::string& path) override;
    void play(const std::string& alias) override { actions.push_back("play " + alias); }
    void stop(const std::string& alias) override { actions.push_back("stop " + alias); }
    void close(const std::string& alias) override { actions.push_back("close " + alias); }
    std::vector<std::string> actions;
};

// A backend made the first time a file is opened, not before: a game that
// plays no sound never starts the sound system. Until then (and when making
// it fails) play, stop and close have nothing to act on.
class LateSoundBackend : public SoundBackend {
public:
    using Maker = std::function<std::unique_ptr<SoundBackend>()>;
    explicit LateSoundBackend(Maker make) : make_(std::move(make)) {}

    bool open(const std::string& alias, const std::string& path) override;
    void play(const std::string& alias) override;
    void stop(const std::string& alias) override;
    void close(const std::string& alias) override;

    // The backend, once made.
    SoundBackend* made() const { return backend_.get(); }

private:
    Maker make_;  // emptied once called: a failed start is not tried again
    std::unique_ptr<SoundBackend> backend_;
};

class Sound {
public:
    Sound(const GameFolder& folder, SoundBackend& backend) : folder_(folder), backend_(backend) {}

    void send(const std::string& command);

    // Every command text sent since the last call.
    std::vector<std::string> takeSent();
    // The game path open under an alias, or "" when none is.
    std::string openFile(const std::string& alias) const;

private:
    const GameFolder& folder_;
    SoundBackend& backend_;
    std::map<std::string, std::string> aliases_;
    std::vector<std::string> sent_;
};

}  // namespace kestrava
