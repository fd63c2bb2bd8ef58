/*
 * Plays the game once, from opening the data folder to the exit status. Run sets up process-wide
 * services in a fixed order, loads the boot scene, drives frames through a window or a headless
 * driver, then writes the files asked for and logs an account of the run. OpenWindow settles
 * whether _window is set, and later steps read that to choose audio output, ad closing, link
 * opening, atlas drawing and the kind of time. A session is finished either by EndProcess, which
 * skips destructors, or by the destructor, which hands the shared services back.
 */
#include "app/PlaySession.h"

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/QuitSignal.h"
#include "app/WindowDriver.h"
#include "content/BootScene.h"
#include "content/GameScene.h"
#include "content/art/BuildSpriteAtlas.h"
#include "content/scene/SceneAssets.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/input/TouchService.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WidgetRenderPass.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "game/core/SessionController.h"
#include "platform/DeviceInfo.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/Network.h"
#include "platform/PlayerPrefs.h"
#include "platform/PosixFileSystem.h"
#include "sdk/BackendRemoteConfig.h"
#include "sdk/EventLog.h"
#include "sdk/ads/AdMediation.h"

#include <fmt/chrono.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace app {
namespace {

using engine::Log;

// Counts in nanoseconds, so two runs started within the same second can still get different seeds.
std::uint64_t ClockSeed() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", std::chrono::floor<std::chrono::seconds>(time));
}

platform::NetworkMode PlatformNetworkMode(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::Auto:
            return platform::NetworkMode::Auto;
        case NetworkMode::Online:
            return platform::NetworkMode::Online;
        case NetworkMode::Offline:
            return platform::NetworkMode::Offline;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return platform::NetworkMode::Auto;
}

// Shared by the --network option and the script's network commands, which is why the reason is
// passed in. Auto is set without a log line, as nothing is forced then.
void SetNetworkMode(platform::NetworkMode mode, std::string_view why) {
    platform::Network::SetMode(mode);
    if (mode != platform::NetworkMode::Auto) {
        Log::Info(Log::Format("Network forced {} ({})", platform::Network::ModeName(mode), why));
    }
}

// Writes `text` to `path`, replacing it; false, logged, when any byte did not make it.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text, std::string_view what) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << text;
    // Pushes buffered bytes out now, so that a full disk is caught by the test below. Left to the
    // stream's destructor, the same failure would go unnoticed.
    if (file) file.flush();
    if (!file) {
        Log::Error(Log::Format("Cannot write the {} to {}: {}", what, path.string(), std::strerror(errno)));
        return false;
    }
    return true;
}

int ObjectsAlive() {
    std::size_t count = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) count += scene->AllObjects().size();
    return static_cast<int>(count);
}

// An empty list becomes "none", so the account line has no blank in it; two names A and B become
// "A, B".
std::string JoinNames(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    return fmt::format("{}", fmt::join(names, ", "));
}

// The bars beside the game in a window of another shape: the machine's frame colour.
engine::Pixel LetterboxColour() {
    return engine::DrawList::ToPixel(content::SceneAssets::Load().Colour("frame"));
}

}  // namespace

// The session count is kept apart from the options because OpenWindow may fill it in when no
// window can be opened, while _options stays as given.
PlaySession::PlaySession(const Options& options) : _options(options), _autoplaySessions(options.autoplay) {}

// Undoes what Run set up, and also has to cope with a Run that stopped early: without a data
// folder the owned parts are still null, and resetting them does nothing. Process-wide settings
// return to their defaults so that they do not carry over into a later session in the same
// process.
PlaySession::~PlaySession() {
    // Quitting never waits for a slow or silent server; no worker may post into a torn-down frame loop.
    platform::HttpClient::CancelAll();
    platform::HttpClient::WaitIdle();
    _script.reset();
    _autoplay.reset();
    engine::TouchService::Uninstall();
    engine::FrameLoop::Shutdown();
    engine::WidgetRenderPass::Uninstall();
    _offscreen.reset();
    _audio.reset();
    _window.reset();
    // PlayerPrefs was given a raw pointer to _prefs, which is freed with the other members right
    // after this body, so it is unbound first.
    platform::PlayerPrefs::Bind(nullptr);
    platform::DataFolder::SetCurrent(std::nullopt);
    platform::Network::SetMode(platform::NetworkMode::Auto);
    platform::LinkOpener::Reset();
    sdk::BackendRemoteConfig::Reset();
    sdk::AdMediation::Reset();
    QuitSignal::Uninstall();
    // Comes last so that lines logged during the teardown above can still reach the file. The
    // pointer is null when the log file could not be opened.
    if (_logFile) Log::RemoveSink(_logFile);
}

