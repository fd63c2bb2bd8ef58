#pragma once

#include "app/Options.h"
#include "engine/render/Letterbox.h"
#include "engine/runtime/Subscription.h"
#include "platform/DataFolder.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSystem;
class FileLogSink;
class ScriptPlayer;
class SdlRenderer;
}  // namespace engine

namespace app {

class Autoplay;
class WindowDriver;

// One run of the game: opens the data folder and its log file, seeds the shared random generator,
// starts the device clock, binds the preference store, loads the boot scene and runs frames until the
// game or the player quits, the time given with --seconds is up, or a quit signal arrives; then writes the
// files the command line asked for at exit and logs an account of the run.
class PlaySession {
public:
    // File of the run's log in the data folder; the previous run's log is kept as kPreviousLogFileName.
    static constexpr const char* kLogFileName = "zentrik.log";
    static constexpr const char* kPreviousLogFileName = "zentrik.previous.log";
    // Simulated seconds a headless run without --seconds may last, so a game that never quits cannot
    // hang a test or a pipeline.
    static constexpr double kHeadlessSecondsCap = 3600.0;

    // `options` must outlive the session.
    explicit PlaySession(const Options& options);
    // Tears the engine down, unbinds the preference store and closes the log file.
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Plays once. Returns the exit status: 0, or Launcher::kFailureStatus when the data folder cannot be
    // made, the preferences were not saved at quit, or a file asked for at exit was not written.
    int Run();
    // Ends the process with `status` after Run, without tearing the scenes down: the workers are
    // waited for, the devices closed and the output flushed, and the operating system takes the
    // memory back at once (a deep shaft's 190,000 objects take a third of a second to destroy one by
    // one). The stores and the files asked for were written by Run.
    [[noreturn]] void EndProcess(int status);
    // The built-in player of the run; null without one.
    const Autoplay* Player() const { return _autoplay.get(); }

private:
    enum class Ending { GameQuit, TimeUp, Interrupted };

    bool OpenDataFolder();
    // The file system the data folder is written through: synced unless the options say otherwise.
    platform::FileSystem& Files() const;
    void OpenLogFile();
    void SeedRandom() const;
    void StartClock() const;
    void BindPreferences();
    void InstallSpriteAtlas() const;
    void LoadBootScene();
    // Logs (debug) the first frame the main screen waits for a touch, the mark start-up figures time.
    void WatchFirstIdle();
    Ending RunFrames();
    // Runs frames on simulated time, then quits as the application does; true when the game asked to quit.
    bool RunHeadless() const;
    // Opens the window unless --headless; without one, the Screen takes the game's picture fitted inside
    // the --window size, and a run that nothing else drives (no --script, --autoplay or --seconds) gets
    // the built-in player.
    void OpenWindow();
    // The sound service: the audio device with a window, else play positions on simulated time.
    void StartLinkOpener() const;
    void StartAudio();
    // Plays --script from the first frame on, its screenshot and dump commands written as at exit.
    void StartScript();
    // The built-in player of --autoplay, from the first frame on.
    void StartAutoplay();
    // The scene dump JSON; false (logged) when it was not written.
    static bool WriteDump(const std::filesystem::path& path);
    // PNG of the last frame; false (logged) when it was not written.
    bool SaveScreenshot(const std::filesystem::path& path);
    bool WriteExitFiles();
    void LogAccount(Ending ending) const;

    const Options& _options;
    std::optional<platform::DataFolder> _folder;
    std::shared_ptr<engine::FileLogSink> _logFile;
    std::unique_ptr<platform::PreferenceStore> _prefs;
    std::unique_ptr<WindowDriver> _window;
    std::unique_ptr<engine::SdlRenderer> _offscreen;  // made for the first headless screenshot
    std::optional<engine::Letterbox> _headlessFit;    // where a headless run's game lies in its frame
    std::unique_ptr<engine::AudioSystem> _audio;
    std::unique_ptr<engine::ScriptPlayer> _script;
    std::unique_ptr<Autoplay> _autoplay;
    std::optional<int> _autoplaySessions;  // --autoplay, or the built-in player of a run without a window
    bool _scriptFileFailed = false;        // a screenshot or dump of the script was not written
    bool _prefsSaved = true;
    std::vector<std::string> _scenesLoaded;
    engine::Subscription _firstIdle;
    bool _sawFirstIdle = false;
};

}  // namespace app
