#pragma once

#include "engine/input/InputScript.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Subscription.h"
#include "engine/widgets/PointerEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Plays an input script. In each input pass (before the queued pointer events are routed) it runs
// every command whose time, in unscaled seconds since start, has come. Pointer commands feed the
// InputQueue and are routed at once, so a later command in the same pass (a dump) sees their effect.
// Script coordinates are reference pixels from the top left, converted with the default canvas
// scale (Canvas::DefaultScaleFactor). `tap` presses in one pass and releases in the next, so the
// finger is held for one frame as a real tap is. There is one pointer: a pointer command while a hold or drag is
// still going first lifts it. `click NAME` presses and releases the centre of the first active widget
// named so (see FindClickTarget), whatever lies on top there; none: a warning, and the script goes on.
// pause, resume and focus go to the Application, quit asks it to quit; network, screenshot and dump
// go to the handlers the app sets (unset: a warning, and the command is skipped).
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : _script(std::move(script)) {}
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;
    ~ScriptPlayer() = default;

    // Plays from the next input pass on (installing EventSystem when needed).
    void Start();
    void Stop() { _pass.Reset(); }
    bool IsPlaying() const { return _pass.IsActive(); }
    // Every command has run and no hold or drag is still going.
    bool Finished() const { return _script.Finished() && !_gesture; }

    void SetNetworkHandler(std::function<void(bool online)> handler) { _onNetwork = std::move(handler); }
    // Called with the file named by the command.
    void SetScreenshotHandler(std::function<void(const std::string& path)> handler) {
        _onScreenshot = std::move(handler);
    }
    void SetDumpHandler(std::function<void(const std::string& path)> handler) {
        _onDump = std::move(handler);
    }

    // Runs what is due now; each input pass calls it while playing.
    void Step();

    // The object `click name` presses: the first active object, scene by scene in hierarchy order,
    // named `name` ("Name", or "Ancestor/Name": Name with an ancestor so named, at any depth) that
    // carries a RectTransform and either an enabled raycast-target graphic or a selectable. Or null.
    static GameObject* FindClickTarget(std::string_view name);
    // Reference pixels from the top left to screen pixels.
    static Vector2 ToScreen(float x, float y);

private:
    // A tap, hold or drag in progress: the pointer stays down until `end` (and at least until the next
    // pass), moving from `from` to `to`.
    struct Gesture {
        Vector2 from;
        Vector2 to;
        double start = 0.0;
        double end = 0.0;
    };

    void Run(const ScriptCommand& command);
    void Click(const ScriptCommand& command);
    void Pointer(PointerKind kind, Vector2 position);
    void Advance(double now);
    void EndGesture();
    void Delegate(const ScriptCommand& command, const std::function<void(const std::string&)>& handler);

    InputScript _script;
    Subscription _pass;
    std::optional<Gesture> _gesture;
    Vector2 _last;
    std::function<void(bool)> _onNetwork;
    std::function<void(const std::string&)> _onScreenshot;
    std::function<void(const std::string&)> _onDump;
};

}  // namespace engine