// The order matters. The log file and preferences need the folder, the seed and clock are set
// before game code can use them, and OpenWindow precedes the steps that test _window. The boot
// scene is loaded only once the services are in place. The status is 0 only if the preferences and
// every file asked for were written; a missing data folder fails before anything else is set up.
int PlaySession::Run() {
    if (!OpenDataFolder()) return Launcher::kFailureStatus;
    OpenLogFile();
    Log::Info(
        Log::Format("{} playing; data folder {}", CommandLine::VersionText(), _folder->Path().string()));
    SeedRandom();
    StartClock();
    BindPreferences();
    SetNetworkMode(PlatformNetworkMode(_options.network), "--network");
    if (_options.region) platform::DeviceInfo::SetRegionOverride(*_options.region);
    sdk::BackendRemoteConfig::SetFetchSource(_options.remoteConfig);
    if (_options.ads) sdk::AdMediation::SetScenario(*_options.ads);
    QuitSignal::Install();
    OpenWindow();
    // In a window a played ad waits for its close button; headless it closes by itself.
    sdk::AdMediation::SetCloseAtEnd(_window == nullptr);
    StartLinkOpener();
    InstallSpriteAtlas();
    StartAudio();
    engine::WidgetRenderPass::Install();
    engine::TouchService::Install();
    StartScript();
    StartAutoplay();
    LoadBootScene();
    Ending ending = RunFrames();
    // WriteExitFiles stands to the left of && so that it runs even when a file asked for by the
    // script has already failed.
    bool wrote = WriteExitFiles() && !_scriptFileFailed;
    LogAccount(ending);
    if (!_prefsSaved) Log::Error("The preferences were not saved at quit (see the error above)");
    // The quit handler from BindPreferences sets _prefsSaved, so it must have run during RunFrames
    // for this to report success.
    return _prefsSaved && wrote ? 0 : Launcher::kFailureStatus;
}

// Ends the process without unwinding, so no destructor of this session or its caller runs. Audio
// and window are therefore closed by hand, after the network workers have gone idle.
void PlaySession::EndProcess(int status) {
    // Quitting never waits for a slow or silent server.
    platform::HttpClient::CancelAll();
    platform::HttpClient::WaitIdle();
    _audio.reset();
    _window.reset();
    // With a null argument this flushes all open C output streams; _Exit may drop whatever they
    // still hold.
    std::fflush(nullptr);
    std::_Exit(status);
}

// The data folder and the preferences both get their file system here, so durableFiles governs the
// two together.
platform::FileSystem& PlaySession::Files() const {
    return _options.durableFiles ? platform::PosixFileSystem::Instance()
                                 : platform::PosixFileSystem::WithoutSyncs();
}

// Without --data-dir an empty string is passed, which leaves the choice of folder to
// DataFolder::Open.
bool PlaySession::OpenDataFolder() {
    std::string dataDir = _options.dataDir ? _options.dataDir->string() : std::string();
    _folder = platform::DataFolder::Open(Files(), dataDir);
    if (!_folder) return false;
    platform::DataFolder::SetCurrent(_folder, &Files());
    return true;
}

void PlaySession::OpenLogFile() {
    std::filesystem::path path = _folder->File(kLogFileName);
    std::error_code ignored;  // no previous log is the usual case on a first run
    // The old log is moved aside before the sink opens the same path, so the last run's log is
    // kept beside the new one. On POSIX, rename replaces an older file at the target, so these
    // copies do not pile up.
    std::filesystem::rename(path, _folder->File(kPreviousLogFileName), ignored);
    auto sink = std::make_shared<engine::FileLogSink>(path.string());
    // A log file that cannot be opened does not stop the game: _logFile stays null and the session
    // goes on.
    if (!sink->IsOpen()) {
        Log::Warning(Log::Format("Cannot open the log file {} ({}); logging to the console only",
                                 path.string(), std::strerror(errno)));
        return;
    }
    _logFile = std::move(sink);
    Log::AddSink(_logFile);
}

void PlaySession::SeedRandom() const {
    std::uint64_t seed = _options.seed.value_or(ClockSeed());
    engine::Random::SetSeed(seed);
    // Logged even when the seed came from the clock, so that such a run can be repeated. The
    // single argument fills both places: seed 42 ends with "--seed 42)".
    Log::Info(Log::Format("Random seed {0} (replay with --seed {0})", seed));
}

void PlaySession::StartClock() const {
    std::chrono::system_clock::time_point start = _options.now.value_or(std::chrono::system_clock::now());
    // The clock gets the full-precision time, while the log line below shows it floored to a whole
    // second.
    engine::Clock::SetStartUtc(start);
    Log::Info(Log::Format("Device clock starts at {0} (replay with --now {0})", IsoUtc(start)));
}

void PlaySession::BindPreferences() {
    _prefs = std::make_unique<platform::PreferenceStore>(Files(),
                                                         _folder->File(platform::PreferenceStore::kFileName));
    platform::PlayerPrefs::Bind(_prefs.get());
    // The result is only stored here; Run turns it into the exit status later. The handler
    // captures this session, so the session must still exist when the quit handlers run.
    engine::Application::OnQuit([this] { _prefsSaved = _prefs->Save(); });
}

// Tests _autoplaySessions, not the option, so that it also covers the sessions OpenWindow grants
// when no window could be opened. It must therefore run after OpenWindow.
void PlaySession::StartAutoplay() {
    if (!_autoplaySessions) return;
    _autoplay = std::make_unique<Autoplay>(*_autoplaySessions, _options.habits);
    _autoplay->Start();
}

void PlaySession::InstallSpriteAtlas() const {
    auto atlas = std::make_shared<engine::SpriteAtlas>(content::BuildSpriteAtlas());
    // A window draws from the first frame, so its pixels are drawn while the sounds and scenes are
    // made; a headless run draws them only if a screenshot asks for them.
    if (_window) atlas->DrawInBackground();
    engine::SpriteAtlas::SetMain(std::move(atlas));
}

void PlaySession::LoadBootScene() {
    content::BootScene::RegisterScenes();
    // Registered before the boot scene is asked for; otherwise that scene's own load could be
    // missing from _scenesLoaded.
    engine::SceneManager::OnSceneLoaded([this](engine::Scene& scene) {
        _scenesLoaded.push_back(scene.Name());
        Log::Debug(Log::Format("Scene {} loaded", scene.Name()));
        if (scene.Name() == content::GameScene::kName) WatchFirstIdle();
    });
    engine::SceneManager::LoadScene(std::string(content::BootScene::kName));
}

// Runs at each load of the game scene. The subscription is held in _firstIdle, so a later load
// replaces the earlier one, and _sawFirstIdle keeps the log line to one per session. Without a
// controller there is nothing to subscribe to.
void PlaySession::WatchFirstIdle() {
    if (!Zentrik::SessionController::HasInstance()) return;
    _firstIdle = Zentrik::SessionController::Instance()->SessionIdle.Scoped([this] {
        if (_sawFirstIdle) return;
        _sawFirstIdle = true;
        Log::Debug(Log::Format("First interactive frame: frame {0}", engine::Time::FrameCount()));
    });
}

PlaySession::Ending PlaySession::RunFrames() {
    engine::FrameLoop::AddSystem(engine::FramePhase::Input, [] {
        // The signal is polled once a frame and turned into an ordinary quit request. The second
        // test keeps later frames from logging and asking again while that quit is pending.
        if (!QuitSignal::Received() || engine::Application::QuitRequested()) return;
        Log::Info("Quit signal received: quitting");
        engine::Application::Quit();
    });
    bool quitAsked = false;
    if (_window) {
        // Infinity means no time limit, so without --seconds a window runs until something asks to
        // quit.
        quitAsked = _window->RunUntilQuit(_options.seconds.value_or(std::numeric_limits<double>::infinity()));
    } else {
        quitAsked = RunHeadless();
    }
    // Tested first because the system above answers a signal by calling Quit: quitAsked can then
    // be true as well, and the run would be reported as a quit by the game.
    if (QuitSignal::Received()) return Ending::Interrupted;
    return quitAsked ? Ending::GameQuit : Ending::TimeUp;
}

bool PlaySession::RunHeadless() const {
    // Outside answers hold simulated time, so a headless run plays the same on a loaded machine.
    engine::HeadlessDriver driver(engine::HeadlessDriver::kFrameSeconds, engine::OutsideAnswers::HoldTime);
    // Without --seconds the cap still applies, so a game that never asks to quit comes to an end.
    driver.RunSeconds(_options.seconds.value_or(kHeadlessSecondsCap));
    // Read before the Quit call below, which makes a request of its own. False here means that the
    // time ran out first.
    const bool asked = engine::Application::QuitRequested();
    // Simulated time runs ahead of the device's. Unless --now chose the clock, the time marks written at
    // quit take the device clock, so a later run counts the real time away from them.
    if (!_options.now) {
        engine::Clock::SetUtcNow(std::chrono::system_clock::now());
        Log::Info(Log::Format("Quitting on the device clock, {}", IsoUtc(engine::Clock::UtcNow())));
    }
    engine::Application::Quit();
    // The driver has stopped, so no further frame will act on the request. The quit handlers,
    // among them the preferences save, are run from here, after the clock has been set.
    engine::Application::RunQuit();
    return asked;
}

// Leaves _window either open or null, and the rest of the session takes that as its mode. A window
// that cannot be opened is no failure: the run falls through to the headless set-up, just as with
// --headless.
void PlaySession::OpenWindow() {
    if (!_options.headless) {
        _window = std::make_unique<WindowDriver>(_options.window, LetterboxColour());
        if (_window->IsOpen()) return;
        const std::string problem = _window->Problem();
        // Dropped so that later tests of _window choose the headless path. The problem text is
        // taken before the driver is destroyed.
        _window.reset();
        // With no script, session count or time limit, a run without a window would have nobody to
        // play it and only the cap to end it, so the built-in player steps in. Giving one of the
        // three options keeps the run as asked.
        if (!_options.scriptPath && !_options.autoplay && !_options.seconds) {
            _autoplaySessions = Autoplay::kNoWindowSessions;
            Log::Warning(
                Log::Format("No window ({}): the built-in player plays {} sessions headless on "
                            "simulated time instead",
                            problem, Autoplay::kNoWindowSessions));
        } else {
            Log::Warning(Log::Format("No window ({}): playing headless on simulated time instead", problem));
        }
    }
    // The game fitted inside the --window size as a window would show it; screenshots add the bars.
    _headlessFit = engine::Letterbox::ForReference(_options.window.width, _options.window.height);
    engine::Screen::SetSize(_headlessFit->Picture().width, _headlessFit->Picture().height);
}

// Without a window, the offscreen renderer is made at the first call and kept, so the script's
// screenshots and the one at exit share it. It relies on _headlessFit, which OpenWindow sets
// whenever it leaves _window null. If the renderer cannot be made, the pointer stays null and the
// next call tries again.
bool PlaySession::SaveScreenshot(const std::filesystem::path& path) {
    if (_window) return _window->Renderer()->SaveScreenshot(path.string());
    // Headless runs draw only the frames they keep, as they stand when asked.
    if (!_offscreen) {
        _offscreen = engine::SdlRenderer::CreateOffscreen(engine::Screen::Width(), engine::Screen::Height());
        if (!_offscreen) return false;
        _offscreen->SetLetterbox(*_headlessFit, LetterboxColour());
    }
    _offscreen->RenderFrame();
    return _offscreen->SaveScreenshot(path.string());
}

void PlaySession::StartLinkOpener() const {
    // Only a player at a window gets a browser; other runs leave the request in the record.
    platform::LinkOpener::SetMode(_window ? platform::LinkOpener::Mode::Launch
                                          : platform::LinkOpener::Mode::Record);
    platform::LinkOpener::SetRecorder([](std::string_view address) {
        // The address arrives as a view, so it is copied into a string for the record.
        sdk::EventLog::Record("device", "open_link", {{"url", std::string(address)}});
    });
}

void PlaySession::StartAudio() {
    // Headless runs keep sound on simulated time, so waiting for a clip's end works without a device.
    engine::AudioSystemDef def;
    def.output = _window ? engine::AudioOutput::Device : engine::AudioOutput::None;
    _audio = std::make_unique<engine::AudioSystem>(def);
    if (_options.soundBank) {
        // Clips made beforehand are assigned straight in, so this session starts no worker to
        // synthesise them.
        _audio->Clips() = *_options.soundBank;
    } else {
        // Made on a worker while the scenes load; the first use of the library waits for it.
        _audio->Clips().Await(std::async(std::launch::async, [] {
                                  // The worker fills a library of its own and hands it over only
                                  // when finished, as const, so no half-built bank is seen.
                                  // std::launch::async makes the work start at once; the default
                                  // policy could put it off until the first wait.
                                  auto bank = std::make_shared<engine::AudioClipLibrary>();
                                  content::BuildSoundBank(*bank);
                                  return std::shared_ptr<const engine::AudioClipLibrary>(std::move(bank));
                              }).share());
    }
    Log::Debug(Log::Format("Audio: {} backend", _audio->Backend().Name()));
}

// The handlers are set before Start, so a command due at the very beginning finds them. A
// screenshot or dump that fails only raises _scriptFileFailed: the script plays on, and Run
// returns the failure status at the end.
void PlaySession::StartScript() {
    if (!_options.scriptPath) return;
    _script = std::make_unique<engine::ScriptPlayer>(_options.script);
    _script->SetNetworkHandler([](bool online) {
        SetNetworkMode(online ? platform::NetworkMode::Online : platform::NetworkMode::Offline,
                       "by the script");
    });
    _script->SetScreenshotHandler([this](const std::string& path) {
        if (!SaveScreenshot(path)) _scriptFileFailed = true;
    });
    _script->SetDumpHandler([this](const std::string& path) {
        if (!WriteDump(path)) _scriptFileFailed = true;
    });
    _script->Start();
    Log::Info(Log::Format("Playing the script {} ({} commands)", _options.scriptPath->string(),
                          _options.script.Commands().size()));
}

bool PlaySession::WriteDump(const std::filesystem::path& path) {
    return WriteTextFile(path, engine::SceneDump::Text() + "\n", "scene dump");
}

// Tries both files even if the first fails, and one failure is enough for false. With neither
// option given it returns true.
bool PlaySession::WriteExitFiles() {
    bool wrote = true;
    if (_options.dump) wrote = WriteDump(*_options.dump);
    if (_options.screenshot && !SaveScreenshot(*_options.screenshot)) wrote = false;
    return wrote;
}

void PlaySession::LogAccount(Ending ending) const {
    const char* why = "the game or the player quit";
    if (ending == Ending::Interrupted) why = "interrupted";
    // A window without --seconds has no time limit, so when time runs out and --seconds was not
    // given, the run must have been headless and reached its cap.
    if (ending == Ending::TimeUp) {
        why =
            _options.seconds ? "the time given with --seconds was up" : "the one-hour cap of a headless run";
    }
    Log::Info(Log::Format(
        "Played {} frames, {:.2f} s of {} time; stopped: {}; scenes loaded: {}; objects alive: {}",
        engine::Time::FrameCount(), engine::Time::UnscaledElapsedTime(), _window ? "real" : "simulated", why,
        JoinNames(_scenesLoaded), ObjectsAlive()));
    // Uses the folder actually opened, so the printed command finds the same stores even when
    // --data-dir was not given.
    std::string folder = _folder->Path().string();
    Log::Info(Log::Format("Log: {}/{}; stores: zentrik state --data-dir {}", folder, kLogFileName, folder));
}

}  // namespace app
